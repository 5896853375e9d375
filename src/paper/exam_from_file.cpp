// SPDX-License-Identifier: MIT
// The exam read from a reference file, the answer file of an official one, and an interrupted
// official exam taken up again from its journal.
#include "paper/exam_from_file.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bank/bank.h"
#include "history/history_keeping.h"
#include "paper/record_files.h"
#include "platform/console.h"
#include "platform/file_guard.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/quiz_underway.h"
#include "platform/screen_record.h"
#include "quiz/browser.h"
#include "quiz/compose.h"
#include "quiz/exam_journal.h"
#include "quiz/filed_exams.h"
#include "quiz/quiz.h"
#include "quiz/quiz_list.h"
#include "text/cp437.h"
#include "text/journal_texts.h"
#include "text/paper_texts.h"
#include "ui/key_choice.h"
#include "ui/key_hint.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace {

// After F10 the answers go into the answer file; after a confirmed Esc they were thrown away on
// purpose, and so is their journal.
int fileTheAnswers(const QuizState& quiz, ExamJournal& examJournal, Language language, StatementBank& bank, const HistoryKeeping& history, int k) {
    if (!quiz.officialExam) return k;
    if (k == screenCancelled) {
        removeJournal(examJournal);
        return k;
    }
    syncJournal(examJournal);
    clearFullScreen();
    writeAnswerFile(quiz, examJournal, language, bank, false, history.path);
    return k;
}

// The journal's file name as the screen shows it.
std::string shownName(const std::string& path) {
    std::string shown;
    for (char c : path) shown += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    return shown;
}

void sayJournal(Language language, const std::string& path, const MessagePair& what) {
    setColours(LightMagenta, -1);
    printFormatted("%s %s\r\n%s\r\n", msg(journalWord, language), shownName(path).c_str(),
                   msg(what, language));
    setColours(LightGrey, -1);
}

// The entry after the one answered last, where the examinee was; its page.
int pageToResume(QuizState& quiz, int lastAnswered) {
    if (quiz.list.count == 0) return 1;
    int entry = lastAnswered + 1;
    if (entry >= quiz.list.count) entry = quiz.list.count - 1;
    if (entry < 0) entry = 0;
    quiz.resumeEntry = entry;
    return quiz.list.pages[entry];
}

// Whether the name is one the answer files get: E<yymmdd>.<nnn> or E<yymmdd>-<nnn>.TXT.
bool answerFileName(const char* name) {
    auto digits = [&](int from, int count) {
        for (int i = from; i < from + count; ++i)
            if (name[i] < '0' || name[i] > '9') return false;
        return true;
    };
    const std::size_t length = std::strlen(name);
    if (name[0] != 'E' || length < 11 || !digits(1, 6)) return false;
    if (length == 11) return name[7] == '.' && digits(8, 3);
    return length == 15 && name[7] == '-' && digits(8, 3) && std::strcmp(name + 11, ".TXT") == 0;
}

