// SPDX-License-Identifier: MIT
// Keeping the history's figures in memory: one streaming pass over the file, then its tail.
#include "history/kept_history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "history/fingerprint.h"

namespace {

// The file is read in blocks of this size: a history of any length costs this much memory to
// read, and the kept figures, not its records.
constexpr std::size_t readBlockSize = 64 * 1024;

enum class PassOutcome {
    done,
    outOfOrder,    // an answer came before the latest one
    olderVersion,  // a file of the first version: its askings need all its answers
    readFailed,
};

// The last bytes taken are kept to tell the same file grown from one rewritten in place.
constexpr std::size_t takenEndLength = 48;

void keepTakenEnd(KeptHistory& kept, std::string_view pending, std::size_t end) {
    const std::size_t length = std::min(end, takenEndLength);
    kept.takenEnd.append(pending.data() + (end - length), length);
    if (kept.takenEnd.size() > takenEndLength) kept.takenEnd.erase(0, kept.takenEnd.size() - takenEndLength);
}

// Whether the file still holds the bytes last taken where they were.
bool takenEndStands(const KeptHistory& kept, int fd) {
    const std::size_t length = kept.takenEnd.size();
    if (length == 0) return kept.taken == 0;
    std::array<char, takenEndLength> bytes{};
    const ssize_t got = ::pread(fd, bytes.data(), length, static_cast<off_t>(kept.taken - static_cast<std::int64_t>(length)));
    return got == static_cast<ssize_t>(length) && std::string_view(bytes.data(), length) == kept.takenEnd;
}

// One answer more, in time order: false when it comes before the latest answer (a duplicate of
// that one is counted and left out, as the log's sort would). In time order of all answers, not
// only of its statement's, so that the evidence stands in the order a whole read sorts it to.
bool takeInOrder(KeptHistory& kept, const AnswerRecord& record) {
    // A later time is neither the same answer nor an earlier one: most lines, spared the
    // comparison of every field.
    if (kept.anyAnswer && record.timeMs <= kept.latest.timeMs) {
        if (sameAnswer(record, kept.latest)) {
            ++kept.duplicateLines;
            return true;
        }
        if (answerBefore(record, kept.latest)) return false;
    }
    kept.latest = record;
    kept.anyAnswer = true;
    if (record.asking != AskingFirst) return true;
    for (std::size_t k = 0; k < languageCount; ++k)
        if (allLanguages[k] == record.language)
            keepEvidence(kept.languages[k].evidence, record.timeMs, record.fingerprint, record.right);
    return true;
}

// Takes one whole line (without its '\n'); false when an answer came out of order. Answers go to
// collected instead when it is given (the whole file read to be sorted).
bool takeLine(KeptHistory& kept, std::string_view line, std::vector<AnswerRecord>* collected,
              DayMemo& memo) {
    // An empty line is no damage: two programs ending a torn line at once leave one.
    if (line.empty() || line == "\r") return true;
    AnswerRecord answer;
    ExamSummaryRecord exam;
    switch (parseHistoryLine(line, answer, exam, memo)) {
        case HistoryLineAnswer:
            if (collected) {
                collected->push_back(answer);
                return true;
            }
            return takeInOrder(kept, answer);
        case HistoryLineExam: kept.exams.push_back(exam); break;
        case HistoryLineFormat: break;
        case HistoryLineUnreadable: ++kept.unreadableLines; break;
    }
    return true;
}

// The lines of a read: the header looked at first, then each line taken.
struct LineTaker {
    KeptHistory& kept;
    std::vector<AnswerRecord>* collected;
    bool atStart;
    DayMemo memo;

    // Takes one whole line (without its '\n'); false when the pass ends with outcome.
    bool take(std::string_view line, PassOutcome& outcome) {
        if (atStart) {
            atStart = false;
            const HistoryHeader header = classifyHeader(line);
            if (header == HeaderOlder) {
                outcome = PassOutcome::olderVersion;
                return false;
            }
            if (header != HeaderCurrent) {
                kept.status = header == HeaderNewer ? HistoryNewerFormat : HistoryForeignFile;
                outcome = PassOutcome::done;
                return false;
            }
        }
        if (!takeLine(kept, line, collected, memo)) {
            outcome = PassOutcome::outOfOrder;
            return false;
        }
        kept.taken += static_cast<std::int64_t>(line.size() + 1);
        return true;
    }
};

// Reads the file from kept.taken to its end, line by line; a last line without its end is left
// for the next look. From the start, the first line must be this version's format line. The
// lines are read where the block holds them: only a line across two blocks is copied.
PassOutcome readFrom(KeptHistory& kept, int fd, std::vector<AnswerRecord>* collected) {
    if (::lseek(fd, static_cast<off_t>(kept.taken), SEEK_SET) < 0) return PassOutcome::readFailed;
    LineTaker taker{kept, collected, kept.taken == 0, DayMemo{}};
    std::string pending;  // the start of a line the block before ended in
    std::array<char, readBlockSize> block;
    PassOutcome outcome = PassOutcome::done;
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return PassOutcome::readFailed;
        if (got == 0) break;
        const char* const bytes = block.data();
        const std::size_t size = static_cast<std::size_t>(got);
        std::size_t start = 0;
        if (!pending.empty()) {
            const void* found = std::memchr(bytes, '\n', size);
            if (!found) {
                pending.append(bytes, size);
                continue;
            }
            const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(found) - bytes);
            pending.append(bytes, end);
            if (!taker.take(pending, outcome)) return outcome;
            pending.push_back('\n');
            keepTakenEnd(kept, pending, pending.size());
            pending.clear();
            start = end + 1;
        }
        const std::size_t firstLine = start;  // the bytes before it are kept as taken already
        for (const void* found; (found = std::memchr(bytes + start, '\n', size - start)) != nullptr;) {
            const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(found) - bytes);
            if (!taker.take(std::string_view(bytes + start, end - start), outcome)) return outcome;
            start = end + 1;
        }
        keepTakenEnd(kept, std::string_view(bytes + firstLine, size - firstLine), start - firstLine);
        pending.append(bytes + start, size - start);
    }
    if (!pending.empty()) {
        if (taker.atStart)
            kept.status = HistoryForeignFile;  // not even a whole first line
        else
            kept.tornLastLine = true;  // the writer stopped before the line's end
    }
    return PassOutcome::done;
}

