// SPDX-License-Identifier: MIT
// The one-pass reading of an answer line of this version.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "history/history_record.h"

using namespace historywords;

namespace {

// The value of each lower-case hexadecimal digit, 16 for every other byte.
constexpr std::array<std::uint8_t, 256> hexDigitValues = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(16);
    for (int d = 0; d < 10; ++d) values['0' + d] = static_cast<std::uint8_t>(d);
    for (int d = 0; d < 6; ++d) values['a' + d] = static_cast<std::uint8_t>(10 + d);
    return values;
}();

// Only plain digits, the words of the lists and single blanks are taken, so that the split reads
// whatever this reads alike.
class AnswerScan {
public:
    explicit AnswerScan(std::string_view line) : line_(line) {}
    bool blank() { return at_ < line_.size() && line_[at_++] == ' '; }
    // Compared byte by byte: a library call per word of a million lines costs more than its
    // few bytes.
    bool startsWith(std::string_view w) const {
        if (line_.size() - at_ < w.size()) return false;
        for (std::size_t i = 0; i < w.size(); ++i)
            if (line_[at_ + i] != w[i]) return false;
        return true;
    }
    bool word(std::string_view w) {
        if (!startsWith(w)) return false;
        at_ += w.size();
        return true;
    }
    // The word of the list that stands here whole (a blank or the end after it).
    template <std::size_t N>
    int oneOf(const std::array<std::string_view, N>& words) {
        for (std::size_t i = 0; i < N; ++i) {
            const std::size_t end = at_ + words[i].size();
            if (startsWith(words[i]) && (end == line_.size() || line_[end] == ' ')) {
                at_ = end;
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Up to most digits, at least one.
    bool digits(int most, int& value) {
        value = 0;
        int count = 0;
        while (at_ < line_.size() && line_[at_] >= '0' && line_[at_] <= '9') {
            if (++count > most) return false;
            value = value * 10 + (line_[at_++] - '0');
        }
        return count > 0;
    }
    std::string_view take(std::size_t length) {
        if (line_.size() - at_ < length) return {};
        const std::string_view part = line_.substr(at_, length);
        at_ += length;
        return part;
    }
    bool atEnd() const { return at_ == line_.size(); }

private:
    std::string_view line_;
    std::size_t at_ = 0;
};

}  // namespace

namespace {

// Sixteen lower-case hexadecimal digits. Looked up, not compared: a fingerprint's digits and
// letters come in no order a branch could foresee, in every record of the history.
bool parseFingerprintByTable(std::string_view text, std::uint64_t& out) {
    // Each digit put in its place on its own, not shifted along with the others: sixteen
    // independent steps instead of a chain of sixteen.
    std::uint64_t value = 0;
    unsigned invalid = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        const unsigned digit = hexDigitValues[static_cast<unsigned char>(text[i])];
        invalid |= digit & 16;
        value |= static_cast<std::uint64_t>(digit & 15) << (60 - 4 * i);
    }
    out = value;
    return invalid == 0;
}

constexpr std::uint64_t eachByte(std::uint8_t byte) { return 0x0101010101010101ULL * byte; }

// Eight digits at once, the first one at the lowest byte (as a little-endian load puts it):
// their value, or false when a byte is no lower-case hexadecimal digit. Every byte is judged by
// its high bit after adding a bound's distance to 0x80; below 0x80 no sum carries into the next.
bool eightHexDigits(std::uint64_t bytes, std::uint32_t& value) {
    const std::uint64_t high = eachByte(0x80);
    if (bytes & high) return false;
    const std::uint64_t digit = (bytes + eachByte(0x80 - '0')) & ~(bytes + eachByte(0x80 - '9' - 1));
    const std::uint64_t letter = (bytes + eachByte(0x80 - 'a')) & ~(bytes + eachByte(0x80 - 'f' - 1));
    if (((digit | letter) & high) != high) return false;
    // A letter's low four bits are one less than nine below its value.
    std::uint64_t nibbles = (bytes & eachByte(0x0F)) + ((letter & high) >> 7) * 9;
    // Pairs, then fours, then the eight, the first digit highest.
    nibbles = (nibbles & 0x000F000F000F000FULL) << 4 | (nibbles >> 8 & 0x000F000F000F000FULL);
    nibbles = (nibbles & 0x000000FF000000FFULL) << 8 | (nibbles >> 16 & 0x000000FF000000FFULL);
    value = static_cast<std::uint32_t>((nibbles & 0xFFFF) << 16 | (nibbles >> 32 & 0xFFFF));
    return true;
}

}  // namespace

bool parseFingerprint(std::string_view text, std::uint64_t& out) {
    if (text.size() != 16) return false;
    if constexpr (std::endian::native != std::endian::little) {
        return parseFingerprintByTable(text, out);
    } else {
        std::uint64_t first = 0, second = 0;
        std::memcpy(&first, text.data(), 8);
        std::memcpy(&second, text.data() + 8, 8);
        std::uint32_t high = 0, low = 0;
        if (!eightHexDigits(first, high) || !eightHexDigits(second, low)) return false;
        out = static_cast<std::uint64_t>(high) << 32 | low;
        return true;
    }
}

namespace {

// The common shape of an answer line read with plain pointers, each field's end a blank: the
// scan below reads the same lines alike, and takes every line this leaves (false: not sure).
class QuickScan {
public:
    explicit QuickScan(std::string_view line) : at_(line.data()), end_(line.data() + line.size()) {}
    // The word, then a blank.
    bool word(std::string_view w) {
        if (static_cast<std::size_t>(end_ - at_) <= w.size() || at_[w.size()] != ' ') return false;
        for (std::size_t i = 0; i < w.size(); ++i)
            if (at_[i] != w[i]) return false;
        at_ += w.size() + 1;
        return true;
    }
    // The word of the list whose first letter stands here (the lists' first letters differ).
    template <std::size_t N>
    int oneOf(const std::array<std::string_view, N>& words) {
        if (at_ == end_) return -1;
        for (std::size_t i = 0; i < N; ++i)
            if (words[i][0] == *at_) return word(words[i]) ? static_cast<int>(i) : -1;
        return -1;
    }
    // One to most digits, then a blank.
    bool digits(int most, int& value) {
        value = 0;
        for (int count = 0; at_ != end_; ++count) {
            const unsigned digit = static_cast<unsigned>(*at_ - '0');
            if (digit > 9) {
                if (count == 0 || *at_ != ' ') return false;
                ++at_;
                return true;
            }
            if (count == most) return false;
            value = value * 10 + static_cast<int>(digit);
            ++at_;
        }
        return false;
    }
    // length bytes, then a blank.
    std::string_view take(std::size_t length) {
        if (static_cast<std::size_t>(end_ - at_) <= length || at_[length] != ' ') return {};
        const std::string_view part(at_, length);
        at_ += length + 1;
        return part;
    }
    // The last word: one of the list, the line's end after it.
    template <std::size_t N>
    int lastOf(const std::array<std::string_view, N>& words) const {
        const std::size_t rest = static_cast<std::size_t>(end_ - at_);
        for (std::size_t i = 0; i < N; ++i) {
            if (words[i].size() != rest) continue;
            std::size_t same = 0;
            while (same < rest && at_[same] == words[i][same]) ++same;
            if (same == rest) return static_cast<int>(i);
        }
        return -1;
    }

private:
    const char* at_;
    const char* end_;
};

// Askings and modes have words of differing first letters, which QuickScan::oneOf counts on.
template <std::size_t N>
constexpr bool firstLettersDiffer(const std::array<std::string_view, N>& words) {
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t k = i + 1; k < N; ++k)
            if (words[i][0] == words[k][0]) return false;
    return true;
}
static_assert(firstLettersDiffer(modeWords) && firstLettersDiffer(languageWords));

// The fields both readers have checked, put into the record (the time and fingerprint are there
// already).
void fillAnswer(AnswerRecord& r, int mode, int language, int part, int group, int number, char sign,
                bool right, int asking) {
    r.mode = static_cast<HistoryMode>(mode);
    r.language = languageOfNumber(language);
    r.part = static_cast<std::uint8_t>(part - 1);
    r.group = static_cast<std::int16_t>(group);
    r.number = static_cast<std::int16_t>(number);
    r.answer = sign;
    r.right = right;
    r.asking = static_cast<AskingKind>(asking);
}

bool quickCurrentAnswer(std::string_view line, AnswerRecord& r, DayMemo& memo) {
    QuickScan scan(line);
    int part = 0, group = 0, number = 0;
    if (!scan.word("A") || !parseUtcTime(scan.take(24), r.timeMs, memo)) return false;
    const int mode = scan.oneOf(modeWords);
    const int language = scan.oneOf(languageWords);
    if (mode < 0 || language < 0 || !scan.digits(1, part) || part < 1 || part > partCount)
        return false;
    if (scan.word("-1"))
        group = -1;
    else if (!scan.digits(2, group))
        return false;
    if (!scan.digits(3, number) || !parseFingerprint(scan.take(16), r.fingerprint)) return false;
    const std::string_view sign = scan.take(1);
    if (sign.empty() || (sign[0] != '+' && sign[0] != '-')) return false;
    const bool right = scan.word(rightWord);
    if (!right && !scan.word(wrongWord)) return false;
    const int asking = scan.lastOf(askingWords);
    if (asking < 0) return false;
    fillAnswer(r, mode, language, part, group, number, sign[0], right, asking);
    return true;
}

}  // namespace

