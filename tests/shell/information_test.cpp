// SPDX-License-Identifier: MIT
// --help and --version: which first arguments ask for them, and what they print.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "shell/information.h"
#include "text/startup_texts.h"

namespace {

struct InformationCase {
    const char* argument;
    const char* begins;  // nullptr: not an information option, the argument keeps its meaning
};

class InformationTest : public ::testing::TestWithParam<InformationCase> {};

TEST_P(InformationTest, RecognisesOnlyTheExactOptions) {
    const char* text = informationText(GetParam().argument);
    if (!GetParam().begins) {
        EXPECT_EQ(text, nullptr) << GetParam().argument;
        return;
    }
    ASSERT_NE(text, nullptr) << GetParam().argument;
    EXPECT_EQ(std::string(text).rfind(GetParam().begins, 0), 0u) << text;
}

const std::string versionLine = std::string("kmoduli ") + programVersion + "\n";

INSTANTIATE_TEST_SUITE_P(
    FirstArguments, InformationTest,
    ::testing::Values(InformationCase{"--help", "usage: kmoduli "}, InformationCase{"-h", "usage: kmoduli "},
                      InformationCase{"--version", versionLine.c_str()},
                      InformationCase{"-V", versionLine.c_str()},
                      // everything else keeps its meaning (a language, BW, or nothing at all)
                      InformationCase{"su", nullptr}, InformationCase{"BW", nullptr},
                      InformationCase{"", nullptr}, InformationCase{"--HELP", nullptr},
                      InformationCase{"-help", nullptr}, InformationCase{"--helpme", nullptr},
                      InformationCase{"help", nullptr}, InformationCase{"-v", nullptr},
                      InformationCase{"--version2", nullptr}, InformationCase{"--data", nullptr},
                      InformationCase{nullptr, nullptr}));

// The texts go to pipes and unknown terminals: plain ASCII, whole lines, none wider than 80.
TEST(InformationText, IsPlainAsciiInWholeLinesOfAtMost80Columns) {
    for (const char* option : {"--help", "--version"}) {
        const std::string text = informationText(option);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n') << option;
        std::size_t column = 0;
        for (unsigned char c : text) {
            EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << option << ": byte " << int(c);
            column = c == '\n' ? 0 : column + 1;
            EXPECT_LE(column, 80u) << option;
        }
    }
}

// The usage names every option the program takes, the environment the manual names and the keys
// the manual lists.
TEST(InformationText, UsageNamesEveryOptionVariableAndKey) {
    const std::string usage = informationText("--help");
    for (const char* word : {"--data DIR", "SU", "SV", "BW", "--help", "--version", "-h", "-V",
                             "KMODULI_DATA", "KMODULI_PRN", "KMODULI_DRIVE_B", "ESCDELAY", "TERM",
                             "LANG", "LC_ALL", "F10", "F3", "F4", "F7", "F8", "Shift-Tab", "Ctrl-C"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

}  // namespace
