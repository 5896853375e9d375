// SPDX-License-Identifier: MIT
// A page of the quiz: its header and cards, and the keys that answer, mark and move on it; the
// answer card and the review of wrong answers.
#include "quiz/browser.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>

#include "bank/bank.h"
#include "history/history_keeping.h"
#include "platform/console.h"
#include "platform/screen_record.h"
#include "quiz/card.h"
#include "quiz/drill_list.h"
#include "quiz/exam_journal.h"
#include "quiz/quiz_list.h"
#include "text/history_texts.h"
#include "text/quiz_texts.h"
#include "text/reading_texts.h"
#include "ui/key_choice.h"
#include "ui/key_hint.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace {

// The code of a key that asks for the page to be drawn again (after an answer card).
constexpr int keyRedraw = 33;
// The code that takes the browser to the page of the quiz's resumeEntry (the drill's list laid out
// afresh).
constexpr int keyResumeEntry = 34;

// The header names the group by the first line of its title, or by its number.
std::string pageHeading(Language language, StatementBank& bank, const Statement& first, int page) {
    const StatementGroup& group = groupOf(bank, first);
    char name[128];
    if (group.title) {
        std::size_t n = std::strcspn(group.title, "\r\n");
        if (n >= sizeof name) n = sizeof name - 1;
        std::memcpy(name, group.title, n);
        name[n] = '\0';
    } else {
        std::snprintf(name, sizeof name, "%s %d", msg(groupWord, language), group.number);
    }
    char header[200];
    std::snprintf(header, sizeof header, "     *** %s, %s %d ***", name, msg(pageWord, language), page);
    return header;
}

void writePageHeader(Language language, StatementBank& bank, const Statement& first, int page) {
    gotoXY(1, 1);
    printCentred(80, pageHeading(language, bank, first, page).c_str());
}

// An answer just given is told with the page, once.
struct GivenAnswer {
    int entry = -1;
    char mark = 0;
};

// The page's meaning: its header, the statement in focus, the answer just given and the keys
// that answer.
void tellStatementPage(const QuizState& quiz, Language language, StatementBank& bank, int page, int firstEntry, int current, const Statement& statement,
                       GivenAnswer given) {
    ScreenRecord& record = beginScreen(ScreenStatementPage);
    record.heading =
        flowedText(pageHeading(language, bank, bank.statements[quiz.list.entries[firstEntry]], page));
    if (given.entry >= 0) {
        record.answered.present = true;
        record.answered.position = given.entry + 1;
        record.answered.count = quiz.list.count;
        const Statement& answered = bank.statements[quiz.list.entries[given.entry]];
        record.answered.text = flowedText(answered.text ? answered.text : "");
        record.answered.answer = given.mark;
    }
    FocusStatement& focus = record.statement;
    focus.present = true;
    focus.position = current + 1;
    focus.count = quiz.list.count;
    focus.text = flowedText(statement.text ? statement.text : "");
    focus.answer = statement.answer == '!' ? '?' : statement.answer;
    if (quiz.mode == QuizMarking) {
        addScreenChoice(record, 'X', msg(markWord, language));
        return;
    }
    addScreenChoice(record, '+', msg(answerTrueWord, language));
    addScreenChoice(record, '-', msg(answerFalseWord, language));
    addScreenChoice(record, '?', msg(answerClearWord, language));
}

void drawPage(const QuizState& quiz, Language language, StatementBank& bank, int page) {
    clearWindow();
    int row = 3;
    bool headed = false;
    for (int i = 0; i < quiz.list.count && quiz.list.pages[i] <= page; ++i) {
        if (quiz.list.pages[i] != page) continue;
        Statement& statement = bank.statements[quiz.list.entries[i]];
        if (!headed) {
            writePageHeader(language, bank, statement, page);
            headed = true;
        }
        if (row != 0) row = drawStatement(row, statement, false);
    }
}

// The hint of the last entry of the whole list names no Enter and no PgDn.
int lastEntryHint(const QuizState& quiz) {
    if (quiz.mode == QuizEveryStatement || quiz.mode == QuizRandomBrowse) return HintMenuPageUpTab;
    if (quiz.mode == QuizMarking) return HintPageUpDoneCancel;
    return HintPageUpCheckCancel;
}

// How a key's code leaves the page, if it does.
struct PageLeave {
    bool leaves = false;
    PageExit exit = PageExit::Cancelled;
};

