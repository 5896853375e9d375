// SPDX-License-Identifier: MIT
// The terminal edge on ncursesw: draws the in-memory screen on the terminal (centred in a larger
// one), reads the terminal's bytes itself and turns them into the program's key codes through the
// key map, and always gives the terminal back (normal end, exit, signals, crashes, a terminal
// that went away).
#include "platform/terminal_edge.h"

#include <langinfo.h>
#include <poll.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/atomic_file.h"
#include "platform/console.h"
#include "platform/key_sequences.h"
#include "platform/keys.h"
#include "text/cp437.h"
#include "text/terminal_texts.h"

#include <curses.h>
#include <term.h>  // after our headers: its capability macros would clash with their names

namespace {

enum class ColourMode { none, eight, sixteen };

// Exit statuses of the terminal edge itself.
constexpr int statusCannotUseTerminal = 4;
constexpr int statusTerminalGone = 5;

// A lone Esc whose sequence comes late (a slow link) opens a question in an exam; the rest of the
// sequence arriving this soon after it is dropped whole, not read as answers to that question.
constexpr int lateSequenceMs = 1000;

// A bracketed paste whose end marker never comes (the link broke) ends after this much silence.
constexpr int pasteSilenceMs = 1000;

// The terminal's modes the program sets at start and gives back at the end: every mouse report
// off (a program before us may have left one on: a click would be read as keys), and bracketed
// paste on, so that pasted text can be told from typing.
constexpr const char* startModes = "\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1006l\x1b[?1015l\x1b[?2004h";
constexpr const char* endModes = "\x1b[?2004l";

// How long the rest of an escape sequence may take to arrive (a slow link splits them) before a
// lone Esc counts as the Esc key; the ESCDELAY environment variable sets it in ms.
constexpr int defaultEscapeDelayMs = 120;

// Keys decoded and not yet read: an ordinary key is one code, an extended key two (0, its code).
struct PendingKey {
    std::array<int, 2> codes{};
    int count = 0;
    int next = 0;
};

// Bytes read from the terminal that do not make a whole key yet.
struct InputBytes {
    std::array<unsigned char, 64> bytes{};
    int count = 0;
    std::chrono::steady_clock::time_point lastArrival{};
    bool inPaste = false;       // between the markers of a bracketed paste
    bool lateSequence = false;  // a lone Esc was just taken: its sequence may still come
    std::chrono::steady_clock::time_point loneEscAt{};
};

struct TerminalState {
    bool active = false;
    ColourMode colours = ColourMode::none;
    std::array<std::array<Cell, screenColumns>, screenRows> shown{};  // what the terminal shows
    bool shownValid = false;    // false: redraw every cell at the next flush
    bool tooSmallShown = false; // the size notice is on the terminal instead of the screen
    int originRow = 0;          // where the 80x25 screen stands in a larger terminal
    int originColumn = 0;
    bool alternateScreen = false;  // the terminal keeps the shell's screen apart from ours
    int escapeDelayMs = defaultEscapeDelayMs;
    PendingKey pending;
    InputBytes input;
    std::chrono::steady_clock::time_point lastPollFlush{};
    bool burstBeeped = false;  // a beep sounded for keys typed ahead: the rest of them are silent
};

TerminalState g_terminal;
volatile std::sig_atomic_t resizePending = 0;

// DOS colour numbers 0-7 as curses colours.
constexpr std::array<short, 8> cursesColour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

bool haveString(const char* capability) {
    const char* value = tigetstr(capability);
    return value && value != reinterpret_cast<char*>(-1) && *value;
}

void restoreTerminal() {
    if (!g_terminal.active) return;
    g_terminal.active = false;
    endwin();
    putp(endModes);
    if (haveString("rmkx")) putp(tigetstr("rmkx"));
    // Without an alternate screen the shell's prompt would come back under our last screen.
    if (!g_terminal.alternateScreen && haveString("clear")) putp(tigetstr("clear"));
    std::fflush(stdout);
}

// ----- signals -----

// What a signal handler needs to give the terminal back without calling ncurses (which is not
// safe inside a handler): the tty settings from before the start, and the terminal's own
// sequences that reset attributes, show the cursor, leave keypad mode and the alternate screen.
struct SignalRestore {
    termios original{};
    bool haveOriginal = false;
    char sequences[256] = {};
    std::size_t length = 0;
};
SignalRestore g_signalRestore;

void appendSequence(const char* capability) {
    char* value = tigetstr(capability);
    if (!value || value == reinterpret_cast<char*>(-1)) return;
    for (const char* c = value; *c; ++c) {
        if (c[0] == '$' && c[1] == '<') {  // a padding request, not bytes to send
            while (*c && *c != '>') ++c;
            if (!*c) break;
            continue;
        }
        if (g_signalRestore.length + 1 >= sizeof g_signalRestore.sequences) return;
        g_signalRestore.sequences[g_signalRestore.length++] = *c;
    }
}

void prepareSignalRestore() {
    for (const char* c = endModes; *c && g_signalRestore.length + 1 < sizeof g_signalRestore.sequences; ++c)
        g_signalRestore.sequences[g_signalRestore.length++] = *c;
    for (const char* capability : {"sgr0", "cnorm", "rmkx", "rmcup"}) appendSequence(capability);
    if (!g_terminal.alternateScreen) appendSequence("clear");
}

// Async-signal-safe: only write and tcsetattr.
void restoreTerminalFromSignal() {
    if (!g_terminal.active) return;
    g_terminal.active = false;
    if (g_signalRestore.length > 0) {
        ssize_t written = ::write(STDOUT_FILENO, g_signalRestore.sequences, g_signalRestore.length);
        (void)written;
    }
    if (g_signalRestore.haveOriginal) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_signalRestore.original);
}

