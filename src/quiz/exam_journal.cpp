// SPDX-License-Identifier: MIT
// The official exam's journal: its head written in one append at the first answer, then one
// line per answer, synced every few answers; read back and checked at the next start.
#include "quiz/exam_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "bank/bank.h"
#include "platform/console.h"
#include "platform/file_guard.h"
#include "platform/system.h"
#include "quiz/filed_exams.h"
#include "quiz/quiz_list.h"
#include "text/journal_texts.h"
#include "ui/key_choice.h"
#include "ui/key_hint.h"
#include "ui/screen.h"

namespace {

void releaseJournal(ExamJournal& examJournal) {
    if (examJournal.fd >= 0) ::close(examJournal.fd);
    examJournal.fd = -1;
    // A head never named (no answer was given) is not a journal of anything.
    if (!examJournal.temporaryPath.empty()) ::unlink(examJournal.temporaryPath.c_str());
    examJournal.temporaryPath.clear();
}

constexpr const char* journalMagicStem = "KMODULI-JOURNAL ";
// A journal is never larger than its head and an answer line for every key of a long day.
constexpr long maxJournalBytes = 8L << 20;
// A reference file is a few hundred lines.
constexpr long maxReferenceBytes = 1L << 20;

// FNV-1a over bytes: of the reference file (the file the exam is resumed from must be the same),
// and of each journal line (32 bits, its check).
unsigned long long fnv64(unsigned long long hash, const unsigned char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

unsigned lineCheck(const std::string& text) {
    unsigned hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

// A line of a version 2 journal: its text, a tab and the text's check.
std::string checkedLine(const std::string& text) {
    char check[16];
    std::snprintf(check, sizeof check, "\t%08x\n", lineCheck(text));
    return text + check;
}

// A line appended to the open journal, in its own version.
std::string journalLine(const ExamJournal& examJournal, const std::string& text) {
    return examJournal.uncheckedLines ? text + "\n" : checkedLine(text);
}

// The text of a checked line; false when its check is missing or wrong.
bool uncheckLine(const std::string& line, std::string& text) {
    const std::size_t tab = line.rfind('\t');
    if (tab == std::string::npos || line.size() - tab != 9) return false;
    text = line.substr(0, tab);
    char check[16];
    std::snprintf(check, sizeof check, "%08x", lineCheck(text));
    return line.compare(tab + 1, 8, check) == 0;
}

// The bytes of an ordinary file of at most `limit` bytes; false for anything else.
bool readOrdinaryFile(const std::string& path, long limit, std::string& bytes) {
    bytes.clear();
    const int fd = openOrdinaryFile(path, O_RDONLY);
    if (fd < 0) return false;
    char block[4096];
    ssize_t got;
    while ((got = ::read(fd, block, sizeof block)) > 0) {
        bytes.append(block, static_cast<std::size_t>(got));
        if (static_cast<long>(bytes.size()) > limit) break;
    }
    ::close(fd);
    return got == 0;
}

unsigned long long hashOfFile(const std::string& path, bool& readable) {
    unsigned long long hash = 14695981039346656037ull;
    readable = false;
    const int fd = openOrdinaryFile(path, O_RDONLY);
    if (fd < 0) return hash;
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        return hash;
    }
    unsigned char block[4096];
    std::size_t got;
    long total = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0 && total <= maxReferenceBytes) {
        hash = fnv64(hash, block, got);
        total += static_cast<long>(got);
    }
    readable = !std::ferror(file) && total <= maxReferenceBytes;  // no reference file is larger
    std::fclose(file);
    return hash;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The exam's identification as a part of a file name: letters and digits kept, the rest '_'.
std::string nameOfExam(const QuizState& quiz) {
    std::string name;
    for (const char* c = quiz.particulars.identification; *c && name.size() < 40; ++c) {
        const unsigned char b = static_cast<unsigned char>(*c);
        name += (b < 0x80 && std::isalnum(b)) ? static_cast<char>(b) : '_';
    }
    return name.empty() ? std::string("_") : name;
}

std::string startedNow() {
    const CalendarDate d = today();
    const std::time_t seconds = static_cast<std::time_t>(currentTimeSeconds());
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    std::snprintf(text, sizeof text, "%d.%d.%d %02d:%02d", d.day, d.month, d.year, local.tm_hour,
                  local.tm_min);
    return text;
}

std::string headOfJournal(const QuizState& quiz, const ExamJournal& examJournal, Language language, StatementBank& bank, unsigned long long hash) {
    const ExamParticulars& p = quiz.particulars;
    char number[64];
    std::string head = std::string(journalMagicStem) + std::to_string(journalVersion) + "\n";
    head += checkedLine("reference " + examJournal.referenceName);
    head += checkedLine("path " + examJournal.referencePath);
    std::snprintf(number, sizeof number, "%016llx", hash);
    head += checkedLine(std::string("hash ") + number);
    head += checkedLine("language " + std::to_string(languageNumber(language)));
    head += checkedLine("started " + startedNow());
    head += checkedLine(std::string("identification ") + p.identification);
    head += checkedLine(std::string("place ") + p.place);
    head += checkedLine(std::string("supervisor ") + p.supervisor);
    head += checkedLine(std::string("examinee ") + p.examinee);
    for (int k = 0; k < quiz.selected.count; ++k) {
        const int part = quiz.selected.parts[k];
        head += checkedLine("part " + std::to_string(part) + " " + bank.parts[part].identification);
    }
    head += checkedLine("entries " + std::to_string(quiz.list.count));
    for (int i = 0; i < quiz.list.count; ++i) {
        const Statement& s = bank.statements[quiz.list.entries[i]];
        std::snprintf(number, sizeof number, "entry %d %02d%03d", s.part,
                      bank.parts[s.part].groups[s.groupIndex].number, s.number);
        head += checkedLine(number);
    }
    head += checkedLine("answers");
    return head;
}

// The journal's head under the first free name: the temporary file written at the exam's start
// is linked there, so that a journal is never seen without its whole head.
bool nameJournal(const QuizState& quiz, ExamJournal& examJournal) {
    const std::string base = examJournal.directory + journalPrefix + nameOfExam(quiz) + ".";
    for (int n = 0; n < 100; ++n) {
        const std::string path = base + std::to_string(n);
        bool named = ::link(examJournal.temporaryPath.c_str(), path.c_str()) == 0;
#ifdef __EMSCRIPTEN__
        // The browser's file system has no hard links; the tab is the only program there.
        if (!named && errno != EEXIST && ::access(path.c_str(), F_OK) != 0)
            named = ::rename(examJournal.temporaryPath.c_str(), path.c_str()) == 0;
#endif
        if (!named) {
            if (errno == EEXIST) continue;
            return false;
        }
        ::unlink(examJournal.temporaryPath.c_str());
        examJournal.temporaryPath.clear();
        examJournal.path = path;
        syncDirectoryOf(path);  // the name, too, must survive a power cut
        return true;
    }
    return false;
}

std::string valueAfter(const std::string& line, const char* key) {
    const std::size_t n = std::strlen(key);
    if (line.size() <= n || line.compare(0, n, key) != 0 || line[n] != ' ') return {};
    return line.substr(n + 1);
}

void copyField(char* into, std::size_t size, const std::string& value) {
    std::snprintf(into, size, "%s", value.c_str());
}

// The first statement of the bank with this part, group number and number, or -1.
int findStatement(StatementBank& bank, const JournalEntry& e) {
    for (int i = 0; i < bank.statementCount; ++i) {
        const Statement& s = bank.statements[i];
        if (s.part == e.part && s.number == e.number &&
            bank.parts[s.part].groups[s.groupIndex].number == e.group)
            return i;
    }
    return -1;
}

}  // namespace

JournalEdge g_journalEdge;

ExamJournal::~ExamJournal() { releaseJournal(*this); }

void rememberReferenceFile(ExamJournal& examJournal, const std::string& name, const std::string& path) {
    examJournal.referenceName = name;
    examJournal.referencePath = path;
}

bool prepareJournal(const QuizState& quiz, ExamJournal& examJournal, Language language, StatementBank& bank) {
    closeJournal(examJournal);  // a journal left open by an exam before is not this one's
    examJournal.failed = false;
    bool readable = false;
    const unsigned long long hash = hashOfFile(examJournal.referencePath, readable);
    std::string pattern = (examJournal.directory.empty() ? std::string("./") : examJournal.directory) +
                          ".kmoduli-XXXXXX";
    const int fd = g_journalEdge.createTemporary ? g_journalEdge.createTemporary(pattern.data())
                                                 : ::mkstemp(pattern.data());
    if (fd < 0) {
        examJournal.failed = true;
        return false;
    }
    (void)::fchmod(fd, 0600);
    (void)lockWithoutWaiting(fd);
    examJournal.fd = fd;
    examJournal.temporaryPath = pattern;
    examJournal.path.clear();
    examJournal.uncheckedLines = false;
    examJournal.unsynced = 0;
    const std::string head = headOfJournal(quiz, examJournal, language, bank, hash);
    examJournal.identity =
        fnv64(14695981039346656037ull, reinterpret_cast<const unsigned char*>(head.data()), head.size());
    if (!writeAll(fd, head) || ::fsync(fd) != 0) {
        releaseJournal(examJournal);
        examJournal.failed = true;
        return false;
    }
    return true;
}

namespace {

// The first write that fails is said at once, above the bar, until Enter (then the page is as
// it was): the answers from here on are kept only by the answer file at F10.
void tellJournalFailed(const ExamJournal& examJournal, Language language, bool wasFailed) {
    if (wasFailed || !examJournal.failed) return;
    SavedRect bottom;
    saveRect(1, screenRows - 1, screenColumns, screenRows, bottom);
    const WindowAndCursor saved = saveWindowAndCursor();
    const int attr = textAttr();
    beep();
    setWindow(1, screenRows - 1, screenColumns, screenRows - 1);
    setColours(LightMagenta, Black);
    clearWindow();
    printCentred(screenColumns, msg(journalWriteFailed, language));
    restoreWindowAndCursor(saved);
    waitForEnter(language);
    restoreRect(bottom);
    restoreWindowAndCursor(saved);
    setTextAttr(attr);
}

}  // namespace

void journalAnswer(const QuizState& quiz, ExamJournal& examJournal, Language language, StatementBank& bank, int entry) {
    if (quiz.mode != QuizFromFile || !quiz.officialExam) return;
    const bool wasFailed = examJournal.failed;
    if (examJournal.fd < 0 && (examJournal.failed || !prepareJournal(quiz, examJournal, language, bank))) {
        tellJournalFailed(examJournal, language, wasFailed);
        return;
    }
    if (examJournal.path.empty() && !nameJournal(quiz, examJournal)) {
        examJournal.failed = true;
        tellJournalFailed(examJournal, language, wasFailed);
        return;
    }
    const Statement& s = bank.statements[quiz.list.entries[entry]];
    char line[32];
    std::snprintf(line, sizeof line, "%d %c", entry, s.answer == '+' || s.answer == '-' ? s.answer : '?');
    if (!writeAll(examJournal.fd, journalLine(examJournal, line))) examJournal.failed = true;
    if (++examJournal.unsynced >= journalSyncEvery) syncJournal(examJournal);
    tellJournalFailed(examJournal, language, wasFailed);
}

void syncJournal(ExamJournal& examJournal) {
    if (examJournal.fd < 0) return;
    if (::fsync(examJournal.fd) != 0) examJournal.failed = true;
    examJournal.unsynced = 0;
}

void markJournalFiled(ExamJournal& examJournal, const std::string& name, const std::string& directory,
                      const std::string& historyPath) {
    if (examJournal.fd < 0 || examJournal.path.empty()) return;
    (void)writeAll(examJournal.fd, journalLine(examJournal, "filed " + name));
    syncJournal(examJournal);
    if (examJournal.identity != 0) recordFiledExam(examJournal.identity, directory, name, historyPath);
}

void removeJournal(ExamJournal& examJournal) {
    if (examJournal.fd < 0 && examJournal.path.empty()) return;
    // Removed while still locked, so that no other program takes it up in between; the removal
    // synced, so that a power cut does not bring it back after its answers were filed.
    const std::string path = examJournal.path;
    if (!path.empty()) ::unlink(path.c_str());
    releaseJournal(examJournal);
    if (!path.empty()) syncDirectoryOf(path);
    examJournal.path.clear();
    examJournal.unsynced = 0;
    examJournal.examDay = examJournal.examMonth = examJournal.examYear = 0;
}

void closeJournal(ExamJournal& examJournal) {
    syncJournal(examJournal);
    releaseJournal(examJournal);
    examJournal.path.clear();
    examJournal.examDay = examJournal.examMonth = examJournal.examYear = 0;
}

int claimJournal(ExamJournal& examJournal, const std::string& path, long& holder) {
    holder = 0;
    closeJournal(examJournal);
    const int fd = openOrdinaryFile(path, O_WRONLY | O_APPEND);
    if (fd < 0) return errno == ENOENT ? JournalGone : JournalUnreadable;
    if (!lockWithoutWaiting(fd)) {
        ::close(fd);
        holder = lockHolderOf(path);
        return JournalBusy;
    }
    if (!stillAtPath(fd, path)) {  // filed and removed by the program that held it
        ::close(fd);
        return JournalGone;
    }
    examJournal.fd = fd;
    examJournal.path = path;
    examJournal.failed = false;
    return JournalRead;
}

bool journalDate(const ReadJournal& journal, int& day, int& month, int& year) {
    return std::sscanf(journal.started.c_str(), "%d.%d.%d", &day, &month, &year) == 3 && day >= 1 &&
           day <= 31 && month >= 1 && month <= 12 && year >= 1980 && year <= 9999;
}

std::vector<std::string> findJournals() {
    std::vector<std::string> found;
    DIR* dir = ::opendir(".");
    if (!dir) return found;
    const std::size_t n = std::strlen(journalPrefix);
    while (const dirent* e = ::readdir(dir))
        if (std::strncmp(e->d_name, journalPrefix, n) == 0) found.emplace_back(e->d_name);
    ::closedir(dir);
    std::sort(found.begin(), found.end());
    return found;
}

namespace {

// The journal's lines, each without its check in a version 2 journal. A version 2 head line
// without its check makes the journal altered; so does an answer line without it that is
// followed by a line with one (a crash cuts only the end).
int journalLines(const std::string& bytes, ReadJournal& into, std::vector<std::string>& lines) {
    std::size_t start = 0;
    std::vector<std::size_t> ends;
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(bytes.substr(start, end - start));
        ends.push_back(end + 1);
    }
    into.keptBytes = start;
    // A line without its end (cut by a crash) is not taken.
    if (lines.empty() || lines[0].compare(0, std::strlen(journalMagicStem), journalMagicStem) != 0)
        return JournalUnreadable;
    const std::string version = lines[0].substr(std::strlen(journalMagicStem));
    if (version == "1") into.version = 1;
    else if (version == "2") into.version = 2;
    else return JournalUnreadable;
    if (into.version == 1) return JournalRead;
    bool inAnswers = false;
    std::size_t badFrom = 0;  // the first of the unchecked lines at the end, 0 when none
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string text;
        if (uncheckLine(lines[i], text)) {
            if (badFrom != 0) return JournalAltered;
            lines[i] = text;
            if (text == "answers") inAnswers = true;
            continue;
        }
        if (!inAnswers) return i + 1 == lines.size() ? JournalUnreadable : JournalAltered;
        if (badFrom == 0) badFrom = i;
    }
    if (badFrom != 0) {
        lines.resize(badFrom);
        into.keptBytes = ends[badFrom - 1];
    }
    return JournalRead;
}

}  // namespace