PageLeave pageLeaveFor(int code) {
    switch (code) {
        case KeyEsc: return {true, PageExit::Cancelled};
        case keyRedraw: return {true, PageExit::Redraw};
        case keyResumeEntry: return {true, PageExit::ResumeEntry};
        case KeyF10: return {true, PageExit::Checked};
        case KeyHome: return {true, PageExit::FirstPage};
        case KeyPgUp: return {true, PageExit::PreviousPage};
        case KeyEnd: return {true, PageExit::LastPage};
        case KeyPgDn: return {true, PageExit::NextPage};
        default: return {};
    }
}

// What a key did on the current statement.
enum Move { Stay, Forward, Back };

struct PageCursor {
    int first = 0, last = 0, current = 0;
};

// The answer could not go into the history (a full disk, a file made read-only): said once, on
// the row above the key hints, until Enter; the page then stands as it was.
void tellAnswerNotRecorded(Language language, HistoryKeeping& history) {
    history.failureToTell = false;
    const WindowAndCursor saved = saveWindowAndCursor();
    const int attr = textAttr();
    SavedRect bottom;
    saveRect(1, 24, screenColumns, screenRows, bottom);
    setWindow(1, 1, screenColumns, screenRows);
    gotoXY(1, 24);
    setColours(LightMagenta, -1);
    std::string line =
        std::string(msg(progressNotKept, language)) + " " +
        msg(history.problem ? *history.problem : historyWriteFailed, language);
    line.resize(std::min<std::size_t>(line.size(), screenColumns - 1));
    putText(line.c_str());
    clearToEndOfLine();
    addScreenLine(screenRecord(), line);
    waitForEnter(language);
    restoreRect(bottom);
    showKeyHint(language, -1);
    setTextAttr(attr);
    restoreWindowAndCursor(saved);
}

// '+' or '-': checked against the sign in practice, taken as it is in an exam.
int answerWith(QuizState& quiz, ExamJournal& journal, Language language, StatementBank& bank, HistoryKeeping& history, char key, PageCursor& at, Statement& statement) {
    bool accepted = quiz.mode != QuizMarking && (quiz.examMode || key == statement.sign);
    // Only the first press of an asking is evidence of what the candidate knew.
    const AskingKind asking = !statement.asked    ? AskingFirst
                              : statement.refused ? AskingCorrected
                                                  : AskingAgain;
    if (!statement.asked) statement.refused = !accepted;
    statement.asked = true;
    if (HistoryMode mode; quiz.mode != QuizMarking && quizHistoryMode(quiz, mode)) {
        recordAnswer(bank, history, statement, mode, language, key, asking);
        if (history.failureToTell) tellAnswerNotRecorded(language, history);
    }
    if (accepted) {
        statement.answer = key;
        putChar(key);
        journalAnswer(quiz, journal, language, bank, at.current);
        // The drill's last asking right at its first try ends the drill as a check ends a quiz.
        if (quiz.drill && answerDrillEntry(quiz, language, bank, at.current, true) == DrillFinished) return KeyF10;
        if (at.current < at.last) ++at.current;
    } else {
        beep();
    }
    if (accepted || quiz.examMode || quiz.mode == QuizMarking) return -1;
    // A wrong practice answer: the correct one is shown, and the page comes back with '?'.
    showAnswerCard(quiz, language, bank, HintContinue, statement);
    statement.answer = '!';
    putChar('!');
    // In the drill the statement gets an entry of its own further on, drawn with the page.
    if (quiz.drill && answerDrillEntry(quiz, language, bank, at.current, false) == DrillListCompacted)
        return keyResumeEntry;
    return keyRedraw;
}

int markWith(const QuizState& quiz, PageCursor& at, Statement& statement) {
    if (quiz.mode != QuizMarking) {
        beep();
        return -1;
    }
    statement.answer = 'X';
    putChar('X');
    if (at.current < at.last) ++at.current;
    return -1;
}

// An extended key; sets move for Shift-Tab and ext. 28.
int extendedKey(const QuizState& quiz, int code, Move& move, const Statement& statement) {
    switch (code) {
        case KeyCtrlEnterExt: move = Forward; return -1;
        case KeyShiftTab: move = Back; return -1;
        case KeyPgDn: case KeyF8: return KeyPgDn;
        case KeyPgUp: case KeyF7: return KeyPgUp;
        case KeyHome: return KeyHome;
        case KeyEnd: return KeyEnd;
        case KeyF3: return KeyEsc;
        case KeyF10:
            // Random browsing checks nothing; the drill ends by itself once it is done.
            if (quiz.mode == QuizRandomBrowse || quiz.drill) {
                beep();
                return -1;
            }
            return KeyF10;
        case KeyDown:
            walkCursor(statement.displayRow, 3, statement.lineCount);
            return -1;
        default:
            beep();
            return -1;
    }
}

