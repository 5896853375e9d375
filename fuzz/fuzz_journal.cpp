// SPDX-License-Identifier: MIT
// libFuzzer target over the official exam's journal: its reader on arbitrary bytes and the
// restore of the exam from it, over a small bank and a sealed reference file of three statements.
//
// The first byte chooses the input's use: bit 0 clear, the rest is a whole journal; bit 0 set, the
// rest follows a whole, matching head of version 2 (bit 1: version 1, without the lines' checks),
// so that the answers and the restore are reached at once.
// Properties:
// - the reader ends on any bytes with one of its results, and never changes the file;
// - what it read stays within the journal: one to maxStatements entries, answers +, - or ?, the
//   last answered entry one of them;
// - an exam is restored only from a journal whose entries are exactly the reference file's
//   statements, with every answer the journal holds; the journal is then at most cut back to its
//   whole lines (version 2) or ended with a line end (version 1), never otherwise changed.
#include <cstring>

#include "bank/bank.h"
#include "fuzz_support.h"
#include "quiz/compose.h"
#include "quiz/exam_journal.h"
#include "quiz/quiz_list.h"

namespace {

using fuzzing::require;

constexpr const char* journalFile = ".kmoduli-journal.KOE_9.0";
const char* const referenceStatements[] = {"01001", "01002", "01003"};

const std::string& bankDirectory() {
    static std::string directory;
    if (directory.empty()) {
        directory = fuzzing::privateSubdirectory("bank");
        for (const Language language : allLanguages)
            for (int part = 0; part < partCount; ++part)
                fuzzing::writeFile(directory + partFileName(part, language),
                                   fuzzing::sealed(fuzzing::smallBankPart(part, language)));
        std::string reference = "KOE 9\r\nRASOS KOE OSA 0\r\n";
        for (const char* s : referenceStatements) reference += std::string(s) + "\r\n";
        fuzzing::writeFile(directory + "KOE.TXT", fuzzing::sealed(reference + "\r\f"));
        if (::chdir(directory.c_str()) != 0) std::abort();
    }
    return directory;
}

unsigned long long hashOf(const std::string& bytes) {
    unsigned long long hash = 14695981039346656037ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::string line(const std::string& text, bool checked) {
    if (!checked) return text + "\n";
    unsigned hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    char check[16];
    std::snprintf(check, sizeof check, "\t%08x\n", hash);
    return text + check;
}

// The head the program writes for the exam of the reference file.
std::string matchingHead(bool checked) {
    const std::string reference = bankDirectory() + "KOE.TXT";
    char hash[32];
    std::snprintf(hash, sizeof hash, "hash %016llx", hashOf(fuzzing::readFile(reference)));
    std::string head = std::string("KMODULI-JOURNAL ") + (checked ? "2" : "1") + "\n";
    for (const std::string& text :
         {std::string("reference KOE.TXT"), "path " + reference, std::string(hash), std::string("language 0"),
          std::string("started 1.1.2000 10:00"), std::string("identification KOE 9"), std::string("place Oulu"),
          std::string("supervisor Ove"), std::string("examinee Maija"), std::string("part 0 KOE OSA 0"),
          std::string("entries 3")})
        head += line(text, checked);
    for (const char* s : referenceStatements) head += line(std::string("entry 0 ") + s, checked);
    return head + line("answers", checked);
}

void loadBank() {
    for (int i = 0; i < 8; ++i) scriptKey('\r');
    fuzzing::guarded([&] { ::loadLanguageBank(fuzzing::programBanks(), LanguageFinnish); });
    g_script = ScriptState{};
}

void checkRead(const ReadJournal& journal) {
    require(!journal.entries.empty() && journal.entries.size() <= static_cast<std::size_t>(maxStatements),
            "a journal read has one to maxStatements entries");
    require(journal.lastAnswered >= -1 && journal.lastAnswered < static_cast<int>(journal.entries.size()),
            "the entry answered last is one of them");
    for (const JournalEntry& e : journal.entries) {
        require(e.answer == '+' || e.answer == '-' || e.answer == '?', "an answer is +, - or ?");
        require(e.part >= 0 && e.part < partCount, "an entry of one of the parts");
    }
}

bool entriesOfTheReference(const ReadJournal& journal) {
    if (journal.entries.size() != std::size(referenceStatements)) return false;
    for (std::size_t i = 0; i < journal.entries.size(); ++i) {
        const JournalEntry& e = journal.entries[i];
        char reference[8];
        std::snprintf(reference, sizeof reference, "%02d%03d", e.group, e.number);
        if (e.part != 0 || std::strcmp(reference, referenceStatements[i]) != 0) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string& directory = bankDirectory();
    const unsigned flags = data[0];
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string bytes = (flags & 1) ? matchingHead(!(flags & 2)) + rest : rest;
    fuzzing::writeFile(directory + journalFile, bytes);

    fuzzing::resetProgram(directory, LanguageFinnish);
    loadBank();
    ReadJournal journal;
    const int read = readJournal(journalFile, journal);
    require(read == JournalRead || read == JournalUnreadable || read == JournalAltered,
            "the reader gives one of its results");
    require(fuzzing::readFile(directory + journalFile) == bytes, "reading leaves the journal as it was");
    if (read != JournalRead) return 0;
    checkRead(journal);

    QuizState quiz;
    ExamJournal examJournal;
    long holder = 0;
    if (claimJournal(examJournal, journalFile, holder) != JournalRead) fuzzing::fault("the journal cannot be claimed");
    const RestoredExam exam = restoreJournal(quiz, fuzzing::screenBank(), journal);
    const int restored = exam.result;
    require(restored == JournalRead || restored == JournalNoMatch, "the restore gives one of its results");
    if (restored == JournalRead) {
        quiz = exam.quiz;
        paginateQuiz(quiz, journal.language, fuzzing::screenBank());
        require(continueJournal(quiz, examJournal, fuzzing::screenBank(), journal) == JournalRead, "the journal claimed goes on");
        require(entriesOfTheReference(journal), "only the reference file's statements are restored");
        require(quiz.list.count == static_cast<int>(journal.entries.size()), "the list is the journal's");
        for (int i = 0; i < quiz.list.count; ++i)
            require(fuzzing::screenBank().statements[quiz.list.entries[i]].answer == journal.entries[static_cast<std::size_t>(i)].answer,
                    "every answer restored");
    }
    closeJournal(examJournal);
    const std::string after = fuzzing::readFile(directory + journalFile);
    const bool cutBack = after.size() <= bytes.size() && bytes.compare(0, after.size(), after) == 0;
    const bool ended = after == bytes + "\n";
    require(after == bytes || (restored == JournalRead && (journal.version == 2 ? cutBack : ended)),
            "the journal is at most cut back to its whole lines or ended");
    return 0;
}
