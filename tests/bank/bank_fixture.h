// SPDX-License-Identifier: MIT
// The fixture of the statement bank's tests: common state reset, Finnish texts, an empty bank and
// reader, a fresh working directory that is the data location, and small helpers to open a data
// file and to collect display lines.
#pragma once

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
#include "text/program_state.h"
#include "ui/screen.h"

class BankTest : public DataDirectoryTest {
protected:
    void TearDown() override {
        closeDataFile();
        releaseBank(bank);
    }

    // Writes the bytes as the file F in the data directory and opens it.
    void openBytes(const std::string& bytes, bool officialOnly = false) {
        writeFileBytes(dir.file("F"), bytes);
        ASSERT_EQ(openDataFile(settings, "F", officialOnly), 0);
    }
    // Opens a sealed file of the UTF-8 content.
    void openContent(const std::string& utf8) { openBytes(sealDataContent(toCp437(utf8))); }

    // Every byte the reader delivers until the end of data.
    std::string readAllBytes() {
        std::string bytes;
        for (int c; (c = readByte()) >= 0;) bytes += static_cast<char>(c);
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
inline std::vector<Shown> allDisplayLines(StatementBank& bank) {
    char id[31];
    readLine(id, 30);
    emptySourceLine();
    std::vector<Shown> lines;
    while (nextDisplayLine(bank) >= 0) {
        const DisplayLine& d = g_assembly.display;
        lines.push_back({d.sign, d.group, d.number, cp437ToUtf8(std::string(d.text, d.length))});
    }
    return lines;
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
