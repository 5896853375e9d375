// SPDX-License-Identifier: MIT
// The one-pass reading of an answer line of this version.
#include <array>
#include <cstdint>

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

// Sixteen lower-case hexadecimal digits. Looked up, not compared: a fingerprint's digits and
// letters come in no order a branch could foresee, in every record of the history.
bool parseFingerprint(std::string_view text, std::uint64_t& out) {
    if (text.size() != 16) return false;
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

bool scanCurrentAnswer(std::string_view line, AnswerRecord& r, DayMemo& memo) {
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
    r.mode = static_cast<HistoryMode>(mode);
    r.language = languageOfNumber(language);
    r.part = static_cast<std::uint8_t>(part - 1);
    r.group = static_cast<std::int16_t>(group);
    r.number = static_cast<std::int16_t>(number);
    r.answer = sign[0];
    r.right = right;
    r.asking = static_cast<AskingKind>(asking);
    return true;
}