void onResize(int) { resizePending = 1; }

// Ends for a signal: a hangup is a terminal that went away, like an end of input. A document
// being written (an answer file at F10) is finished first: the signal waits those milliseconds.
void endForSignal(int sig) {
    restoreTerminalFromSignal();
    discardTemporaryFromSignal();
    _exit(sig == SIGHUP ? statusTerminalGone : 128 + sig);
}

void onTerminate(int sig) {
    if (deferSignalWhileWriting(sig)) return;
    endForSignal(sig);
}

// The handler is reset to the default on entry, so raising again ends the program as the crash
// would have (core dump included) after the terminal is usable again.
void onCrash(int sig) {
    restoreTerminalFromSignal();
    std::raise(sig);
}

void installSignals() {
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = onResize;
    sigaction(SIGWINCH, &sa, nullptr);  // installed before ncurses starts, so ncurses keeps out

    sa.sa_handler = onTerminate;
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaction(sig, &sa, nullptr);
    setDeferredSignalHandler(endForSignal);

    sa.sa_handler = onCrash;
    sa.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) sigaction(sig, &sa, nullptr);
}

// ----- colours -----

void setUpColours() {
    g_terminal.colours = ColourMode::none;
    if (!has_colors() || start_color() == ERR) return;
    // Pair 0 becomes light grey on black, the program's normal text.
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    const bool sixteen = COLORS >= 16 && COLOR_PAIRS >= 256;
    if (!sixteen && (COLORS < 8 || COLOR_PAIRS < 64)) return;
    g_terminal.colours = sixteen ? ColourMode::sixteen : ColourMode::eight;
    const int n = sixteen ? 16 : 8;
    for (int bg = 0; bg < n; ++bg)
        for (int fg = 0; fg < n; ++fg) {
            int k = bg * n + fg;
            if (k == 7) continue;  // light grey on black is pair 0
            int pair = k == 0 ? 7 : k;
            short f = static_cast<short>(cursesColour[fg & 7] + (fg & 8));
            short b = static_cast<short>(cursesColour[bg & 7] + (bg & 8));
            init_pair(static_cast<short>(pair), f, b);
        }
}

