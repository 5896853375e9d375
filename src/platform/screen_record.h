// SPDX-License-Identifier: MIT
// What the screen means, besides what it draws: the kind of screen and its parts (the statement
// in focus, the entries or answers to choose from, the typed text, the lines of text, the keys of
// the hint bar). The screens fill it where they have the data; at every wait for a key or a pause
// the edge is told of it when it changed (the terminal takes no notice, the scripted edge keeps
// it for tests, the web edge builds its reading view and spoken page from it). Texts are code
// page 437 bytes, like everything the screens draw.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/language.h"

enum ScreenKind : std::uint8_t {
    ScreenNone = 0,         // nothing said yet
    ScreenLanguageQuestion,
    ScreenTitle,
    ScreenLoad,             // the load screen while the bank loads
    ScreenMenu,
    ScreenPartChoice,
    ScreenStatementPage,
    ScreenAnswerCard,
    ScreenReferenceWindow,
    ScreenYesNo,            // a question answered by one key of a few (yes/no and the like)
    ScreenTextPrompt,
    ScreenResults,
    ScreenGuidePage,
    ScreenNotice,           // a message that goes by itself or on a key
    ScreenProgress,         // the learner's progress
    screenKindCount
};

// A key as the program gets it: an ordinary key is its code page 437 byte, an extended key is
// extendedKeyCode plus its extended code.
inline constexpr int extendedKeyCode = 0x100;
constexpr int extendedKey(int code) { return extendedKeyCode + code; }

// One thing to choose: the key that chooses it and what the screen calls it.
struct ScreenChoice {
    int key = 0;
    std::string text;
    bool operator==(const ScreenChoice&) const = default;
};

// The statement in focus on a statement page, an answer card or a reference window.
struct FocusStatement {
    bool present = false;
    int position = 0;       // 1-based place in the quiz
    int count = 0;          // statements in the quiz
    int number = -1;        // reference number when the screen shows it, else -1
    std::string text;       // its lines joined by one blank each
    char answer = '?';      // the answer mark: '+', '-', '?', '!' or 'X'
    char sign = 0;          // the correct answer, when the screen shows it ('+' or '-'), else 0
    bool operator==(const FocusStatement&) const = default;
};

inline constexpr int maxScreenChoices = 12;
inline constexpr int maxScreenLines = 40;
inline constexpr int maxHintKeys = 8;

struct ScreenRecord {
    ScreenKind kind = ScreenNone;
    int language = 0;            // 0 Finnish, 1 Swedish: the language of the texts below
    std::string heading;         // the screen's title or header
    std::string question;        // the question or prompt waiting for an answer
    FocusStatement statement;
    FocusStatement answered;     // a statement page: the statement the last key answered
    std::array<ScreenChoice, maxScreenChoices> choices{};  // menu entries, answers, parts
    int choiceCount = 0;
    std::string typed;           // a text prompt's typed text
    std::array<std::string, maxScreenLines> lines{};       // results, a card, a guide page, a notice
    int lineCount = 0;
    std::array<ScreenChoice, maxHintKeys> hintKeys{};      // the keys of the hint bar
    int hintKeyCount = 0;
    bool operator==(const ScreenRecord&) const = default;
};

// What was written at the cursor since the program last waited for a key, as lines: the messages
// a screen already told shows before the next wait (a file saved, a file refused, whose exam is
// resumed). Text that goes on the row of the last prompt (the echo of a key or of a typed line)
// and the hint bar are not among them.
struct WrittenText {
    std::array<std::string, maxScreenLines> lines{};
    int lineCount = 0;
    std::string pending;       // the line being written
    bool continuing = false;   // the pending line goes on the row the last wait left
    int barDepth = 0;          // the hint bar is being drawn
    bool clearedSinceBegin = false;  // the screen the record describes has been cleared away
};

// The record of the screen now shown, and whether the edge has been told of it as it is.
struct ScreenRecordState {
    ScreenRecord record;
    bool told = false;        // the edge has seen this screen (a new prompt starts a new one)
    bool changed = false;     // something changed since the edge was told
    ScreenRecord lastTold;    // what the edge was last told
    WrittenText written;
    // The language the screen speaks, told by whoever settles or switches it: each new screen's
    // record carries it, and the edges show it (the page's language, the terminal's last note).
    Language language = LanguageUnsettled;
};

extern ScreenRecordState g_screenRecordState;

// A new screen of this kind: the parts of the one before are gone; the hint keys stay, as the
// bar does, unless the new screen is drawn over it (the language question, the title, the menu).
ScreenRecord& beginScreen(ScreenKind kind);
// The screen speaks this language from now on.
void tellScreenLanguage(Language language);
// The language the screen was last told to speak (unsettled before start-up has asked).
Language screenLanguage();
// The record to add parts to (marks it changed).
ScreenRecord& screenRecord();
// Whether the edge has seen the current record: a prompt then begins a screen of its own.
bool screenTold();

void addScreenChoice(ScreenRecord& record, int key, std::string_view text);
void addScreenLine(ScreenRecord& record, std::string_view text);
// Lines of a text broken at CR or LF, blank lines dropped, trailing blanks cut.
void addScreenLines(ScreenRecord& record, std::string_view text);
// A text of several lines (CR LF) as one flowing text: its lines joined by one blank each.
std::string flowedText(std::string_view text);
void setHintKeys(const std::array<ScreenChoice, maxHintKeys>& keys, int count);

// Tells the edge when the record changed since it was last told (the waits call it).
void tellScreen();

const char* screenKindName(ScreenKind kind);

// The console tells what it writes: a byte at the cursor, the cursor moved elsewhere, the window
// cleared, a wait for a key begun (what was written before it has been seen).
void noteWrittenByte(char c);
void noteCursorMoved();
void noteWindowCleared(bool wholeScreen);
void noteKeyWait();

// While it lives, what is written is the hint bar's, not a message.
struct HintBarWriting {
    HintBarWriting() { ++g_screenRecordState.written.barDepth; }
    ~HintBarWriting() { --g_screenRecordState.written.barDepth; }
    HintBarWriting(const HintBarWriting&) = delete;
    HintBarWriting& operator=(const HintBarWriting&) = delete;
};

// A wait that follows messages: when the screen they were written on has been told already, the
// lines written since the last wait begin a screen of this kind of their own (true), so the
// messages stand in the record of the wait that follows them; so do they when the screen begun
// since then has been cleared away, or when no screen has said anything yet. A screen begun since
// then and still shown has told its own parts (false).
// A text prompt's own row (written just before it) is its question, not a message.
bool tellWrittenLines(ScreenKind kind, bool pendingIsPrompt = false);