int ordinaryKey(QuizState& quiz, ExamJournal& journal, Language language, StatementBank& bank, HistoryKeeping& history, int key, Move& move, PageCursor& at, Statement& statement) {
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
    switch (key) {
        case KeyEnter: case KeyTab: case KeyCtrlEnter: move = Forward; return -1;
        case KeyEsc: return KeyEsc;
        case '+': case 'K': case 'O': case '%': return answerWith(quiz, journal, language, bank, history, '+', at, statement);
        case '-': case 'E': case 'V': case 'W': return answerWith(quiz, journal, language, bank, history, '-', at, statement);
        case 'X': return markWith(quiz, at, statement);
        case '?':
            statement.answer = '?';
            putChar('?');
            journalAnswer(quiz, journal, language, bank, at.current);
            return -1;
        case '!':
            if (quiz.mode == QuizMarking || quiz.examMode) {
                beep();
                return -1;
            }
            showAnswerCard(quiz, language, bank, HintContinue, statement);
            return keyRedraw;
        case '#':
            if (quiz.examMode)
                beep();
            else
                showReferenceNumber(language, bank, statement);
            return -1;
        case '<': holdScreen(); return -1;
        default: beep(); return -1;
    }
}

bool isExam(const QuizState& quiz) { return quiz.mode == QuizDrawnExam || quiz.mode == QuizFromFile; }

bool answeredStatement(const Statement& s) { return s.answer == '+' || s.answer == '-'; }

int countAnswered(const QuizState& quiz, StatementBank& bank) {
    int answered = 0;
    for (int i = 0; i < quiz.list.count; ++i)
        if (answeredStatement(bank.statements[quiz.list.entries[i]])) ++answered;
    return answered;
}

// Asks on the bottom rows of the page, which comes back as it was whatever the answer; true for
// yes. The key hint is taken back too.
bool askOnPage(Language language, const char* question) {
    SavedRect page;
    saveRect(1, 1, screenColumns, screenRows, page);
    const WindowAndCursor where = saveWindowAndCursor();
    const int attr = textAttr();
    showKeyHint(language, HintNone);
    setWindow(1, 1, screenColumns, screenRows);
    setTextAttr(LightGrey);
    gotoXY(1, screenRows - 1);
    clearToEndOfLine();
    const bool yes = askYesNoByLetter(language, question) == YesNo::Yes;
    showKeyHint(language, -1);
    restoreRect(page);  // the hint bar as it stood, tab line included
    restoreWindowAndCursor(where);
    setTextAttr(attr);
    return yes;
}

// Esc and F3 throw an exam's answers away only when the examinee says so; an exam with nothing
// answered yet, practice and browsing leave at once.
bool leaveConfirmed(const QuizState& quiz, Language language, StatementBank& bank) {
    if (!isExam(quiz) || countAnswered(quiz, bank) == 0) return true;
    return askOnPage(language, msg(cancelExamQuestion, language));
}

// F10 ends an official exam unfinished only when the examinee says so.
bool checkConfirmed(const QuizState& quiz, Language language, StatementBank& bank) {
    if (quiz.mode != QuizFromFile || !quiz.officialExam) return true;
    const int unanswered = quiz.list.count - countAnswered(quiz, bank);
    if (unanswered == 0) return true;
    if (unanswered == 1) return askOnPage(language, msg(unansweredOneQuestion, language));
    char question[120];
    std::snprintf(question, sizeof question, msg(unansweredManyQuestion, language), unanswered);
    return askOnPage(language, question);
}

int startEntry(QuizState& quiz, StatementBank& bank, const PageCursor& at, PagePosition position) {
    if (quiz.resumeEntry >= at.first && quiz.resumeEntry <= at.last) {
        const int entry = quiz.resumeEntry;
        quiz.resumeEntry = -1;
        return entry;
    }
    if (position == PageFirst) return at.first;
    if (position == PageLast) return at.last;
    for (int i = at.first; i <= at.last; ++i)
        if (bank.statements[quiz.list.entries[i]].displayRow == quiz.resumeRow) return i;
    return at.last;
}

}  // namespace

