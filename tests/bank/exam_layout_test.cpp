// SPDX-License-Identifier: MIT
// The bank's exam layout (RAKOE): its lines read, its figures checked against each other and
// against the bank's groups, and the loader taking it, or refusing it on the load screen.
#include "bank/exam_layout.h"

#include "bank/bank.h"
#include "bank_fixture.h"
#include "quiz/exam_rule.h"

namespace {

// The fixture bank's groups: part 1 one group of 2, part 2 groups of 1 and 2, part 3 one of 1.
constexpr const char* fittingLayout =
    "# a layout for the fixture bank\n"
    "part 1: 2\n"
    "part 2: 1 2\n"
    "part 3: 1\n"
    "pass mark: 5\n"
    "knock-out limit: 1\n";

struct ReadCase {
    const char* name;
    const char* content;
    bool fine;
    LayoutFault fault;  // of the first problem
    int line;
};

const ReadCase readCases[] = {
    {"Fitting", fittingLayout, true, LayoutFault::Syntax, 0},
    {"NoPassMarkAndAnyCase", "PART 1: 1\n  Part  2 : 1 1\npart 3:1\r\npass mark: none\nknock-out limit: 0\n", true,
     LayoutFault::Syntax, 0},
    {"UnknownLine", "part 1: 2\nparts 2: 1\n", false, LayoutFault::Syntax, 2},
    {"QuotaNoNumber", "part 1: 2 x\npart 2: 1\npart 3: 1\nknock-out limit: 1\n", false, LayoutFault::Syntax, 1},
    {"NegativeQuota", "part 1: 2 -1\npart 2: 1\npart 3: 1\nknock-out limit: 1\n", false, LayoutFault::Syntax, 1},
    {"TenQuotas", "part 1: 1\npart 2: 1 1 1 1 1 1 1 1 1 1\npart 3: 1\nknock-out limit: 1\n", false,
     LayoutFault::Syntax, 2},
    {"PartTwice", "part 1: 1\npart 1: 2\npart 2: 1\npart 3: 1\nknock-out limit: 1\n", false, LayoutFault::Syntax, 2},
    {"PartMissing", "part 1: 1\npart 3: 1\nknock-out limit: 1\n", false, LayoutFault::Missing, 0},
    {"KnockOutMissing", "part 1: 1\npart 2: 1\npart 3: 1\n", false, LayoutFault::Missing, 0},
    {"PassMarkAboveTheExam", "part 1: 2\npart 2: 1 2\npart 3: 1\npass mark: 7\nknock-out limit: 1\n", false,
     LayoutFault::PassMarkTooHigh, 4},
    {"KnockOutAbovePartOne", "part 1: 2\npart 2: 1\npart 3: 1\nknock-out limit: 3\n", false,
     LayoutFault::KnockOutOutOfRange, 4},
    {"KnockOutNegative", "part 1: 2\npart 2: 1\npart 3: 1\nknock-out limit: -1\n", false,
     LayoutFault::KnockOutOutOfRange, 4},
};

class LayoutReadCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(LayoutReadCases, GivesTheLayoutOrItsFirstProblem) {
    const ReadCase& c = GetParam();
    const LayoutReading reading = readLayoutContent(c.content);
    EXPECT_EQ(reading.fine(), c.fine);
    EXPECT_EQ(reading.layout.present, c.fine);
    if (!c.fine) {
        ASSERT_FALSE(reading.problems.empty());
        EXPECT_EQ(reading.problems.front().fault, c.fault) << reading.problems.front().message;
        EXPECT_EQ(reading.problems.front().line, c.line) << reading.problems.front().message;
    }
}

INSTANTIATE_TEST_SUITE_P(ExamLayout, LayoutReadCases, ::testing::ValuesIn(readCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExamLayoutFigures, QuotasPassMarkAndKnockOutAsWritten) {
    const LayoutReading reading = readLayoutContent(fittingLayout);
    ASSERT_TRUE(reading.fine());
    EXPECT_EQ(reading.layout.quotas[0][0], 2);
    EXPECT_EQ(reading.layout.quotas[1][1], 2);
    EXPECT_EQ(reading.layout.quotas[1][2], 0);
    EXPECT_EQ(reading.layout.passMark, 5);
    EXPECT_EQ(reading.layout.knockOutLimit, 1);
    EXPECT_EQ(reading.partLine[2], 4);
    EXPECT_EQ(readLayoutContent("part 1: 1\npart 2: 1\npart 3: 1\npass mark: none\nknock-out limit: 0\n")
                  .layout.passMark,
              noPassMark);
}

// Groups of 4 and 2: two exams of 2 and 1 share 2*2/4 + 1*1/2 = 1.5 statements on average.
TEST(ExamLayoutFigures, FitAndExpectedOverlap) {
    LayoutReading reading = readLayoutContent("part 1: 2 1\npart 2: 1\npart 3: 0\nknock-out limit: 1\n");
    BankGroupSizes sizes;
    sizes.present = {true, false, true};
    sizes.groupCount = {2, 0, 1};
    sizes.sizes[0] = {4, 2};
    sizes.sizes[2] = {3};
    checkLayoutFits(reading, sizes);
    EXPECT_TRUE(reading.fine());  // part 2 absent: not checked
    EXPECT_DOUBLE_EQ(expectedOverlap(reading.layout, sizes), 1.5);

    sizes.sizes[0] = {4, 0};
    checkLayoutFits(reading, sizes);
    ASSERT_FALSE(reading.fine());
    EXPECT_EQ(reading.problems.front().fault, LayoutFault::QuotaTooLarge);
    EXPECT_EQ(reading.problems.front().line, 1);
    EXPECT_FALSE(reading.layout.present);

    LayoutReading beyond = readLayoutContent("part 1: 1 0 1\npart 2: 1\npart 3: 1\nknock-out limit: 1\n");
    sizes.sizes[0] = {4, 2};
    checkLayoutFits(beyond, sizes);
    ASSERT_FALSE(beyond.fine());
    EXPECT_NE(beyond.problems.front().message.find("finds no group"), std::string::npos);
}

// The last part's column (columns 55-80) of a screen, its rows joined by blanks, in UTF-8.
std::string lastColumnText(const ConsoleState& screen) {
    std::string joined;
    for (const auto& row : screen.cells) {
        std::string text;
        for (int column = 54; column < screenColumns; ++column) text += static_cast<char>(row[column].ch);
        text.erase(text.find_last_not_of(' ') + 1);
        if (!text.empty()) joined += (joined.empty() ? "" : " ") + text;
    }
    return cp437ToUtf8(joined);
}

class LayoutLoadTest : public BankTest {
protected:
    void SetUp() override {
        BankTest::SetUp();
        writeFixtureBank(settings, dir, LanguageFinnish);
        writeFixtureBank(settings, dir, LanguageSwedish);
    }
    int load(Language language = LanguageFinnish) {
        scriptKeys("\r");
        int result = 99;
        EXPECT_EQ(runUntilEnd([&] { result = exitStatusOf(loadBank(bank, settings, language, settings.lineWidth, languages.currentLanguage)); }), -1)
            << "the program ended";
        return result;
    }
};

TEST_F(LayoutLoadTest, WithoutTheFileTheBuiltInRuleHolds) {
    EXPECT_EQ(load(), 3);
    EXPECT_FALSE(bank.examLayout.present);
    const ExamRule rule = bankExamRule(bank);
    EXPECT_EQ(rule.quotas, examGroupQuotas);
    EXPECT_EQ(rule.knockOutLimit, knockOutLimit);
    EXPECT_EQ(rule.passMark, noPassMark);
    EXPECT_FALSE(screenHas("RAKOE"));
}

TEST_F(LayoutLoadTest, AFittingLayoutIsTheBanksRuleInBothLanguages) {
    writeSealedFile(dir.file("rakoe"), fittingLayout);  // found whatever the case of its name
    for (Language language : {LanguageFinnish, LanguageSwedish}) {
        EXPECT_EQ(load(language), 3);
        ASSERT_TRUE(bank.examLayout.present);
        const ExamRule rule = bankExamRule(bank);
        EXPECT_EQ(rule.quotas[1][1], 2);
        EXPECT_EQ(rule.passMark, 5);
        EXPECT_EQ(rule.knockOutLimit, 1);
        EXPECT_FALSE(screenHas("RAKOE"));
    }
    releaseBank(bank);
    EXPECT_FALSE(bank.examLayout.present);
}

struct RefusedCase {
    const char* name;
    std::string bytes;  // the file as it lies on disk
    Language language;
    const char* shown;  // the start of the load screen's line
};

const RefusedCase refusedCases[] = {
    {"QuotaLargerThanItsGroupFi", sealDataContent("part 1: 2\npart 2: 1 3\npart 3: 1\nknock-out limit: 1\n"),
     LanguageFinnish, "Koeasettelu 'RAKOE' hylätty, rivi 2: kiintiö on ryhmää suurempi."},
    {"QuotaLargerThanItsGroupSv", sealDataContent("part 1: 2\npart 2: 1 3\npart 3: 1\nknock-out limit: 1\n"),
     LanguageSwedish, "Provupplägget 'RAKOE' förkastat, rad 2: kvoten är större än gruppen."},
    {"PassMarkAboveTheExam",
     sealDataContent("part 1: 2\npart 2: 1\npart 3: 1\npass mark: 9\nknock-out limit: 1\n"), LanguageFinnish,
     "Koeasettelu 'RAKOE' hylätty, rivi 4: hyväksymisraja on tenttiä suurempi."},
    {"KnockOutOutOfRangeSv", sealDataContent("part 1: 2\npart 2: 1\npart 3: 1\nknock-out limit: 5\n"),
     LanguageSwedish, "Provupplägget 'RAKOE' förkastat, rad 4: felgränsen i nödtrafiken passar inte."},
    {"SyntaxError", sealDataContent("part one: 2\n"), LanguageFinnish,
     "Koeasettelu 'RAKOE' hylätty, rivi 1: virheellinen rivi."},
    {"NotOfficial", sealDataContent(fittingLayout).substr(0, std::string(fittingLayout).size() + 2),
     LanguageFinnish, "Koeasettelu 'RAKOE' hylätty: ei virallinen."},
};

class LayoutRefused : public LayoutLoadTest, public ::testing::WithParamInterface<RefusedCase> {};

// The load goes on and ends as without a layout; the last column says why and what holds.
TEST_P(LayoutRefused, IsToldOnTheLoadScreenAndTheBuiltInRuleHolds) {
    const RefusedCase& c = GetParam();
    writeFileBytes(dir.file("RAKOE"), c.bytes);
    useLanguage(c.language);
    recordKeyMoments();
    EXPECT_EQ(load(c.language), 3);
    EXPECT_FALSE(bank.examLayout.present);
    EXPECT_EQ(bankExamRule(bank).quotas, examGroupQuotas);
    const std::string told = lastColumnText(momentAtKey(0).console);
    EXPECT_NE(told.find(c.shown), std::string::npos) << told;
    const std::string holds = c.language == LanguageSwedish ? "Provet lottas med programmets egna kvoter."
                                                            : "Tentti arvotaan ohjelman omin kiintiöin.";
    EXPECT_NE(told.find(holds), std::string::npos) << told;
}

INSTANTIATE_TEST_SUITE_P(ExamLayout, LayoutRefused, ::testing::ValuesIn(refusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The refusal stays within the last part's column, below its total, broken at blanks.
TEST_F(LayoutLoadTest, RefusalStandsBelowTheLastColumnsTotal) {
    writeSealedFile(dir.file("RAKOE"), "part 1: 2\npart 2: 1 3\npart 3: 1\nknock-out limit: 1\n");
    recordKeyMoments();
    EXPECT_EQ(load(), 3);
    const ConsoleState& shown = momentAtKey(0).console;
    auto column = [&](int row) {
        std::string text;
        for (int c = 54; c < screenColumns; ++c) text += static_cast<char>(shown.cells[row - 1][c].ch);
        return cp437ToUtf8(text.substr(0, text.find_last_not_of(' ') + 1));
    };
    EXPECT_EQ(column(11), "Yhteensä                1");
    EXPECT_EQ(column(12), "Koeasettelu 'RAKOE'");
    EXPECT_EQ(column(13), "hylätty, rivi 2: kiintiö");
}

// Nine groups in the last part leave five rows below its total: the longest refusal fits them,
// and the column does not scroll its heading away.
TEST_F(LayoutLoadTest, RefusalFitsBelowNineGroups) {
    for (Language language : {LanguageFinnish, LanguageSwedish}) {
        std::string content = language == LanguageFinnish ? "TESTI OSA 2\n" : "TEST DEL 2\n";
        for (int group = 21; group <= 29; ++group) content += std::to_string(group) + "001 + Väite\n";
        writeSealedFile(dir.file(partFileName(2, language)), content);
    }
    writeSealedFile(dir.file("RAKOE"), "part 1: 2\npart 2: 1 3\npart 3: 1\nknock-out limit: 1\n");
    recordKeyMoments();
    for (Language language : {LanguageFinnish, LanguageSwedish}) {
        useLanguage(language);
        EXPECT_EQ(load(language), 3);
        const ConsoleState& shown = momentAtKey(keyMoments().size() - 1).console;
        auto column = [&](int row) {
            std::string text;
            for (int c = 54; c < screenColumns; ++c) text += static_cast<char>(shown.cells[row - 1][c].ch);
            return cp437ToUtf8(text.substr(0, text.find_last_not_of(' ') + 1));
        };
        EXPECT_EQ(column(5), language == LanguageFinnish ? "    RALII TESTI OSA 2" : "    RATRA TEST DEL 2");
        EXPECT_EQ(column(20), language == LanguageFinnish ? "Koeasettelu 'RAKOE'" : "Provupplägget 'RAKOE'");
        EXPECT_EQ(column(24), language == LanguageFinnish ? "omin kiintiöin." : "programmets egna kvoter.");
    }
}

}  // namespace