int readJournal(const std::string& path, ReadJournal& into) {
    into = ReadJournal{};
    into.path = path;
    into.identifications.assign(partCount, std::string());
    std::string bytes;
    if (!readOrdinaryFile(path, maxJournalBytes, bytes)) return JournalUnreadable;
    std::vector<std::string> lines;
    if (const int read = journalLines(bytes, into, lines); read != JournalRead) return read;
    std::size_t at = 0;
    auto next = [&](const char* key, std::string& value) {
        if (at >= lines.size()) return false;
        value = valueAfter(lines[at], key);
        if (value.empty() && lines[at] != std::string(key) + " ") return false;
        ++at;
        return true;
    };
    std::string value;
    at = 1;
    if (!next("reference", into.referenceName) || !next("path", into.referencePath)) return JournalUnreadable;
    if (!next("hash", value)) return JournalUnreadable;
    into.referenceHash = std::strtoull(value.c_str(), nullptr, 16);
    if (!next("language", value) || (value != "0" && value != "1")) return JournalUnreadable;
    into.language = languageOfNumber(value[0] - '0');
    if (!next("started", into.started)) return JournalUnreadable;
    ExamParticulars& p = into.particulars;
    if (!next("identification", value)) return JournalUnreadable;
    copyField(p.identification, sizeof p.identification, value);
    if (!next("place", value)) return JournalUnreadable;
    copyField(p.place, sizeof p.place, value);
    if (!next("supervisor", value)) return JournalUnreadable;
    copyField(p.supervisor, sizeof p.supervisor, value);
    if (!next("examinee", value)) return JournalUnreadable;
    copyField(p.examinee, sizeof p.examinee, value);
    while (at < lines.size() && lines[at].compare(0, 5, "part ") == 0) {
        const std::string& l = lines[at++];
        if (l.size() < 7 || l[5] < '0' || l[5] >= '0' + partCount || l[6] != ' ') return JournalUnreadable;
        into.identifications[static_cast<std::size_t>(l[5] - '0')] = l.substr(7);
    }
    if (!next("entries", value)) return JournalUnreadable;
    const long count = std::strtol(value.c_str(), nullptr, 10);
    if (count < 1 || count > maxStatements) return JournalUnreadable;
    for (long i = 0; i < count; ++i) {
        if (at >= lines.size()) return JournalUnreadable;
        JournalEntry e;
        char ref[8] = {};
        if (std::sscanf(lines[at++].c_str(), "entry %d %5[0-9]", &e.part, ref) != 2 ||
            std::strlen(ref) != 5 || e.part < 0 || e.part >= partCount)
            return JournalUnreadable;
        e.group = (ref[0] - '0') * 10 + (ref[1] - '0');
        e.number = std::atoi(ref + 2);
        into.entries.push_back(e);
    }
    if (at >= lines.size() || lines[at] != "answers") return JournalUnreadable;
    std::size_t headEnd = 0;
    for (std::size_t n = 0; n <= at; ++n) headEnd = bytes.find('\n', headEnd) + 1;
    into.identity = fnv64(14695981039346656037ull, reinterpret_cast<const unsigned char*>(bytes.data()), headEnd);
    for (++at; at < lines.size(); ++at) {
        if (const std::string name = valueAfter(lines[at], "filed"); !name.empty()) {
            into.filedAs = name;
            continue;
        }
        int entry = -1;
        char answer = 0;
        if (std::sscanf(lines[at].c_str(), "%d %c", &entry, &answer) != 2) continue;
        if (entry < 0 || entry >= count || (answer != '+' && answer != '-' && answer != '?')) continue;
        into.entries[static_cast<std::size_t>(entry)].answer = answer;
        into.lastAnswered = entry;
    }
    return JournalRead;
}