PageExit browsePage(QuizState& quiz, ExamJournal& journal, Language language, StatementBank& bank, HistoryKeeping& history, int page, PagePosition position, int hintCode) {
    PageCursor at;
    at.first = -1;
    for (int i = 0; i < quiz.list.count; ++i) {
        if (quiz.list.pages[i] != page) continue;
        if (at.first < 0) at.first = i;
        at.last = i;
    }
    if (at.first < 0) return PageExit::Cancelled;
    at.current = startEntry(quiz, bank, at, position);
    // An exam's page takes answers only as typed: a burst of keys at once is a paste.
    InputModeScope answering(&InputMode::answersPage, isExam(quiz));
    GivenAnswer given;
    for (;;) {
        Statement& statement = bank.statements[quiz.list.entries[at.current]];
        gotoXY(3, statement.displayRow);
        tellStatementPage(quiz, language, bank, page, at.first, at.current, statement, given);
        given = GivenAnswer{at.current, statement.answer};
        if (at.current == quiz.list.count - 1)
            showKeyHint(language, lastEntryHint(quiz));
        else
            showKeyHint(language, hintCode | (at.current == 0 ? hintFirstItem : 0));
        Move move = Stay;
        int key = readKey();
        int code = key == KeyExtended ? extendedKey(quiz, readKey(), move, statement)
                            : ordinaryKey(quiz, journal, language, bank, history, key, move, at, statement);
        if (statement.answer == given.mark || code == keyRedraw)
            given = GivenAnswer{};
        else
            given.mark = statement.answer;
        if (move == Forward) {
            if (at.current < at.last)
                ++at.current;
            else
                code = KeyPgDn;
        } else if (move == Back) {
            if (at.current > at.first)
                --at.current;
            else
                return PageExit::PreviousPageAtLast;
        }
        if (code == KeyEsc && !leaveConfirmed(quiz, language, bank)) continue;
        if (code == KeyF10 && !checkConfirmed(quiz, language, bank)) continue;
        if (const PageLeave leave = pageLeaveFor(code); leave.leaves) return leave.exit;
    }
}

PageExit showPage(QuizState& quiz, ExamJournal& journal, Language language, StatementBank& bank, HistoryKeeping& history, int page, PagePosition position, int hintCode) {
    for (;;) {
        drawPage(quiz, language, bank, page);
        const PageExit exit = browsePage(quiz, journal, language, bank, history, page, position, hintCode);
        if (exit != PageExit::Redraw) return exit;
        position = PageResume;
    }
}

void clearFullScreen() {
    setWindow(1, 1, screenColumns, screenRows);
    setColours(LightGrey, Black);
    setTextAttr(LightGrey);  // also when the attribute was last set directly
    clearWindow();
}

// One statement shown alone with its correct sign and its explanation, and the review of the
// statements not answered correctly.

int showAnswerCard(QuizState& quiz, Language language, StatementBank& bank, int hintCode, const Statement& statement) {
    int x = whereX();
    int y = whereY();
    quiz.resumeRow = y;
    showKeyHint(language, hintCode);
    clearWindow();

    Statement copy = statement;  // drawing must not touch the answer or the display row
    int below = drawStatement(1, copy, true);
    const char* explanation = statement.explanation;
    if (!explanation || explanation[0] == '\0')
        explanation = msg(statement.sign == '+' ? statementHolds : statementWrong, language);
    drawStatementText(below + 1, explanation, Cyan);

    ScreenRecord& record = beginScreen(ScreenAnswerCard);
    FocusStatement& focus = record.statement;
    focus.present = true;
    focus.text = flowedText(statement.text ? statement.text : "");
    focus.answer = statement.answer;
    focus.sign = statement.sign;
    addScreenLine(record, msg(statement.sign == '+' ? answerTrueWord : answerFalseWord, language));
    addScreenLine(record, flowedText(explanation));

    int result = 0;
    while (result == 0) {
        gotoXY(80, 23);
        switch (readKey()) {
            case KeyEnter: result = KeyEnter; break;
            case KeyEsc: case ' ': case KeyCtrlC: result = screenCancelled; break;
            case '#': showReferenceNumber(language, bank, copy); break;
            case '<': holdScreen(); break;
            default: beep(); break;
        }
    }
    showKeyHint(language, -1);
    gotoXY(x, y);
    return result;
}

void reviewWrongAnswers(QuizState& quiz, Language language, StatementBank& bank) {
    showKeyHint(language, HintNone);
    if (askYesNo(language, msg(reviewQuestion, language)) != YesNo::Yes) return;
    for (int i = 0; i < quiz.list.count; ++i) {
        const Statement& statement = bank.statements[quiz.list.entries[i]];
        if (statement.answer == statement.sign) continue;
        if (showAnswerCard(quiz, language, bank, HintNextCancel, statement) == screenCancelled) return;
    }
}
