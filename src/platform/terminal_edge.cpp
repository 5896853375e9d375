// The terminal edge on ncursesw: draws the in-memory screen on the terminal, reads keys as the
// program's codes, and always gives the terminal back (normal end, exit, signals, crashes).
#include "platform/terminal_edge.h"

#include <langinfo.h>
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
#include <cstring>
#include <string>

#include <curses.h>

#include "platform/atomic_file.h"
#include "platform/console.h"
#include "text/cp437.h"
#include "text/terminal_texts.h"

namespace {

enum class ColourMode { none, eight, sixteen };

// One key read ahead: an ordinary key is one code, an extended key two (0, then its code).
struct PendingKey {
    std::array<int, 2> codes{};
    int count = 0;
    int next = 0;
};

struct TerminalState {
    bool active = false;
    ColourMode colours = ColourMode::none;
    std::array<std::array<Cell, screenColumns>, screenRows> shown{};  // what the terminal shows
    bool shownValid = false;    // false: redraw every cell at the next flush
    bool tooSmallShown = false; // the size notice is on the terminal instead of the screen
    PendingKey pending;
    std::chrono::steady_clock::time_point lastPollFlush{};
};

TerminalState term;
volatile std::sig_atomic_t resizePending = 0;

// DOS colour numbers 0-7 as curses colours.
constexpr std::array<short, 8> cursesColour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

void restoreTerminal() {
    if (!term.active) return;
    term.active = false;
    endwin();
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
SignalRestore signalRestore;

void appendSequence(const char* capability) {
    char* value = tigetstr(capability);
    if (!value || value == reinterpret_cast<char*>(-1)) return;
    for (const char* c = value; *c; ++c) {
        if (c[0] == '$' && c[1] == '<') {  // a padding request, not bytes to send
            while (*c && *c != '>') ++c;
            if (!*c) break;
            continue;
        }
        if (signalRestore.length + 1 >= sizeof signalRestore.sequences) return;
        signalRestore.sequences[signalRestore.length++] = *c;
    }
}

void prepareSignalRestore() {
    for (const char* capability : {"sgr0", "cnorm", "rmkx", "rmcup"}) appendSequence(capability);
}

// Async-signal-safe: only write and tcsetattr.
void restoreTerminalFromSignal() {
    if (!term.active) return;
    term.active = false;
    if (signalRestore.length > 0) {
        ssize_t written = ::write(STDOUT_FILENO, signalRestore.sequences, signalRestore.length);
        (void)written;
    }
    if (signalRestore.haveOriginal) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &signalRestore.original);
}

void onResize(int) { resizePending = 1; }

void onTerminate(int sig) {
    restoreTerminalFromSignal();
    discardTemporaryFromSignal();
    _exit(128 + sig);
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

    sa.sa_handler = onCrash;
    sa.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) sigaction(sig, &sa, nullptr);
}

// ----- colours -----

