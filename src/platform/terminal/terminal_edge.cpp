// SPDX-License-Identifier: MIT
// The terminal edge on ncursesw: draws the in-memory screen on the terminal (centred in a larger
// one), reads the terminal's bytes itself and turns them into the program's key codes through the
// key map, and always gives the terminal back (normal end, exit, signals, crashes, a terminal
// that went away). Its parts: terminal_signals (handlers), terminal_input (bytes and keys),
// terminal_display (colours, cells, size); this file joins them into the console's edge.
#include "platform/terminal/terminal_edge.h"

#include <langinfo.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/constant_init.h"
#include "platform/exit_status.h"
#include "platform/key_sequences.h"
#include "platform/keys.h"
#include "platform/locale_note.h"
#include "platform/screen_record.h"
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_signals.h"

#include <curses.h>
#include <term.h>  // after our headers: its capability macros would clash with their names

namespace {

// Exit statuses of the terminal edge itself.
constexpr int statusCannotUseTerminal = exitCannotUseTerminal;
constexpr int statusTerminalGone = exitTerminalGone;

// The terminal's modes the program sets at start and gives back at the end: every mouse report
// off, X10 (9) and its UTF-8 coordinates (1005) too (a program before us may have left one on:
// a click would be read as keys), and bracketed paste on, so that pasted text can be told from
// typing.
constexpr const char* startModes =
    "\x1b[?9l\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1005l\x1b[?1006l\x1b[?1015l\x1b[?2004h";
constexpr const char* endModes = "\x1b[?2004l";

struct TerminalState {
    bool active = false;
    bool alternateScreen = false;  // the terminal keeps the shell's screen apart from ours
    TerminalDisplay display;
    TerminalInput input;
    std::chrono::steady_clock::time_point lastPollFlush{};
    // The user's locale when it is not UTF-8: the screen is drawn in UTF-8 all the same, and the
    // end of the run says so once.
    bool localeNoteDue = false;
    UserLocale locale;
};

// Constant-initialised: the program starts with it made (main uses the edge once), with no
// copy of its screen at start.
KMODULI_CONSTINIT TerminalState g_terminal;

// The capability's string, or nullptr when the description has none (each look is a search of
// the names, so a caller that needs the string asks once).
const char* describedString(const char* capability) {
    const char* value = tigetstr(capability);
    return value && value != reinterpret_cast<char*>(-1) && *value ? value : nullptr;
}

bool haveString(const char* capability) { return describedString(capability) != nullptr; }

void restoreTerminal() {
    if (!g_terminal.active) return;
    g_terminal.active = false;
    armSignalRestore(false);
    endwin();
    putp(endModes);
    if (const char* keypadOff = describedString("rmkx")) putp(keypadOff);
    // Without an alternate screen the shell's prompt would come back under our last screen.
    if (!g_terminal.alternateScreen)
        if (const char* clear = describedString("clear")) putp(clear);
    std::fflush(stdout);
    restoreEarlierSignals();
    if (g_terminal.localeNoteDue) {
        g_terminal.localeNoteDue = false;
        std::fputs(localeNoteText(screenLanguage(), g_terminal.locale).c_str(), stderr);
        std::fflush(stderr);
    }
}

// Appends a capability's bytes without its padding requests (they are no bytes to send).
void appendSequence(std::string& into, const char* capability) {
    char* value = tigetstr(capability);
    if (!value || value == reinterpret_cast<char*>(-1)) return;
    for (const char* c = value; *c; ++c) {
        if (c[0] == '$' && c[1] == '<') {
            while (*c && *c != '>') ++c;
            if (!*c) break;
            continue;
        }
        into += *c;
    }
}

// What a signal handler writes to give the terminal back without ncurses: the end modes and the
// terminal's own sequences that reset attributes, show the cursor, leave keypad mode and the
// alternate screen.
void prepareSignalRestore() {
    std::string sequences = endModes;
    for (const char* capability : {"sgr0", "cnorm", "rmkx", "rmcup"}) appendSequence(sequences, capability);
    if (!g_terminal.alternateScreen) appendSequence(sequences, "clear");
    setSignalRestore(sequences.data(), sequences.size());
}

void edgeEnd(int status);

[[noreturn]] void endForTerminal(int status) {
    edgeEnd(status);
    std::abort();
}

void discardOrEnd() {
    if (!discardTypedBytes(g_terminal.input)) endForTerminal(statusTerminalGone);
}

// Draws the screen; keys typed while the size notice stood are never played back.
FlushOutcome flush() {
    if (!g_terminal.active) return FlushOutcome::drawn;
    const FlushOutcome outcome = flushScreen(g_terminal.display);
    if (outcome == FlushOutcome::noticeEnded) discardOrEnd();
    return outcome;
}

// A changed terminal size: draw everything again for the new size.
void checkResize() {
    if (!takeResizeRequest()) return;
    if (applyNewSize(g_terminal.display) == FlushOutcome::noticeEnded) discardOrEnd();
}

ReadOutcome readOrEnd(int timeoutMs) {
    const ReadOutcome outcome = readTerminal(g_terminal.input, timeoutMs);
    if (outcome == ReadOutcome::terminalGone) endForTerminal(statusTerminalGone);
    return outcome;
}

// While the size notice stands the keys are read and thrown away, except Esc and Ctrl-C, which
// end the program (the notice's text goes to standard error after the terminal is given back).
// While a quiz runs they only beep: a window shrunk by accident must not cost the answers.
void serveSizeNotice(int timeoutMs) {
    TerminalInput& in = g_terminal.input;
    dropUnreadKey(in.pending);
    const int wait = in.count > 0 ? (timeoutMs < 0 ? escapeDelayLeft(in) : std::min(timeoutMs, escapeDelayLeft(in)))
                                  : timeoutMs;
    readOrEnd(wait);
    for (;;) {
        DecodedKey key = takeDecodedKey(in);
        if (key.kind == KeyBytes::incomplete) return;
        if (key.kind != KeyBytes::key || key.codeCount != 1) continue;
        if (key.codes[0] != KeyEsc && key.codes[0] != KeyCtrlC) continue;
        if (g_console.input.quizRunning) {
            beep();
            continue;
        }
        // The size texts stay on the terminal, each line with the program's name before it.
        std::string notice;
        for (std::size_t language = 0; language < noticeLanguageCount; ++language) notice += sizeText(language) + "\r\n";
        g_endState.report = fatalReport(notice);
        endForTerminal(statusCannotUseTerminal);
    }
}

// ----- the edge -----

// Blocks on the terminal and the wake-up pipe: no wake-up until a key, a size change or the
// end of the terminal (or the rest of a split escape sequence being late).
int edgeReadKey() {
    for (;;) {
        checkResize();
        if (flush() == FlushOutcome::sizeNotice) {
            serveSizeNotice(-1);
            continue;
        }
        if (keyPending(g_terminal.input.pending)) return takePendingCode(g_terminal.input.pending);
        if (g_terminal.input.count == 0) {
            // Nothing typed ahead: a burst of keys is over, and so is a paste that lost its end.
            g_terminal.input.burstBeeped = false;
            endSilentPaste(g_terminal.input);
        } else {
            // Keys that came together are decoded from what is held: only an unfinished
            // sequence (a lone Esc among them) waits for the rest of the escape delay.
            decodeInput(g_terminal.input);
            if (keyPending(g_terminal.input.pending)) continue;
        }
        readOrEnd(keyWaitTimeout(g_terminal.input));
        decodeInput(g_terminal.input);
    }
}

bool edgeKeyWaiting() {
    checkResize();
    // Polling loops (the load screen) show their progress, a few times a second at most.
    auto now = std::chrono::steady_clock::now();
    if (now - g_terminal.lastPollFlush >= std::chrono::milliseconds(50)) {
        g_terminal.lastPollFlush = now;
        flush();
    }
    if (screenDoesNotFit()) {
        flush();
        serveSizeNotice(0);
        return false;
    }
    if (keyPending(g_terminal.input.pending)) return true;
    readOrEnd(0);
    decodeInput(g_terminal.input);
    return keyPending(g_terminal.input.pending);
}

// Sleeps, waking at once for a size change (drawn then) and serving the size notice meanwhile.
void sleepMs(int ms) {
    using namespace std::chrono;
    const auto until = steady_clock::now() + milliseconds(ms);
    for (;;) {
        checkResize();
        auto left = duration_cast<milliseconds>(until - steady_clock::now()).count();
        if (left <= 0) return;
        const int step = static_cast<int>(std::min<long long>(left, 50));
        if (screenDoesNotFit()) {
            flush();
            serveSizeNotice(step);
        } else {
            napms(step);
        }
    }
}

void edgePause(int ms) {
    flush();
    sleepMs(ms);
}

// Blocks on the terminal and the wake-up pipe until a key comes or the time is up: no wake-up in
// between but a size change (drawn then) or the rest of a split sequence.
void edgePauseUntilKey(int ms) {
    using namespace std::chrono;
    TerminalInput& in = g_terminal.input;
    const auto until = steady_clock::now() + milliseconds(ms);
    for (;;) {
        checkResize();
        const auto left = duration_cast<milliseconds>(until - steady_clock::now()).count();
        const int wait = static_cast<int>(std::max<long long>(left, 0));
        if (flush() == FlushOutcome::sizeNotice) {
            if (wait == 0) return;
            serveSizeNotice(wait);
            continue;
        }
        if (in.count > 0) decodeInput(in);
        if (keyPending(in.pending) || wait == 0) return;
        readOrEnd(in.count > 0 ? std::min(wait, escapeDelayLeft(in)) : wait);
        decodeInput(in);
    }
}

// Keys typed before a question could be seen, and in the moment after (type-ahead behind the key
// that asked it), are read and thrown away; the screen is drawn after, with the question.
void edgeDropKeysFor(int ms) {
    using namespace std::chrono;
    const auto until = steady_clock::now() + milliseconds(ms);
    discardOrEnd();
    for (;;) {
        const auto left = duration_cast<milliseconds>(until - steady_clock::now()).count();
        if (left <= 0) return;
        // A size change draws the question at once (the key wait takes the change).
        if (waitForTerminal(static_cast<int>(left)) != ReadOutcome::bytes) return;
        discardOrEnd();
    }
}

// Keys refused in a burst (a paste without brackets, a held key) beep once for the burst and
// never wait the tone's length each: the next key is read at once.
void edgeTone(int hz, int ms) {
    flush();
    if (bytesWaiting(g_terminal.input)) {
        if (hz > 0 && !g_terminal.input.burstBeeped) beep();
        g_terminal.input.burstBeeped = true;
        return;
    }
    if (g_terminal.input.burstBeeped) {  // the last key of the burst
        g_terminal.input.burstBeeped = false;
        return;
    }
    if (hz > 0) beep();
    sleepMs(ms);
}

void edgeEnd(int status) {
    restoreTerminal();
    if (!g_endState.report.empty()) {
        std::fputs(g_endState.report.c_str(), stderr);
        std::fflush(stderr);
    }
    std::exit(status);
}

// The key sequences of the terminal's own description join the key map.
void takeDescribedKeys() {
    clearDescribedKeys();
    for (int k = 0; k < keyCapabilityCount; ++k) {
        const KeyCapability& cap = keyCapabilities[k];
        if (const char* value = describedString(cap.name)) addDescribedKey(value, cap.code, cap.extended);
    }
}

// The program needs to address the cursor and to show the key-hint bar (colours or reverse
// video); a terminal description without them (dumb, vt52) is refused. Asked of the description
// the screen has read (it is read once): nothing has been sent to the terminal yet.
bool terminalDescriptionUsable() {
    return haveString("cup") && tigetflag("hc") <= 0 && tigetflag("gn") <= 0 &&
           (tigetnum("colors") >= 8 || haveString("rev") || haveString("smso"));
}

bool utf8Codeset() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

}  // namespace