// The curses attributes and colour pair for a DOS attribute byte.
void cursesLook(std::uint8_t dosAttr, attr_t& attrs, short& pair) {
    const int fg = dosAttr & 0x0F;
    const int bg = (dosAttr >> 4) & 0x0F;
    attrs = A_NORMAL;
    pair = 0;
    switch (g_terminal.colours) {
        case ColourMode::sixteen: {
            int k = bg * 16 + fg;
            pair = static_cast<short>(k == 7 ? 0 : k == 0 ? 7 : k);
            break;
        }
        case ColourMode::eight: {
            int k = (bg & 7) * 8 + (fg & 7);
            pair = static_cast<short>(k == 7 ? 0 : k == 0 ? 7 : k);
            if (fg & 8) attrs |= A_BOLD;
            break;
        }
        case ColourMode::none:
            if (fg & 8) attrs |= A_BOLD;
            if (bg != 0) attrs |= A_REVERSE;
            break;
    }
}

// ----- showing the screen -----

bool screenDoesNotFit() { return COLS < screenColumns || LINES < screenRows; }

void drawCell(int row, int col, Cell cell) {
    wchar_t text[2] = {static_cast<wchar_t>(cp437Glyphs[cell.ch]), L'\0'};
    attr_t attrs;
    short pair;
    cursesLook(cell.attr, attrs, pair);
    cchar_t cc;
    setcchar(&cc, text, attrs, pair, nullptr);
    // The bottom-right cell cannot advance the cursor; curses reports that, but the cell is drawn.
    mvadd_wch(g_terminal.originRow + row, g_terminal.originColumn + col, &cc);
}

// Writes a code page 437 text from the given row, wrapped at blanks to the terminal's width;
// returns the row after it.
int putWrapped(int row, const std::string& text) {
    const std::size_t width = static_cast<std::size_t>(std::max(COLS, 1));
    std::size_t start = 0;
    while (start < text.size() && row < LINES) {
        std::size_t end = std::min(text.size(), start + width);
        if (end < text.size()) {
            std::size_t blank = text.rfind(' ', end);
            if (blank != std::string::npos && blank > start) end = blank;
        }
        mvaddstr(row++, 0, cp437ToUtf8(std::string_view(text).substr(start, end - start)).c_str());
        start = end;
        while (start < text.size() && text[start] == ' ') ++start;
    }
    return row;
}

// The notice's size text in Finnish (0), Swedish (1) or English (2), for the terminal's size now.
std::string sizeText(int language) {
    char line[200];
    const char* size = language == 0   ? terminalTooSmall.fi
                       : language == 1 ? terminalTooSmall.sv
                                       : terminalTooSmallEnglish;
    std::snprintf(line, sizeof line, size, COLS, LINES);
    return line;
}

// The notice's paragraphs: each language's size text followed by its way out.
// While a quiz runs the notice offers no way out: its answers are not thrown away by one key.
std::string sizeNoticeParagraph(int language) {
    const bool quiz = g_console.input.quizRunning;
    const MessagePair& pair = quiz ? terminalTooSmallQuizGoesOn : terminalTooSmallWayOut;
    const char* wayOut = language == 0   ? pair.fi
                         : language == 1 ? pair.sv
                         : quiz          ? terminalTooSmallQuizGoesOnEnglish
                                         : terminalTooSmallWayOutEnglish;
    return sizeText(language) + ". " + wayOut;
}

void showSizeNotice() {
    attrset(A_NORMAL);
    erase();
    int row = 0;
    for (int language = 0; language < 3; ++language)
        row = putWrapped(row, sizeNoticeParagraph(language)) + 1;
    curs_set(0);
    refresh();
    g_terminal.tooSmallShown = true;
    g_terminal.shownValid = false;
}

void discardTypedBytes();
bool bytesWaiting();

