// SPDX-License-Identifier: MIT
// The exam read from a reference file, the answer file of an official one, and an interrupted
// official exam taken up again from its journal.
#include "paper/exam_from_file.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "bank/bank.h"
#include "history/history_keeping.h"
#include "paper/record_files.h"
#include "platform/console.h"
#include "platform/file_guard.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/quiz_underway.h"
#include "quiz/browser.h"
#include "quiz/compose.h"
#include "quiz/exam_journal.h"
#include "quiz/filed_exams.h"
#include "quiz/quiz.h"
#include "quiz/quiz_list.h"
#include "text/cp437.h"
#include "text/journal_texts.h"
#include "text/paper_texts.h"
#include "text/program_state.h"
#include "ui/key_choice.h"
#include "ui/key_hint.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace {

// After F10 the answers go into the answer file; after a confirmed Esc they were thrown away on
// purpose, and so is their journal.
int fileTheAnswers(const HistoryKeeping& history, int k) {
    if (!g_quiz.officialExam) return k;
    if (k == screenCancelled) {
        removeJournal();
        return k;
    }
    syncJournal();
    clearFullScreen();
    writeAnswerFile(false, history.path);
    return k;
}

// The journal's file name as the screen shows it.
std::string shownName(const std::string& path) {
    std::string shown;
    for (char c : path) shown += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    return shown;
}

void sayJournal(const std::string& path, const MessagePair& what) {
    setColours(LightMagenta, -1);
    printFormatted("%s %s\r\n%s\r\n", msg(journalWord), shownName(path).c_str(), msg(what));
    setColours(LightGrey, -1);
}