namespace {

// The part whose data file (in either language) begins the line, or -1.
int partOfLine(const std::string& line) {
    for (Language language : {LanguageFinnish, LanguageSwedish})
        for (int p = 0; p < partCount; ++p) {
            const std::string file = partFileName(p, language);
            if (line.size() > file.size() && line.compare(0, file.size(), file) == 0 &&
                line[file.size()] == ' ')
                return p;
        }
    return -1;
}

// Whether the journal's statements are those of its reference file, in its order: the exam is
// rebuilt from the file, never taken from the journal alone.
bool entriesOfReferenceFile(const ReadJournal& journal) {
    std::string bytes;
    if (!readOrdinaryFile(journal.referencePath, maxReferenceBytes, bytes)) return false;
    std::vector<JournalEntry> listed;
    int part = -1;
    std::size_t start = bytes.find('\n');  // the first line is the exam's identification
    while (start != std::string::npos && start + 1 < bytes.size()) {
        const std::size_t end = bytes.find('\n', start + 1);
        std::string line = bytes.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        start = end;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (const int named = partOfLine(line); named >= 0) {
            part = named;
            continue;
        }
        const bool reference = line.size() == 5 && std::all_of(line.begin(), line.end(), [](char c) {
            return c >= '0' && c <= '9';
        });
        if (!reference || part < 0) continue;
        JournalEntry e;
        e.part = part;
        e.group = (line[0] - '0') * 10 + (line[1] - '0');
        e.number = std::atoi(line.c_str() + 2);
        listed.push_back(e);
    }
    if (listed.size() != journal.entries.size()) return false;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const JournalEntry& a = listed[i];
        const JournalEntry& b = journal.entries[i];
        if (a.part != b.part || a.group != b.group || a.number != b.number) return false;
    }
    return true;
}

}  // namespace

