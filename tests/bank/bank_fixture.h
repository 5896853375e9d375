// SPDX-License-Identifier: MIT
// The fixture of the statement bank's tests: common state reset, Finnish texts, an empty bank and
// reader, a fresh working directory that is the data location, and small helpers to open a data
// file and to collect display lines.
#pragma once

#include <dirent.h>

#include <string>
#include <vector>

#include "bank/assembly.h"
#include "bank/bank.h"
#include "bank/data_file.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/scripted_edge.h"
#include "platform/system.h"
#include "support/bank_support.h"
#include "support/quiz_support.h"
#include "support/test_support.h"
#include "text/cp437.h"
#include "ui/screen.h"

class BankTest : public DataDirectoryTest {
protected:
    void TearDown() override {
        closeDataFile(dataFile);
        releaseBank(bank);
    }

    // The test's own data file and statement assembly, as a reader owns them.
    DataFileState dataFile;
    AssemblyState assembly;

    // Writes the bytes as the file F in the data directory and opens it.
    void openBytes(const std::string& bytes, bool officialOnly = false) {
        writeFileBytes(dir.file("F"), bytes);
        ASSERT_EQ(openDataFile(language, dataFile, settings, "F", officialOnly), 0);
    }
    // Opens a sealed file of the UTF-8 content.
    void openContent(const std::string& utf8) { openBytes(sealDataContent(toCp437(utf8))); }

    // Every byte the reader delivers until the end of data.
    std::string readAllBytes() {
        std::string bytes;
        for (int c; (c = readByte(dataFile)) >= 0;) bytes += static_cast<char>(c);
        return bytes;
    }

    bool screenHas(const std::string& utf8) const { return screenText().find(utf8) != std::string::npos; }
};

// A display line as the tests compare it (text in UTF-8).
struct Shown {
    char sign;
    int group, number;
    std::string text;
    bool operator==(const Shown&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{'" << s.sign << "', " << s.group << ", " << s.number << ", \"" << s.text << "\"}";
}

// Reads the identification line, then every display line of the open file.
inline std::vector<Shown> allDisplayLines(AssemblyState& assembly, DataFileState& dataFile, StatementBank& bank, Language language = LanguageFinnish) {
    char id[31];
    readLine(dataFile, id, 30);
    emptySourceLine(assembly);
    std::vector<Shown> lines;
    while (nextDisplayLine(language, assembly, dataFile, bank) >= 0) {
        const DisplayLine& d = assembly.display;
        lines.push_back({d.sign, d.group, d.number, cp437ToUtf8(std::string(d.text, d.length))});
    }
    return lines;
}

// The file descriptors the test process holds open (a reader that is done leaves none of its own).
inline int openDescriptorCount() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir)) ++count;
        closedir(dir);
    }
    return count;
}

// An 80-column row (UTF-8, trailing blanks removed) with texts placed at screen columns.
inline std::string rowWith(std::initializer_list<std::pair<int, std::string>> placed) {
    std::u32string cells(80, U' ');
    for (const auto& [column, utf8] : placed) {
        std::size_t i = 0;
        for (int c = column - 1; i < utf8.size(); ++c) cells[c] = decodeUtf8(utf8.data(), utf8.size(), i);
    }
    std::string out;
    for (char32_t c : cells) appendUtf8(out, c);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

inline std::vector<std::string> texts(const std::vector<Shown>& lines) {
    std::vector<std::string> out;
    for (const Shown& s : lines) out.push_back(s.text);
    return out;
}