// The answer file in the current directory that already holds the restored exam's answers
// (written at F10 or as it stood, just before a kill or a power cut took the journal's
// removal), or "".
std::string answersFiledAlready(const QuizState& quiz, const ExamJournal& examJournal, Language language, StatementBank& bank) {
    const std::string asChecked = answerFileContent(quiz, examJournal, language, bank, false);
    const std::string
                      asItStood = answerFileContent(quiz, examJournal, language, bank, true);
    std::string found;
    DIR* dir = ::opendir(".");
    if (!dir) return found;
    while (const dirent* e = ::readdir(dir)) {
        if (!found.empty() || !answerFileName(e->d_name)) continue;
        struct stat st {};
        if (::lstat(e->d_name, &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const auto size = static_cast<std::size_t>(st.st_size);
        if (size != asChecked.size() && size != asItStood.size()) continue;
        // Read with the C library: the C++ streams would bind a dozen more of its functions at
        // every start.
        std::FILE* file = std::fopen(e->d_name, "rb");
        if (!file) continue;
        std::string bytes(size, '\0');
        const bool read = std::fread(bytes.data(), 1, size, file) == size && std::fgetc(file) == EOF &&
                          !std::ferror(file);
        std::fclose(file);
        if (read && (bytes == asChecked || bytes == asItStood)) found = e->d_name;
    }
    ::closedir(dir);
    return found;
}

void sayAlreadyFiled(Language language, const std::string& name, const MessagePair& then) {
    setColours(LightMagenta, -1);
    printFormatted("%s %s\r\n%s\r\n", msg(journalAlreadyFiled, language), shownName(name).c_str(),
                   msg(then, language));
    setColours(LightGrey, -1);
}

// Back to the language the program was in, when a journal of the other one is not taken up.
void restoreLanguage(LanguageSettings& languages, LanguageBanks& banks, Language before) {
    if (languages.currentLanguage == before) return;
    settleLanguage(languages, before);
    tellScreenLanguage(before);
    holdLanguageBank(banks, before, before);  // held since the journal was offered: nothing is reloaded
    clearFullScreen();
    showKeyHint(before, HintNone);
}

// A journal that another program holds: its exam is still going on there.
void sayBusy(Language language, const std::string& path, long holder) {
    setColours(LightMagenta, -1);
    printFormatted("%s %s\r\n%s", msg(journalWord, language), shownName(path).c_str(),
                   msg(journalBusy, language));
    if (holder > 0) printFormatted(" (%s %ld)", msg(journalBusyProcess, language), holder);
    printFormatted(".\r\n");
    setColours(LightGrey, -1);
}

// One journal found at start-up: resumed, filed as it stands, or left for later. It is this
// program's alone (locked) from here until it is removed or left.
void offerJournal(QuizState& quiz, ExamJournal& examJournal, LanguageSettings& languages, LanguageBanks& banks, HistoryKeeping& history, const std::string& path) {
    Language language = languages.currentLanguage;
    // An empty journal is what a kill at its creation left (a journal is never named without
    // its head): nothing to offer, and removed once nobody holds it.
    if (removeLeftEmptyFile(path)) return;
    ReadJournal journal;
    long holder = 0;
    const int claimed = claimJournal(examJournal, path, holder);
    if (claimed == JournalGone) return;
    clearFullScreen();
    showKeyHint(language, HintNone);
    if (claimed == JournalBusy) {
        sayBusy(language, path, holder);
        waitForEnter(language);
        return;
    }
    const int read = claimed == JournalRead ? readJournal(path, journal) : JournalUnreadable;
    if (read != JournalRead) {
        closeJournal(examJournal);
        sayJournal(language, path, read == JournalAltered ? journalAltered : journalUnreadable);
        waitForEnter(language);
        return;
    }
    if (!journal.filedAs.empty()) {
        removeJournal(examJournal);
        sayAlreadyFiled(language, journal.filedAs, journalRemovedWord);
        waitForEnter(language);
        return;
    }
    // A copy of the journal of an exam filed from another copy: never filed a second time.
    if (const std::string filed = filedExamName(journal.identity, history.path); !filed.empty()) {
        closeJournal(examJournal);
        sayAlreadyFiled(language, filed, journalCopyLeftWord);
        waitForEnter(language);
        return;
    }
    const Language before = language;
    if (journal.language != language) {
        // Written in the other language: its bank is the one to check the journal against.
        language = journal.language;
        settleLanguage(languages, language);
        tellScreenLanguage(language);
        holdLanguageBank(banks, language, language);  // loaded at its first need
        clearFullScreen();
        showKeyHint(language, HintNone);
    }
    StatementBank& bank = banks.of(languages.currentLanguage);
    const RestoredExam restored = restoreJournal(quiz, bank, journal);
    if (restored.result != JournalRead) {
        closeJournal(examJournal);
        restoreLanguage(languages, banks, before);
        language = before;
        sayJournal(language, path, journalNoMatch);
        waitForEnter(language);
        return;
    }
    quiz = restored.quiz;
    paginateQuiz(quiz, language, bank);
    if (const int continued = continueJournal(quiz, examJournal, bank, journal); continued != JournalRead) {
        closeJournal(examJournal);
        restoreLanguage(languages, banks, before);
        language = before;
        sayJournal(language, path, journalNoMatch);
        waitForEnter(language);
        return;
    }
    if (const std::string filed = answersFiledAlready(quiz, examJournal, language, bank); !filed.empty()) {
        removeJournal(examJournal);
        sayAlreadyFiled(language, filed, journalRemovedWord);
        waitForEnter(language);
        return;
    }
    quiz.examMode = true;
    quiz.officialExam = true;
    printFormatted("%s %s, %s\r\n", msg(interruptedExamFound, language), journal.particulars.examinee,
                   journal.started.c_str());
    if (askYesNo(language, msg(resumeExamQuestion, language)) == YesNo::Yes) {
        fileTheAnswers(quiz, examJournal, language, bank, history, resumeQuiz(quiz, examJournal, language, bank, history, pageToResume(quiz, journal.lastAnswered)));
        return;
    }
    if (askYesNo(language, msg(fileAsItStandsQuestion, language)) == YesNo::Yes) {
        clearFullScreen();
        writeAnswerFile(quiz, examJournal, language, bank, true, history.path);
        return;
    }
    closeJournal(examJournal);
    printFormatted("%s %s\r\n", msg(journalLeftWord, language), shownName(path).c_str());
    waitForEnter(language);
}


// Before the first answer of an official exam: the journal's head written, or, where it cannot
// be, the examiner told so and asked for another directory for the journal and the answer file.
void secureJournal(const QuizState& quiz, ExamJournal& examJournal, Language language, StatementBank& bank) {
    while (!prepareJournal(quiz, examJournal, language, bank)) {
        clearFullScreen();
        showKeyHint(language, HintNone);
        setColours(LightMagenta, -1);
        printFormatted("%s\r\n%s\r\n\n", msg(journalNotWritable, language),
                       msg(journalNotWritableCost, language));
        setColours(LightGrey, -1);
        printFormatted("%s: ", msg(journalPlacePrompt, language));
        tellTextPrompt(msg(journalPlacePrompt, language));
        LineBuffer buffer;
        buffer.bytes[0] = 40;
        const char* typed = editLine(buffer);
        putText("\r\n");
        std::string text = isEscapeLine(typed) ? std::string() : std::string(typed);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (text.empty()) break;  // on without a journal, as the examiner chose
        if (text.back() != '/') text += '/';
        examJournal.directory = cp437ToUtf8(text);
    }
    clearFullScreen();
}

}  // namespace

int runExamFromFile(QuizState& quiz, ExamJournal& examJournal, LanguageSettings& languages, LanguageBanks& banks, HistoryKeeping& history) {
    InputModeScope running(&InputMode::quizRunning, true);
    QuizUnderway underway;  // the web edition asks before a reload throws it away
    examJournal.directory.clear();
    if (prepareQuiz(quiz, examJournal, languages, banks, QuizFromFile) == screenCancelled)
        return fileTheAnswers(quiz, examJournal, languages.currentLanguage, banks.of(languages.currentLanguage), history, screenCancelled);
    // The file's language is the screen's now.
    StatementBank& bank = banks.of(languages.currentLanguage);
    const Language language = languages.currentLanguage;  // the reference file's, if it switched
    if (quiz.officialExam) secureJournal(quiz, examJournal, language, bank);
    return fileTheAnswers(quiz, examJournal, language, bank, history, resumeQuiz(quiz, examJournal, language, bank, history, 1));
}

void offerInterruptedExams(QuizState& quiz, ExamJournal& examJournal, LanguageSettings& languages, LanguageBanks& banks, HistoryKeeping& history) {
    // What a program killed while it wrote left behind (never a file a running one holds).
    removeLeftTemporaries(".");
    for (const std::string& path : findJournals()) {
        offerJournal(quiz, examJournal, languages, banks, history, path);
        closeJournal(examJournal);
        quiz.officialExam = false;
        quiz.examMode = false;
    }
    closeJournal(examJournal);
}