RestoredExam restoreJournal(const QuizState& quiz, StatementBank& bank, const ReadJournal& journal) {
    RestoredExam exam;
    exam.result = JournalNoMatch;
    bool readable = false;
    if (hashOfFile(journal.referencePath, readable) != journal.referenceHash || !readable) return exam;
    if (!entriesOfReferenceFile(journal)) return exam;
    for (int part = 0; part < partCount; ++part) {
        const std::string& id = journal.identifications[static_cast<std::size_t>(part)];
        if (!id.empty() && id != bank.parts[part].identification) return exam;
    }
    QuizState& restored = exam.quiz;
    restored.mode = QuizFromFile;
    restored.particulars = journal.particulars;
    restored.resumeRow = quiz.resumeRow;
    restored.examMode = quiz.examMode;
    restored.officialExam = quiz.officialExam;
    for (const JournalEntry& e : journal.entries) {
        const int found = findStatement(bank, e);
        if (found < 0 || journal.identifications[static_cast<std::size_t>(e.part)].empty())
            return exam;
        SelectedParts& selected = restored.selected;
        bool known = false;
        for (int k = 0; k < selected.count; ++k) known |= selected.parts[k] == e.part;
        if (!known) selected.parts[selected.count++] = e.part;
        const Statement& s = bank.statements[found];
        ++selected.listedCounts[s.part][s.groupIndex];
        restored.list.entries[restored.list.count++] = static_cast<std::int16_t>(found);
    }
    exam.result = JournalRead;
    return exam;
}