bool useTerminalEdge() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "kmoduli: standard input and output must be a terminal\n");
        return false;
    }
    // Only the categories the program uses are taken from the user's locale: the characters
    // (the terminal's wide characters, its codeset) and the messages (the system's error texts).
    // Every other category stays "C", numbers among them (always with a full stop in texts and
    // files); loading the rest of a locale would cost more at start than drawing the first screen.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    const bool localeNoteDue = !utf8Codeset();
    UserLocale locale;
    if (localeNoteDue) {
        const char* name = std::setlocale(LC_CTYPE, nullptr);
        const char* codeset = nl_langinfo(CODESET);
        locale = UserLocale{name ? name : "", codeset ? codeset : ""};
        std::setlocale(LC_CTYPE, "C.UTF-8");
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    }

    const char* termName = std::getenv("TERM");
    keepTtySettingsForSignals();
    if (!installTerminalSignals()) {
        std::fprintf(stderr, "kmoduli: cannot use the terminal (TERM=%s)\n", termName ? termName : "");
        return false;
    }
    SCREEN* screen = newterm(nullptr, stdout, stdin);  // an unknown TERM gives none
    if (screen) set_term(screen);
    if (!screen || !terminalDescriptionUsable()) {
        if (screen) delscreen(screen);  // sent nothing yet: no endwin, which would
        restoreEarlierSignals();
        std::fprintf(stderr, "kmoduli: cannot use the terminal (TERM=%s)\n", termName ? termName : "");
        return false;
    }
    g_terminal.localeNoteDue = localeNoteDue;
    g_terminal.locale = locale;
    g_terminal.alternateScreen = haveString("smcup");
    g_terminal.input.escapeDelayMs = escapeDelayFromEnvironment();
    prepareSignalRestore();
    takeDescribedKeys();
    g_terminal.active = true;
    armSignalRestore(true);
    std::atexit(restoreTerminal);

    // The keypad goes to its normal mode and the mouse reports off, whatever a program before
    // us left on: on PuTTY and the Linux console an application keypad's * sends F3.
    if (const char* keypadOff = describedString("rmkx")) putp(keypadOff);
    putp(startModes);
    std::fflush(stdout);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    typeahead(-1);          // the edge reads the terminal itself; ncurses must not look
    // The keypad is left in its numeric mode (no keypad-transmit): the key map knows the cursor
    // keys of both modes, while in application mode a PuTTY keypad's top row sends the F1-F4 of
    // other terminals, and its * would cancel a quiz as F3.
    curs_set(1);
    setUpColours(g_terminal.display);
    // A new screen's window is blank already, and its first refresh clears the terminal: an
    // erase here would only mark every line for that refresh to compare once more.
    g_terminal.display.erased = true;

    g_consoleEdge = ConsoleEdge{edgeReadKey, edgeKeyWaiting, edgePause, edgeTone, edgeEnd,
                              edgePauseUntilKey, nullptr, edgeDropKeysFor};
    return true;
}