void startAfresh(KeptHistory& kept, const std::string& path, const struct stat& st) {
    kept = KeptHistory{};
    kept.path = path;
    kept.status = HistoryRead;
    kept.device = static_cast<std::uint64_t>(st.st_dev);
    kept.inode = static_cast<std::uint64_t>(st.st_ino);
}

// The whole file again with its answers sorted, as a log read whole would take them.
PassOutcome readSorted(KeptHistory& kept, int fd, const std::string& path, const struct stat& st) {
    startAfresh(kept, path, st);
    std::vector<AnswerRecord> answers;
    const PassOutcome outcome = readFrom(kept, fd, &answers);
    if (outcome != PassOutcome::done) return outcome;
    std::sort(answers.begin(), answers.end(), answerBefore);
    for (const AnswerRecord& record : answers) takeInOrder(kept, record);
    return PassOutcome::done;
}

void sortExams(KeptHistory& kept) {
    std::vector<ExamSummaryRecord>& exams = kept.exams;
    if (!std::is_sorted(exams.begin(), exams.end(), examBefore))
        std::sort(exams.begin(), exams.end(), examBefore);
    const auto end = std::unique(exams.begin(), exams.end(), sameExam);
    kept.duplicateLines += static_cast<int>(exams.end() - end);
    exams.erase(end, exams.end());
}


// A file of the first version as a whole read takes it, its askings worked out.
void takeWholeRead(KeptHistory& kept, const std::string& path) {
    const HistoryLog log = readHistoryFile(path);
    kept = KeptHistory{};
    kept.path = path;
    kept.status = log.status;
    kept.readWhole = true;
    for (std::size_t k = 0; k < languageCount; ++k)
        kept.languages[k].evidence = keptEvidenceOf(evidenceOf(log.answers, allLanguages[k]));
    if (!log.answers.empty()) {
        kept.latest = log.answers.back();
        kept.anyAnswer = true;
    }
    kept.exams = log.exams;
    kept.unreadableLines = log.unreadableLines;
    kept.duplicateLines = log.duplicateLines;
}

}  // namespace

void refreshKeptHistory(KeptHistory& kept, const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const HistoryFileStatus status = errno == ENOENT ? HistoryAbsent : HistoryCannotRead;
        kept = KeptHistory{};
        kept.path = path;
        kept.status = status;
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        kept = KeptHistory{};
        kept.path = path;
        kept.status = HistoryCannotRead;
        return;
    }
    const bool sameFile = kept.path == path && kept.status == HistoryRead && !kept.readWhole &&
                          kept.device == static_cast<std::uint64_t>(st.st_dev) &&
                          kept.inode == static_cast<std::uint64_t>(st.st_ino) &&
                          st.st_size >= static_cast<off_t>(kept.taken) && takenEndStands(kept, fd);
    if (!sameFile) startAfresh(kept, path, st);
    kept.tornLastLine = false;
    PassOutcome outcome = readFrom(kept, fd, nullptr);
    if (outcome == PassOutcome::outOfOrder) outcome = readSorted(kept, fd, path, st);
    ::close(fd);
    if (outcome == PassOutcome::olderVersion) {
        takeWholeRead(kept, path);
        return;
    }
    if (outcome == PassOutcome::readFailed) {
        kept = KeptHistory{};
        kept.path = path;
        kept.status = HistoryCannotRead;
        return;
    }
    sortExams(kept);
}

HistoryLog summaryLogOf(const KeptHistory& kept) {
    HistoryLog log;
    log.status = kept.status;
    log.exams = kept.exams;
    log.unreadableLines = kept.unreadableLines + (kept.tornLastLine ? 1 : 0);
    log.duplicateLines = kept.duplicateLines;
    return log;
}

KeptLanguage& keptLanguage(KeptHistory& kept, Language language) {
    for (std::size_t k = 0; k < languageCount; ++k)
        if (allLanguages[k] == language) return kept.languages[k];
    return kept.languages[0];
}

std::vector<Evidence> keptEvidence(const KeptHistory& kept, Language language) {
    for (std::size_t k = 0; k < languageCount; ++k)
        if (allLanguages[k] == language) return evidenceList(kept.languages[k].evidence);
    return {};
}

void computeProgress(const StatementBank& bank, Language language, KeptHistory& kept,
                     std::int64_t nowMs, ProgressTable& table) {
    KeptLanguage& figures = keptLanguage(kept, language);
    bringUpToDate(figures);
    progressOfBank(bank, figures, nowMs, table);
}