// Draws the cells that changed since the last flush and puts the cursor where the console has it.
void flushScreen() {
    if (!g_terminal.active) return;
    if (screenDoesNotFit()) {
        if (!g_terminal.tooSmallShown) showSizeNotice();
        return;
    }
    if (g_terminal.tooSmallShown) {
        g_terminal.tooSmallShown = false;
        curs_set(1);
        attrset(A_NORMAL);
        erase();
        discardTypedBytes();  // keys typed while the notice stood are never played back
    }
    const int originRow = (LINES - screenRows) / 2;
    const int originColumn = (COLS - screenColumns) / 2;
    if (originRow != g_terminal.originRow || originColumn != g_terminal.originColumn) {
        g_terminal.originRow = originRow;
        g_terminal.originColumn = originColumn;
        g_terminal.shownValid = false;
        attrset(A_NORMAL);
        erase();  // the rest of a larger terminal is black
    }
    for (int row = 0; row < screenRows; ++row)
        for (int col = 0; col < screenColumns; ++col) {
            const Cell cell = g_console.cells[row][col];
            if (g_terminal.shownValid && g_terminal.shown[row][col] == cell) continue;
            drawCell(row, col, cell);
            g_terminal.shown[row][col] = cell;
        }
    g_terminal.shownValid = true;
    int col = std::clamp(g_console.cursorColumn, 1, screenColumns) - 1;
    int row = std::clamp(g_console.cursorRow, 1, screenRows) - 1;
    move(g_terminal.originRow + row, g_terminal.originColumn + col);
    refresh();
}

// Draws everything again, e.g. after the terminal's size changed.
void redrawAll() {
    g_terminal.shownValid = false;
    if (screenDoesNotFit()) g_terminal.tooSmallShown = false;  // the notice again, for the new size
    clearok(curscr, TRUE);
    attrset(A_NORMAL);
    erase();
    flushScreen();
}

// A changed terminal size (SIGWINCH): take the new size and draw everything again. resize_term,
// unlike resizeterm, queues no KEY_RESIZE, so one change is one redraw.
void checkResize() {
    if (!resizePending) return;
    resizePending = 0;
    struct winsize ws {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
        resize_term(ws.ws_row, ws.ws_col);
    redrawAll();
}

// ----- keys -----

void edgeEnd(int status);

[[noreturn]] void endForTerminal(int status) {
    edgeEnd(status);
    std::abort();
}

// Reads what the terminal has sent, waiting at most timeoutMs for the first byte. End of input or
// a read error means the terminal went away (a closed window, a program left behind after its
// session ended): the program ends instead of reading nothing for ever.
void readTerminal(int timeoutMs) {
    InputBytes& in = g_terminal.input;
    const int room = static_cast<int>(in.bytes.size()) - in.count;
    if (room <= 0) return;
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&fd, 1, std::max(timeoutMs, 0));
    if (ready < 0) {
        if (errno == EINTR || errno == EAGAIN) return;  // a resize, say
        endForTerminal(statusTerminalGone);
    }
    if (ready == 0) return;
    if (fd.revents & POLLNVAL) endForTerminal(statusTerminalGone);
    const ssize_t got = ::read(STDIN_FILENO, in.bytes.data() + in.count, static_cast<std::size_t>(room));
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (got <= 0) endForTerminal(statusTerminalGone);
    in.count += static_cast<int>(got);
    in.lastArrival = std::chrono::steady_clock::now();
}

// Milliseconds left of the escape delay since the last byte came.
int escapeDelayLeft() {
    using namespace std::chrono;
    const auto waited = duration_cast<milliseconds>(steady_clock::now() - g_terminal.input.lastArrival);
    return std::max(0, g_terminal.escapeDelayMs - static_cast<int>(waited.count()));
}

void takeBytes(int length) {
    InputBytes& in = g_terminal.input;
    length = std::clamp(length, 1, in.count);
    std::memmove(in.bytes.data(), in.bytes.data() + length, static_cast<std::size_t>(in.count - length));
    in.count -= length;
}

