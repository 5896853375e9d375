// SPDX-License-Identifier: MIT
#include "history/exam_date.h"

#include <cstdio>
#include <tuple>

#include "history/history_record.h"
#include "platform/atomic_file.h"

namespace {

bool validDay(int year, int month, int day) {
    static constexpr int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= monthDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Digits only, one to `most` of them.
bool number(std::string_view text, std::size_t most, int& out) {
    if (text.empty() || text.size() > most) return false;
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

}  // namespace

std::int64_t examDateMs(const ExamDate& date) {
    std::int64_t ms = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT08:00:00.000Z", date.year, date.month,
                  date.day);
    parseUtcTime(text, ms);
    return ms;
}

ExamDate dateOf(std::int64_t timeMs) {
    const std::string text = formatUtcTime(timeMs);
    ExamDate date;
    parseIsoDate(std::string_view(text).substr(0, 10), date);
    return date;
}

bool operator<(const ExamDate& a, const ExamDate& b) {
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

std::string isoDate(const ExamDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

bool parseIsoDate(std::string_view text, ExamDate& date) {
    int year = 0, month = 0, day = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !number(text.substr(0, 4), 4, year) ||
        !number(text.substr(5, 2), 2, month) || !number(text.substr(8, 2), 2, day) ||
        !validDay(year, month, day))
        return false;
    date = {true, year, month, day};
    return true;
}

std::string finnishDate(const ExamDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
    return text;
}

bool parseFinnishDate(std::string_view text, ExamDate& date) {
    const std::size_t first = text.find('.');
    const std::size_t second = first == std::string_view::npos ? first : text.find('.', first + 1);
    if (second == std::string_view::npos) return false;
    int year = 0, month = 0, day = 0;
    if (!number(text.substr(0, first), 2, day) ||
        !number(text.substr(first + 1, second - first - 1), 2, month) ||
        text.size() - second - 1 != 4 || !number(text.substr(second + 1), 4, year) ||
        !validDay(year, month, day))
        return false;
    date = {true, year, month, day};
    return true;
}

std::string examDatePathIn(const std::string& folder) { return folder + "/" + examDateFileName; }

ExamDate readExamDate(const std::string& path) {
    ExamDate date;
    // Read with the C library: the C++ streams would bind a dozen more of its functions at
    // every start.
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return date;
    std::string line;
    int c = std::fgetc(in);
    const bool empty = c == EOF;
    for (; c != EOF && c != '\n'; c = std::fgetc(in)) line += static_cast<char>(c);
    std::fclose(in);
    if (empty) return date;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!parseIsoDate(line, date)) date = ExamDate{};
    return date;
}

bool writeExamDate(const std::string& path, const ExamDate& date) {
    // A date taken away is written as "-", not removed: the web edition keeps files that are
    // written, and would bring a removed one back.
    std::string temporary;
    FILE* file = createTemporaryBeside(path, temporary);
    if (!file) return false;
    const std::string text = (date.set ? isoDate(date) : std::string("-")) + "\n";
    const bool complete = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return publishTemporary(file, temporary, path, PublishReplacing, complete) == Published;
}