bool scanCurrentAnswer(std::string_view line, AnswerRecord& r, DayMemo& memo) {
    // Nearly every line of a history has the common shape: a million are read at a start.
    if (quickCurrentAnswer(line, r, memo)) return true;
    AnswerScan scan(line);
    if (!scan.word("A") || !scan.blank() || !parseUtcTime(scan.take(24), r.timeMs, memo) ||
        !scan.blank())
        return false;
    const int mode = scan.oneOf(modeWords);
    if (mode < 0 || !scan.blank()) return false;
    const int language = scan.oneOf(languageWords);
    int part = 0, group = 0, number = 0;
    if (language < 0 || !scan.blank() || !scan.digits(1, part) || part < 1 || part > partCount ||
        !scan.blank())
        return false;
    if (scan.word("-")) {
        if (!scan.word("1")) return false;
        group = -1;
    } else if (!scan.digits(2, group)) {
        return false;
    }
    if (!scan.blank() || !scan.digits(3, number) || !scan.blank() ||
        !parseFingerprint(scan.take(16), r.fingerprint) || !scan.blank())
        return false;
    const std::string_view sign = scan.take(1);
    if (sign.empty() || (sign[0] != '+' && sign[0] != '-') || !scan.blank()) return false;
    const bool right = scan.word(rightWord);
    if (!right && !scan.word(wrongWord)) return false;
    if (!scan.blank()) return false;
    const int asking = scan.oneOf(askingWords);
    if (asking < 0 || !scan.atEnd()) return false;
    fillAnswer(r, mode, language, part, group, number, sign[0], right, asking);
    return true;
}