// The rest of a sequence whose Esc came alone and was taken as the Esc key: the bytes that make
// a whole sequence with that Esc, or incomplete while they may, or nothing (length 0).
DecodedKey lateRestOfSequence(bool atEnd) {
    InputBytes& in = g_terminal.input;
    using namespace std::chrono;
    if (!in.lateSequence) return DecodedKey{KeyBytes::swallowed, 0, {}, 0};
    const bool soon = steady_clock::now() - in.loneEscAt < milliseconds(lateSequenceMs);
    if (!soon || (in.bytes[0] != '[' && in.bytes[0] != 'O')) {
        in.lateSequence = false;
        return DecodedKey{KeyBytes::swallowed, 0, {}, 0};
    }
    std::array<unsigned char, sizeof in.bytes + 1> joined{};
    joined[0] = 0x1B;
    std::memcpy(joined.data() + 1, in.bytes.data(), static_cast<std::size_t>(in.count));
    const DecodedKey whole = decodeKeyBytes(joined.data(), in.count + 1, atEnd);
    if (whole.kind == KeyBytes::incomplete) return whole;
    in.lateSequence = false;
    if (whole.length <= 2) return DecodedKey{KeyBytes::swallowed, 0, {}, 0};  // Alt+[, not a sequence
    return DecodedKey{KeyBytes::dropped, whole.length - 1, {}, 0};
}

// The next key from the bytes read so far, taken out of them. Incomplete: the rest may come.
DecodedKey takeDecodedKey() {
    InputBytes& in = g_terminal.input;
    if (in.count == 0) return DecodedKey{};
    // A full buffer that still makes no key is no key of ours: it is decided now.
    const bool atEnd = escapeDelayLeft() == 0 || in.count == static_cast<int>(in.bytes.size());
    const DecodedKey late = lateRestOfSequence(atEnd);
    if (late.kind == KeyBytes::incomplete) return late;
    if (late.length > 0) {
        takeBytes(late.length);
        return late;
    }
    DecodedKey key = decodeKeyBytes(in.bytes.data(), in.count, atEnd);
    if (key.kind == KeyBytes::incomplete) return key;
    if (key.kind == KeyBytes::key && key.codeCount == 1 && key.codes[0] == KeyEsc && in.count == 1) {
        in.lateSequence = true;  // the escape delay ran out on this Esc
        in.loneEscAt = std::chrono::steady_clock::now();
    }
    takeBytes(key.length);
    return key;
}

// A pasted key is typed only where a text is typed, and only as a character: its line ends and
// control keys are not keys pressed.
bool pastedKeyTyped(const DecodedKey& key) {
    return g_console.input.textEntry && key.kind == KeyBytes::key && key.codeCount == 1 &&
           key.codes[0] >= 0x20 && key.codes[0] != 0x7F;
}

// Decodes the bytes read so far until a key is pending or more bytes are needed.
void decodeInput() {
    while (g_terminal.pending.count == 0 && g_terminal.input.count > 0) {
        DecodedKey key = takeDecodedKey();
        if (key.kind == KeyBytes::incomplete) return;
        if (key.kind == KeyBytes::pasteStart) {
            g_terminal.input.inPaste = true;
            // Pasted text is no answer: outside a text it is dropped whole, with one beep.
            if (!g_console.input.textEntry) beep();
            continue;
        }
        if (key.kind == KeyBytes::pasteEnd) {
            g_terminal.input.inPaste = false;
            continue;
        }
        if (g_terminal.input.inPaste) {
            if (pastedKeyTyped(key))
                g_terminal.pending = PendingKey{{key.codes[0], 0}, 1, 0};
            continue;
        }
        if (key.kind == KeyBytes::swallowed && !g_terminal.burstBeeped) {
            beep();  // the terminal bell
            if (bytesWaiting()) g_terminal.burstBeeped = true;
        }
        if (key.kind != KeyBytes::key) continue;
        g_terminal.pending = PendingKey{{key.codes[0], key.codes[1]}, key.codeCount, 0};
    }
}

