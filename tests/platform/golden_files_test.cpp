// SPDX-License-Identifier: MIT
// A golden comparison that fails leaves the produced bytes beside the build and prints a command
// that, run as printed, shows the difference line by line; a passing one clears the old file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/golden_files.h"
#include "support/test_support.h"

namespace {

// What the printed command shows, run by the shell as a developer would paste it, and then its
// exit status ("exit 1": diff found a difference; 2 would be a command that could not run).
std::string runShown(const std::string& message, const std::string& outputPath) {
    const std::string marker = "see the difference: ";
    const std::size_t at = message.find(marker);
    if (at == std::string::npos) return "<no command in: " + message + ">";
    const std::string command = message.substr(at + marker.size());
    const std::string output = "\"" + outputPath + "\"";
    if (std::system((command + " >" + output + " 2>&1; echo \"exit $?\" >>" + output).c_str()) != 0)
        return "<the shell could not run: " + command + ">";
    return readFileBytes(outputPath);
}

struct GoldenCase {
    const char* label;
    GoldenBytes kind;
    std::string golden, produced;
    std::string removedLine, addedLine;  // as diff shows them, in UTF-8
};

TEST(GoldenFiles, ADifferenceLeavesTheProducedFileAndACommandThatShowsIt) {
    const GoldenCase cases[] = {
        {"screen", GoldenBytes::Utf8Text, "|PÄÄVALIKKO|\n|row two|\n", "|PÄÄVALIKKO|\n|row 2|\n",
         "-|row two|", "+|row 2|"},
        // Code page 437: 0x84 is ä and 0x8E is Ä; documents end their lines with CR LF.
        {"document", GoldenBytes::Cp437Document, "Tutkinto\r\nV\x84itt\x84m\x84\r\n",
         "Tutkinto\r\nV\x8E" "itt\x84m\x84\r\n", "-Väittämä\r", "+VÄittämä\r"},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const std::string golden = dir.file("golden.bin"), folder = dir.file("failed");
        writeFileBytes(golden, c.golden);
        const std::string message = leaveFailedFile(golden, "case.bin", c.produced, c.kind, folder);
        EXPECT_EQ(readFileBytes(folder + "/case.bin"), c.produced);
        EXPECT_NE(message.find("produced: " + folder + "/case.bin"), std::string::npos) << message;
        const std::string shown = runShown(message, dir.file("shown.txt"));
        EXPECT_NE(shown.find("\n" + c.removedLine + "\n"), std::string::npos) << shown;
        EXPECT_NE(shown.find("\n" + c.addedLine + "\n"), std::string::npos) << shown;
        EXPECT_NE(shown.find("\nexit 1\n"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("PÄÄVALIKKO\n-"), std::string::npos) << "an equal line shown as changed:\n" << shown;
    }
}

TEST(GoldenFiles, ALaterFailureReplacesTheFileAndAPassClearsIt) {
    TempDir dir;
    const std::string golden = dir.file("golden.txt"), folder = dir.file("failed");
    writeFileBytes(golden, "same\n");
    leaveFailedFile(golden, "menu.screen", "first\n", GoldenBytes::Utf8Text, folder);
    leaveFailedFile(golden, "menu.screen", "second\n", GoldenBytes::Utf8Text, folder);
    EXPECT_EQ(readFileBytes(folder + "/menu.screen"), "second\n");
    clearFailedFile("menu.screen", folder);
    EXPECT_FALSE(std::filesystem::exists(folder + "/menu.screen"));
    clearFailedFile("menu.screen", folder);  // nothing left to clear: no error, nothing made
    EXPECT_FALSE(std::filesystem::exists(folder + "/menu.screen"));
}

TEST(GoldenFiles, AFolderThatCannotBeMadeIsNamedInTheMessage) {
    TempDir dir;
    writeFileBytes(dir.file("taken"), "a file where the folder should be");
    const std::string message =
        leaveFailedFile(dir.file("golden"), "x.screen", "bytes\n", GoldenBytes::Utf8Text, dir.file("taken"));
    EXPECT_NE(message.find("could not be written"), std::string::npos) << message;
    EXPECT_EQ(message.find("see the difference"), std::string::npos) << message;
}

}  // namespace