int continueJournal(const QuizState& quiz, ExamJournal& examJournal, StatementBank& bank, const ReadJournal& journal) {
    // The answers to come go on in the same journal (claimed by this program already, or now).
    if (examJournal.fd < 0 || examJournal.path != journal.path) {
        long holder = 0;
        if (const int claimed = claimJournal(examJournal, journal.path, holder); claimed != JournalRead) return claimed;
    }
    for (int i = 0; i < bank.statementCount; ++i) bank.statements[i].answer = '?';
    for (std::size_t i = 0; i < journal.entries.size(); ++i)
        bank.statements[quiz.list.entries[i]].answer = journal.entries[i].answer;

    examJournal.referenceName = journal.referenceName;
    examJournal.referencePath = journal.referencePath;
    examJournal.unsynced = 0;
    examJournal.failed = false;
    examJournal.identity = journal.identity;
    int day = 0, month = 0, year = 0;
    if (journalDate(journal, day, month, year)) {
        examJournal.examDay = day;
        examJournal.examMonth = month;
        examJournal.examYear = year;
    }
    // Answers to come in a version 1 journal go on without their check, as it began.
    examJournal.uncheckedLines = journal.version == 1;
    // The lines a crash cut short or left unchecked at the end of a version 2 journal are cut
    // off, so that the answers to come follow whole lines.
    if (journal.version >= 2) {
        struct stat st {};
        if (::fstat(examJournal.fd, &st) == 0 && static_cast<std::size_t>(st.st_size) > journal.keptBytes)
            if (::ftruncate(examJournal.fd, static_cast<off_t>(journal.keptBytes)) != 0) examJournal.failed = true;
    }
    // A line cut short by a crash is ended, so that the next answer stands on a line of its own.
    else if (examJournal.fd >= 0) {
        std::FILE* file = std::fopen(journal.path.c_str(), "rb");
        if (file && std::fseek(file, -1, SEEK_END) == 0 && std::fgetc(file) != '\n')
            (void)writeAll(examJournal.fd, "\n");
        if (file) std::fclose(file);
    }
    return JournalRead;
}