int takePending() {
    int code = g_terminal.pending.codes[g_terminal.pending.next++];
    if (g_terminal.pending.next >= g_terminal.pending.count) g_terminal.pending = PendingKey{};
    return code;
}

// Whether keys typed ahead are there to read now (a burst: a paste, a held key).
bool bytesWaiting() {
    if (g_terminal.input.count > 0 || g_terminal.pending.count > 0) return true;
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    return ::poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN);
}

// Everything typed before now is thrown away (typed while the size notice stood).
void discardTypedBytes() {
    g_terminal.input.count = 0;
    if (g_terminal.pending.next == 0) g_terminal.pending = PendingKey{};
    for (int rounds = 0; rounds < 64; ++rounds) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        if (::poll(&fd, 1, 0) <= 0 || !(fd.revents & POLLIN)) return;
        unsigned char scratch[256];
        const ssize_t got = ::read(STDIN_FILENO, scratch, sizeof scratch);
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) endForTerminal(statusTerminalGone);
    }
}

// While the size notice stands the keys are read and thrown away, except Esc and Ctrl-C, which
// end the program (the notice's text goes to standard error after the terminal is given back).
// While a quiz runs they only beep: a window shrunk by accident must not cost the answers.
void serveSizeNotice(int timeoutMs) {
    if (g_terminal.pending.next == 0) g_terminal.pending = PendingKey{};
    readTerminal(g_terminal.input.count > 0 ? std::min(timeoutMs, escapeDelayLeft()) : timeoutMs);
    for (;;) {
        DecodedKey key = takeDecodedKey();
        if (key.kind == KeyBytes::incomplete) return;
        if (key.kind != KeyBytes::key || key.codeCount != 1) continue;
        if (key.codes[0] != KeyEsc && key.codes[0] != KeyCtrlC) continue;
        if (g_console.input.quizRunning) {
            beep();
            continue;
        }
        // The size texts stay on the terminal, each line with the program's name before it.
        std::string notice;
        for (int language = 0; language < 3; ++language) notice += sizeText(language) + "\r\n";
        g_endState.report = fatalReport(notice);
        endForTerminal(statusCannotUseTerminal);
    }
}

// ----- the edge -----

int edgeReadKey() {
    for (;;) {
        checkResize();
        flushScreen();
        if (screenDoesNotFit()) {
            serveSizeNotice(100);
            continue;
        }
        if (g_terminal.pending.count > 0) return takePending();
        if (g_terminal.input.count == 0) {
            // Nothing typed ahead: a burst of keys is over, and so is a paste that lost its end.
            g_terminal.burstBeeped = false;
            using namespace std::chrono;
            if (g_terminal.input.inPaste &&
                steady_clock::now() - g_terminal.input.lastArrival > milliseconds(pasteSilenceMs))
                g_terminal.input.inPaste = false;
        }
        // With the start of a sequence read, wait only for the rest of it.
        readTerminal(g_terminal.input.count > 0 ? escapeDelayLeft() : 100);
        decodeInput();
    }
}

bool edgeKeyWaiting() {
    checkResize();
    // Polling loops (the load screen) show their progress, a few times a second at most.
    auto now = std::chrono::steady_clock::now();
    if (now - g_terminal.lastPollFlush >= std::chrono::milliseconds(50)) {
        g_terminal.lastPollFlush = now;
        flushScreen();
    }
    if (screenDoesNotFit()) {
        flushScreen();
        serveSizeNotice(0);
        return false;
    }
    if (g_terminal.pending.count > 0) return true;
    readTerminal(0);
    decodeInput();
    return g_terminal.pending.count > 0;
}

void sleepMs(int ms) {
    using namespace std::chrono;
    const auto until = steady_clock::now() + milliseconds(ms);
    for (;;) {
        checkResize();
        auto left = duration_cast<milliseconds>(until - steady_clock::now()).count();
        if (left <= 0) return;
        const int step = static_cast<int>(std::min<long long>(left, 50));
        if (screenDoesNotFit()) {
            flushScreen();
            serveSizeNotice(step);
        } else {
            napms(step);
        }
    }
}

