// SPDX-License-Identifier: MIT
// Helpers for the paper tests.
#include "support/paper_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bank/data_file.h"
#include "support/bank_support.h"
#include "support/golden_files.h"
#include "support/test_support.h"
#include "text/cp437.h"

namespace papertest {

namespace {

constexpr std::array<std::array<const char*, 3>, 2> fileNames{{
    {"RASOS", "RAMAA", "RALII"},
    {"RAPAN", "RABES", "RATRA"},
}};

std::string partFile(int language, int part, int perGroup, const std::string& identification) {
    std::string text = identification + "\"1." + std::to_string(part) + "\r\n";
    for (int g = 1; g <= 2; ++g) {
        int group = part * 10 + g;
        char line[80];
        std::snprintf(line, sizeof line, "%02d000 * %s %02d\r\n", group,
                      language == 0 ? "Ryhmä" : "Grupp", group);
        text += line;
        for (int n = 1; n <= perGroup; ++n) {
            std::snprintf(line, sizeof line, "%02d%03d %c %s %02d%03d\r\n", group, n,
                          n % 2 ? '+' : '-', language == 0 ? "Väite" : "Påstående", group, n);
            text += line;
        }
    }
    return sealDataContent(toCp437(text));
}

}  // namespace

void writeBilingualBank(BankSettings& settings, const TempDir& dir, int perGroup, const BankIdentifications& ids) {
    for (int language = 0; language < 2; ++language)
        for (int part = 0; part < 3; ++part) {
            const std::string& id = language == 0 ? ids.finnish[part] : ids.swedish[part];
            writeFileBytes(dir.file(fileNames[language][part]),
                           partFile(language, part, perGroup, id));
        }
    useDataDirectory(settings, dir);
}

Output fileOutput(const std::string& path) {
    Output out;
    EXPECT_TRUE(openOutput(out, path)) << path;
    return out;
}

void expectGolden(const std::string& name, const std::string& bytes) {
    std::string path = std::string(KMODULI_SOURCE_DIR) + "/tests/paper/golden/" + name;
    if (writingGoldenFiles()) {
        writeFileBytes(path, bytes);
        return;
    }
    std::string expected = readFileBytes(path);
    if (expected == bytes) {
        clearFailedFile(name);
        return;
    }
    const std::string produced = leaveFailedFile(path, name, bytes, GoldenBytes::Cp437Document);
    ASSERT_FALSE(expected.empty()) << "missing golden file " << path << produced;
    std::vector<std::string> want = crlfLines(expected), got = crlfLines(bytes);
    std::size_t line = 0;
    while (line < want.size() && line < got.size() && want[line] == got[line]) ++line;
    ADD_FAILURE() << name << " differs from line " << line + 1
                  << ":\n  golden: " << (line < want.size() ? cp437ToUtf8(want[line]) : "<end>")
                  << "\n  actual: " << (line < got.size() ? cp437ToUtf8(got[line]) : "<end>") << produced;
}

std::vector<std::string> crlfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            return lines;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
}

}  // namespace papertest