// The entry after the one answered last, where the examinee was; its page.
int pageToResume(int lastAnswered) {
    if (g_quiz.list.count == 0) return 1;
    int entry = lastAnswered + 1;
    if (entry >= g_quiz.list.count) entry = g_quiz.list.count - 1;
    if (entry < 0) entry = 0;
    g_quiz.resumeEntry = entry;
    return g_quiz.list.pages[entry];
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
std::string answersFiledAlready() {
    const std::string asChecked = answerFileContent(false), asItStood = answerFileContent(true);
    std::string found;
    DIR* dir = ::opendir(".");
    if (!dir) return found;
    while (const dirent* e = ::readdir(dir)) {
        if (!found.empty() || !answerFileName(e->d_name)) continue;
        struct stat st {};
        if (::lstat(e->d_name, &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const auto size = static_cast<std::size_t>(st.st_size);
        if (size != asChecked.size() && size != asItStood.size()) continue;
        std::ifstream file(e->d_name, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (file.good() || file.eof()) {
            if (bytes == asChecked || bytes == asItStood) found = e->d_name;
        }
    }
    ::closedir(dir);
    return found;
}

void sayAlreadyFiled(const std::string& name, const MessagePair& then) {
    setColours(LightMagenta, -1);
    printFormatted("%s %s\r\n%s\r\n", msg(journalAlreadyFiled), shownName(name).c_str(), msg(then));
    setColours(LightGrey, -1);
}

// Back to the language the program was in, when a journal of the other one is not taken up.
void restoreLanguage(Language before) {
    if (g_program.currentLanguage == before) return;
    g_program.currentLanguage = before;
    g_program.outputLanguage = before;
    loadBank(before, g_bankSettings.lineWidth);
    clearFullScreen();
    showKeyHint(HintNone);
}

// A journal that another program holds: its exam is still going on there.
void sayBusy(const std::string& path, long holder) {
    setColours(LightMagenta, -1);
    printFormatted("%s %s\r\n%s", msg(journalWord), shownName(path).c_str(), msg(journalBusy));
    if (holder > 0) printFormatted(" (%s %ld)", msg(journalBusyProcess), holder);
    printFormatted(".\r\n");
    setColours(LightGrey, -1);
}

// One journal found at start-up: resumed, filed as it stands, or left for later. It is this
// program's alone (locked) from here until it is removed or left.
void offerJournal(HistoryKeeping& history, const std::string& path) {
    // An empty journal is what a kill at its creation left (a journal is never named without
    // its head): nothing to offer, and removed once nobody holds it.
    if (removeLeftEmptyFile(path)) return;
    ReadJournal journal;
    long holder = 0;
    const int claimed = claimJournal(path, holder);
    if (claimed == JournalGone) return;
    clearFullScreen();
    showKeyHint(HintNone);
    if (claimed == JournalBusy) {
        sayBusy(path, holder);
        waitForEnter();
        return;
    }
    const int read = claimed == JournalRead ? readJournal(path, journal) : JournalUnreadable;
    if (read != JournalRead) {
        closeJournal();
        sayJournal(path, read == JournalAltered ? journalAltered : journalUnreadable);
        waitForEnter();
        return;
    }
    if (!journal.filedAs.empty()) {
        removeJournal();
        sayAlreadyFiled(journal.filedAs, journalRemovedWord);
        waitForEnter();
        return;
    }
    // A copy of the journal of an exam filed from another copy: never filed a second time.
    if (const std::string filed = filedExamName(journal.identity, history.path); !filed.empty()) {
        closeJournal();
        sayAlreadyFiled(filed, journalCopyLeftWord);
        waitForEnter();
        return;
    }
    const Language before = g_program.currentLanguage;
    if (journal.language != g_program.currentLanguage) {
        // Written in the other language: its bank is the one to check the journal against.
        g_program.currentLanguage = journal.language;
        g_program.outputLanguage = g_program.currentLanguage;
        loadBank(g_program.currentLanguage, g_bankSettings.lineWidth);
        clearFullScreen();
        showKeyHint(HintNone);
    }
    const RestoredExam restored = restoreJournal(journal);
    if (restored.result != JournalRead) {
        closeJournal();
        restoreLanguage(before);
        sayJournal(path, journalNoMatch);
        waitForEnter();
        return;
    }
    g_quiz = restored.quiz;
    paginateQuiz();
    if (const int continued = continueJournal(journal); continued != JournalRead) {
        closeJournal();
        restoreLanguage(before);
        sayJournal(path, journalNoMatch);
        waitForEnter();
        return;
    }
    if (const std::string filed = answersFiledAlready(); !filed.empty()) {
        removeJournal();
        sayAlreadyFiled(filed, journalRemovedWord);
        waitForEnter();
        return;
    }
    g_quiz.examMode = true;
    g_quiz.officialExam = true;
    printFormatted("%s %s, %s\r\n", msg(interruptedExamFound), journal.particulars.examinee,
                   journal.started.c_str());
    if (askYesNo(msg(resumeExamQuestion)) == YesNo::Yes) {
        fileTheAnswers(history, resumeQuiz(history, pageToResume(journal.lastAnswered)));
        return;
    }
    if (askYesNo(msg(fileAsItStandsQuestion)) == YesNo::Yes) {
        clearFullScreen();
        writeAnswerFile(true, history.path);
        return;
    }
    closeJournal();
    printFormatted("%s %s\r\n", msg(journalLeftWord), shownName(path).c_str());
    waitForEnter();
}


// Before the first answer of an official exam: the journal's head written, or, where it cannot
// be, the examiner told so and asked for another directory for the journal and the answer file.
void secureJournal() {
    while (!prepareJournal()) {
        clearFullScreen();
        showKeyHint(HintNone);
        setColours(LightMagenta, -1);
        printFormatted("%s\r\n%s\r\n\n", msg(journalNotWritable), msg(journalNotWritableCost));
        setColours(LightGrey, -1);
        printFormatted("%s: ", msg(journalPlacePrompt));
        tellTextPrompt(msg(journalPlacePrompt));
        LineBuffer buffer;
        buffer.bytes[0] = 40;
        const char* typed = editLine(buffer);
        putText("\r\n");
        std::string text = isEscapeLine(typed) ? std::string() : std::string(typed);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (text.empty()) break;  // on without a journal, as the examiner chose
        if (text.back() != '/') text += '/';
        g_examJournal.directory = cp437ToUtf8(text);
    }
    clearFullScreen();
}

}  // namespace

int runExamFromFile(HistoryKeeping& history) {
    InputModeScope running(&InputMode::quizRunning, true);
    QuizUnderway underway;  // the web edition asks before a reload throws it away
    g_examJournal.directory.clear();
    if (prepareQuiz(QuizFromFile) == screenCancelled) return fileTheAnswers(history, screenCancelled);
    if (g_quiz.officialExam) secureJournal();
    return fileTheAnswers(history, resumeQuiz(history, 1));
}

void offerInterruptedExams(HistoryKeeping& history) {
    // What a program killed while it wrote left behind (never a file a running one holds).
    removeLeftTemporaries(".");
    for (const std::string& path : findJournals()) {
        offerJournal(history, path);
        closeJournal();
        g_quiz.officialExam = false;
        g_quiz.examMode = false;
    }
    closeJournal();
}