void edgePause(int ms) {
    flushScreen();
    sleepMs(ms);
}

// Waits in short steps, looking at the keyboard between them.
void edgePauseUntilKey(int ms) {
    using namespace std::chrono;
    flushScreen();
    const auto until = steady_clock::now() + milliseconds(ms);
    while (!edgeKeyWaiting()) {
        const auto left = duration_cast<milliseconds>(until - steady_clock::now()).count();
        if (left <= 0) return;
        sleepMs(static_cast<int>(std::min<long long>(left, 20)));
    }
}

// Keys refused in a burst (a paste without brackets, a held key) beep once for the burst and
// never wait the tone's length each: the next key is read at once.
void edgeTone(int hz, int ms) {
    flushScreen();
    if (bytesWaiting()) {
        if (hz > 0 && !g_terminal.burstBeeped) beep();
        g_terminal.burstBeeped = true;
        return;
    }
    if (g_terminal.burstBeeped) {  // the last key of the burst
        g_terminal.burstBeeped = false;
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

// ESCDELAY in ms as ncurses programs take it; the default when unset or not a number.
int escapeDelayFromEnvironment() {
    const char* value = std::getenv("ESCDELAY");
    if (!value || !*value) return defaultEscapeDelayMs;
    char* end = nullptr;
    long ms = std::strtol(value, &end, 10);
    if (*end || ms < 0) return defaultEscapeDelayMs;
    return static_cast<int>(std::min(ms, 10000L));
}

// The key sequences of the terminal's own description join the key map.
void takeDescribedKeys() {
    clearDescribedKeys();
    for (int k = 0; k < keyCapabilityCount; ++k) {
        const KeyCapability& cap = keyCapabilities[k];
        if (haveString(cap.name)) addDescribedKey(tigetstr(cap.name), cap.code, cap.extended);
    }
}

// The program needs to address the cursor and to show the key-hint bar (colours or reverse
// video); a terminal description without them (dumb, vt52), or none at all, is refused.
bool terminalDescriptionUsable() {
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
    const bool usable = haveString("cup") && tigetflag("hc") <= 0 && tigetflag("gn") <= 0 &&
                        (tigetnum("colors") >= 8 || haveString("rev") || haveString("smso"));
    del_curterm(cur_term);
    return usable;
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
    std::setlocale(LC_ALL, "");
    if (!utf8Codeset()) std::setlocale(LC_ALL, "C.UTF-8");
    std::setlocale(LC_NUMERIC, "C");  // numbers in texts and files always with a full stop

    const char* termName = std::getenv("TERM");
    if (!terminalDescriptionUsable()) {
        std::fprintf(stderr, "kmoduli: cannot use the terminal (TERM=%s)\n", termName ? termName : "");
        return false;
    }
    g_signalRestore.haveOriginal = ::tcgetattr(STDIN_FILENO, &g_signalRestore.original) == 0;
    installSignals();
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (!screen) {
        std::fprintf(stderr, "kmoduli: cannot use the terminal (TERM=%s)\n", termName ? termName : "");
        return false;
    }
    set_term(screen);
    g_terminal = TerminalState{};
    g_terminal.alternateScreen = haveString("smcup");
    g_terminal.escapeDelayMs = escapeDelayFromEnvironment();
    prepareSignalRestore();
    takeDescribedKeys();
    g_terminal.active = true;
    std::atexit(restoreTerminal);

    // The keypad goes to its normal mode and the mouse reports off, whatever a program before
    // us left on: on PuTTY and the Linux console an application keypad's * sends F3.
    if (haveString("rmkx")) putp(tigetstr("rmkx"));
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
    setUpColours();
    erase();

    g_consoleEdge = ConsoleEdge{edgeReadKey, edgeKeyWaiting, edgePause, edgeTone, edgeEnd,
                              edgePauseUntilKey};
    return true;
}
