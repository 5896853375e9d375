// SPDX-License-Identifier: MIT
// kmoduli-data lint reports what the program's loader does where it is hardest to see: a text
// store that fills before the file ends, and NUL bytes in a sealed file's titles and statements.
// The groups and counts in the report are those of loadBank on the load screen.
#include <regex>

#include "bank/bank.h"
#include "bank/data_file.h"
#include "framing.h"
#include "support/bank_support.h"
#include "tool_fixture.h"

namespace {

// Statements of 20 continuation lines of long words: re-flowed, each word takes a display line of
// its own, so the stored text outgrows the file's length plus 4096 bytes.
std::string overfullSource() {
    std::string words;
    for (int i = 0; i < 6; ++i) words += (i ? " " : "") + std::string(31, 'x');
    std::string source = "TÄYSI\n01000 * Pitkät\n";
    char head[32];
    for (int s = 0; s < 100; ++s) {
        std::snprintf(head, sizeof head, "01%03d + alku\n", s);
        source += head;
        for (int k = 0; k < 20; ++k) source += words + "\n";
    }
    return source + "02000 * Myöhemmin\n02001 + jää pois\n02001 ! samoin\n";
}

struct AgreementCase {
    const char* name;
    std::string file;                   // RASOS: a UTF-8 source, or a sealed code page 437 file
    std::vector<std::string> expected;  // texts the report holds
};

template <std::size_t N>
std::string bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

std::string plural(int n, const char* noun) { return std::to_string(n) + " " + noun + (n == 1 ? "" : "s"); }

class LintAgreementTest : public ToolTest {
protected:
    // The groups and the total as the program's loader makes them of RASOS, in lint's wording.
    std::vector<std::string> loaderView() {
        languages.currentLanguage = LanguageFinnish;
        languages.outputLanguage = LanguageFinnish;
        useDataDirectory(settings, dir);
        releaseBank(bank);
        scriptKeys("\r");
        EXPECT_EQ(runUntilEnd([&] { loadLanguageBank(banks, LanguageFinnish); }), -1);
        std::vector<std::string> lines;
        const BankPart& part = bank.parts[0];
        int explanations = 0;
        for (int s = 0; s < bank.statementCount; ++s)
            if (bank.statements[static_cast<std::size_t>(s)].explanation) ++explanations;
        for (int g = 0; g < part.groupCount; ++g) {
            const StatementGroup& group = part.groups[static_cast<std::size_t>(g)];
            char number[8];
            std::snprintf(number, sizeof number, "%02d", group.number);
            lines.push_back(std::string("group ") + number + ": " +
                            (group.title ? "\"" + cp437ToUtf8(group.title) + "\"" : std::string("no title")) +
                            ", " + plural(group.statementCount, "statement"));
        }
        lines.push_back("total: " + plural(part.groupCount, "group") + ", " +
                        plural(bank.statementCount, "statement") + ", " + plural(explanations, "explanation"));
        releaseBank(bank);
        return lines;
    }
};

TEST_F(LintAgreementTest, LintReportsWhatTheLoaderDoes) {
    const AgreementCase cases[] = {
        {"a full text store with statements after it",
         overfullSource(),
         {"error: the part's text store "}},
        {"NUL bytes in a title and a statement",
         sealDataContent(bytes("ID\r\n01000 * Kerho\0ryhm\x84\r\n01001 + H\x84t\x84merkki MAY\0DAY\r\n"
                           "01002 - toinen\r\n01002 ! selitys\r\n")),
         {"RASOS:2:14: error: NUL byte (0x00) cannot stand in the content: the program would end the text there\n",
          "RASOS:3:23: error: NUL byte (0x00) cannot stand in the content: the program would end the text there\n",
          "group 01 (line 2): \"Kerho\", 2 statements\n"}},
        {"a NUL byte in the identification",
         sealDataContent(bytes("ID\0MUUTA\r\n01001 + v\r\n")),
         {"identification: \"ID\" (2 characters)\n"}},
    };
    const std::regex lineNumber(R"( \(line \d+\))");
    for (const AgreementCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A source is sealed first, the way the program gets it.
        const bool source = c.file.find('\x1A') == std::string::npos;
        writeFileBytes("RASOS", source ? sealDataContent(toCp437(c.file)) : c.file);
        const std::vector<std::string> loader = loaderView();
        writeFileBytes("RASOS", c.file);
        ToolRun lint = runToolWords({"lint", "RASOS"});
        EXPECT_EQ(lint.err, "");  // no word of a reading different from the loader's
        EXPECT_EQ(lint.status, toolFailure);
        const std::string report = std::regex_replace(lint.out, lineNumber, "");
        for (const std::string& line : loader) EXPECT_NE(report.find(line + "\n"), std::string::npos) << line << "\n" << lint.out;
        for (const std::string& text : c.expected)
            EXPECT_NE(lint.out.find(text), std::string::npos) << text << "\n" << lint.out;
    }
}

TEST_F(LintAgreementTest, TheFullStoreIsFoundWhereTheLoaderStops) {
    // The store fills in the middle of the statements: the report names that statement's line,
    // and the statements after it are not counted.
    const std::string source = overfullSource();
    writeFileBytes("RASOS", sealDataContent(toCp437(source)));
    const std::vector<std::string> loader = loaderView();
    ASSERT_EQ(loader.size(), 2u);
    EXPECT_EQ(loader[0].find("group 01: \"Pitkät\", "), 0u) << loader[0];
    EXPECT_EQ(loader[1].find("total: 1 group, "), 0u) << loader[1];
    const std::size_t counted = std::stoul(loader[1].substr(16));
    ASSERT_GT(counted, 0u);
    ASSERT_LT(counted, 100u);
    ToolRun lint = runToolWords({"lint", "RASOS"});
    // Either within the last statement the loader began, or right at the head of the next one.
    const int lastBegun = 3 + static_cast<int>(counted - 1) * 21;
    const std::string within = "RASOS:" + std::to_string(lastBegun) +
                               ": error: the part's text store fills within this item: the program cuts its text "
                               "and drops the rest of the file\n";
    const std::string before = "RASOS:" + std::to_string(lastBegun + 21) +
                               ": error: the part's text store is full here: the program drops this item and the "
                               "rest of the file\n";
    EXPECT_TRUE(lint.out.find(within) != std::string::npos || lint.out.find(before) != std::string::npos)
        << lint.out;
    EXPECT_EQ(lint.out.find("Myöhemmin"), std::string::npos);
}

}  // namespace