void setUpColours() {
    term.colours = ColourMode::none;
    if (!has_colors() || start_color() == ERR) return;
    // Pair 0 becomes light grey on black, the program's normal text.
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    const bool sixteen = COLORS >= 16 && COLOR_PAIRS >= 256;
    if (!sixteen && (COLORS < 8 || COLOR_PAIRS < 64)) return;
    term.colours = sixteen ? ColourMode::sixteen : ColourMode::eight;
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
    switch (term.colours) {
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
    mvadd_wch(row, col, &cc);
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

void showSizeNotice() {
    attrset(A_NORMAL);
    erase();
    char line[160];
    int row = 0;
    for (const char* text : {terminalTooSmall.fi, terminalTooSmall.sv, terminalTooSmallEnglish}) {
        std::snprintf(line, sizeof line, text, COLS, LINES);
        row = putWrapped(row, line) + 1;
    }
    curs_set(0);
    refresh();
    term.tooSmallShown = true;
    term.shownValid = false;
}

// Draws the cells that changed since the last flush and puts the cursor where the console has it.
void flushScreen() {
    if (!term.active) return;
    if (screenDoesNotFit()) {
        if (!term.tooSmallShown) showSizeNotice();
        return;
    }
    if (term.tooSmallShown) {
        term.tooSmallShown = false;
        curs_set(1);
        attrset(A_NORMAL);
        erase();
    }
    for (int row = 0; row < screenRows; ++row)
        for (int col = 0; col < screenColumns; ++col) {
            const Cell cell = console.cells[row][col];
            if (term.shownValid && term.shown[row][col] == cell) continue;
            drawCell(row, col, cell);
            term.shown[row][col] = cell;
        }
    term.shownValid = true;
    int col = std::clamp(console.cursorColumn, 1, screenColumns) - 1;
    int row = std::clamp(console.cursorRow, 1, screenRows) - 1;
    move(row, col);
    refresh();
}

// Draws everything again, e.g. after the terminal's size changed.
void redrawAll() {
    term.shownValid = false;
    term.tooSmallShown = false;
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

// Extended codes of the curses function keys; 0 for keys the program does not know.
int extendedCode(int key) {
    if (key >= KEY_F(1) && key <= KEY_F(10)) return 59 + (key - KEY_F(1));
    switch (key) {
        case KEY_F(11): return 133;
        case KEY_F(12): return 134;
        case KEY_HOME: case KEY_A1: return 71;
        case KEY_UP: return 72;
        case KEY_PPAGE: case KEY_A3: return 73;
        case KEY_LEFT: return 75;
        case KEY_RIGHT: return 77;
        case KEY_END: case KEY_C1: return 79;
        case KEY_DOWN: return 80;
        case KEY_NPAGE: case KEY_C3: return 81;
        case KEY_BTAB: return 15;
        case KEY_IC: return 82;
        case KEY_DC: return 83;
        default: return 0;
    }
}

void holdCodes(int first, int second, int count) {
    term.pending = PendingKey{{first, second}, count, 0};
}

// One read from the terminal, waiting at most timeoutMs (0: not at all). True when a key for the
// program is now pending.
bool fetchKey(int timeoutMs) {
    timeout(timeoutMs);
    wint_t ch = 0;
    int kind = get_wch(&ch);
    if (kind == ERR) return false;
    if (kind == KEY_CODE_YES) {
        int key = static_cast<int>(ch);
        if (key == KEY_RESIZE) {
            redrawAll();
            return false;
        }
        if (key == KEY_BACKSPACE) {
            holdCodes(8, 0, 1);
            return true;
        }
        if (key == KEY_ENTER) {
            holdCodes(13, 0, 1);
            return true;
        }
        int code = extendedCode(key);
        if (code == 0) return false;
        holdCodes(0, code, 2);
        return true;
    }
    if (ch == 0) return false;  // Ctrl-@ would look like the start of an extended key
    if (ch == 127 || ch == 8) {
        holdCodes(8, 0, 1);
        return true;
    }
    int byte = unicodeToCp437(static_cast<char32_t>(ch));
    if (byte < 0 || byte > 255) {
        beep();  // the terminal bell: code page 437 has no such character
        return false;
    }
    holdCodes(byte, 0, 1);
    return true;
}

int takePending() {
    int code = term.pending.codes[term.pending.next++];
    if (term.pending.next >= term.pending.count) term.pending = PendingKey{};
    return code;
}

// ----- the edge -----

int edgeReadKey() {
    for (;;) {
        if (term.pending.count > 0) return takePending();
        checkResize();
        flushScreen();
        if (screenDoesNotFit()) {
            napms(100);  // keys wait in the terminal until the screen fits again
            continue;
        }
        fetchKey(100);
    }
}

bool edgeKeyWaiting() {
    if (term.pending.count > 0) return true;
    checkResize();
    // Polling loops (the load screen) show their progress, a few times a second at most.
    auto now = std::chrono::steady_clock::now();
    if (now - term.lastPollFlush >= std::chrono::milliseconds(50)) {
        term.lastPollFlush = now;
        flushScreen();
    }
    if (screenDoesNotFit()) return false;
    return fetchKey(0);
}

void sleepMs(int ms) {
    using namespace std::chrono;
    const auto until = steady_clock::now() + milliseconds(ms);
    for (;;) {
        checkResize();
        auto left = duration_cast<milliseconds>(until - steady_clock::now()).count();
        if (left <= 0) return;
        napms(static_cast<int>(std::min<long long>(left, 50)));
    }
}

void edgePause(int ms) {
    flushScreen();
    sleepMs(ms);
}

void edgeTone(int hz, int ms) {
    flushScreen();
    if (hz > 0) beep();
    sleepMs(ms);
}

void edgeEnd(int status) {
    restoreTerminal();
    std::exit(status);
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

    signalRestore.haveOriginal = ::tcgetattr(STDIN_FILENO, &signalRestore.original) == 0;
    installSignals();
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (!screen) {
        std::fprintf(stderr, "kmoduli: cannot use the terminal (TERM=%s)\n",
                     std::getenv("TERM") ? std::getenv("TERM") : "");
        return false;
    }
    set_term(screen);
    prepareSignalRestore();
    term = TerminalState{};
    term.active = true;
    std::atexit(restoreTerminal);

    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    set_escdelay(25);
    curs_set(1);
    setUpColours();
    erase();

    consoleEdge = ConsoleEdge{edgeReadKey, edgeKeyWaiting, edgePause, edgeTone, edgeEnd};
    return true;
}
