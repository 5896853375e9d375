// SPDX-License-Identifier: MIT
// The record of the screen's meaning and the telling of it to the edge.
#include "platform/screen_record.h"

#include <utility>

#include "platform/console_edge.h"
#include "platform/global_records.h"

ScreenRecordState g_screenRecordState;
[[maybe_unused]] static const bool screenRecordEntered =
    enterRecord(RecordScreenRecord, PlainRecord<g_screenRecordState>::handling);

// Screens drawn over the whole screen, the bar's row included.
bool coversHintBar(ScreenKind kind) {
    return kind == ScreenLanguageQuestion || kind == ScreenTitle || kind == ScreenMenu;
}

ScreenRecord& beginScreen(ScreenKind kind) {
    ScreenRecordState& state = g_screenRecordState;
    ScreenRecord fresh;
    if (!coversHintBar(kind)) {  // the hint bar stands until it is changed
        fresh.hintKeys = state.record.hintKeys;
        fresh.hintKeyCount = state.record.hintKeyCount;
    }
    state.record = std::move(fresh);
    state.record.kind = kind;
    state.record.language = languageNumber(settledLanguage(state.language));
    state.told = false;
    state.changed = true;
    state.written.clearedSinceBegin = false;
    return state.record;
}

void tellScreenLanguage(Language language) { g_screenRecordState.language = language; }

Language screenLanguage() { return g_screenRecordState.language; }

ScreenRecord& screenRecord() {
    g_screenRecordState.changed = true;
    return g_screenRecordState.record;
}

bool screenTold() { return g_screenRecordState.told; }

void addScreenChoice(ScreenRecord& record, int key, std::string_view text) {
    if (record.choiceCount == maxScreenChoices) return;
    record.choices[record.choiceCount++] = ScreenChoice{key, std::string(text)};
    g_screenRecordState.changed = true;
}

void addScreenLine(ScreenRecord& record, std::string_view text) {
    if (record.lineCount == maxScreenLines) return;
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    record.lines[record.lineCount++] = std::string(text);
    g_screenRecordState.changed = true;
}

void addScreenLines(ScreenRecord& record, std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (line.find_first_not_of(' ') != std::string_view::npos) addScreenLine(record, line);
        start = end + 1;
    }
}

std::string flowedText(std::string_view text) {
    std::string flowed;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        if (!line.empty()) {
            if (!flowed.empty()) flowed += ' ';
            flowed += line;
        }
        start = end + 1;
    }
    return flowed;
}

void setHintKeys(const std::array<ScreenChoice, maxHintKeys>& keys, int count) {
    ScreenRecord& record = g_screenRecordState.record;
    record.hintKeys = keys;
    record.hintKeyCount = count;
    g_screenRecordState.changed = true;
}

void tellScreen() {
    ScreenRecordState& state = g_screenRecordState;
    if (!state.changed) return;
    state.changed = false;
    state.told = true;
    if (state.record == state.lastTold) return;  // a key that changed nothing (a beep)
    state.lastTold = state.record;
    if (g_consoleEdge.describe) g_consoleEdge.describe(state.record);
}

const char* screenKindName(ScreenKind kind) {
    static constexpr const char* names[screenKindCount] = {
        "none", "language", "title", "load", "menu", "parts", "statements", "card",
        "reference", "yesno", "prompt", "results", "guide", "notice", "progress"};
    return kind < screenKindCount ? names[kind] : "none";
}

// ----- what was written since the last wait -----

namespace {

WrittenText& written() { return g_screenRecordState.written; }

void endWrittenLine() {
    WrittenText& w = written();
    std::string line = std::move(w.pending);
    w.pending.clear();
    const bool echo = w.continuing;
    w.continuing = false;
    if (echo || line.find_first_not_of(' ') == std::string::npos) return;
    while (line.back() == ' ') line.pop_back();
    if (w.lineCount == maxScreenLines) {  // the oldest scrolled away
        std::move(w.lines.begin() + 1, w.lines.end(), w.lines.begin());
        --w.lineCount;
    }
    w.lines[w.lineCount++] = std::move(line);
}

}  // namespace

void noteWrittenByte(char c) {
    WrittenText& w = written();
    if (w.barDepth > 0) return;
    switch (c) {
        case '\n':
            endWrittenLine();
            return;
        case '\r':
            return;
        case '\b':
            if (!w.pending.empty()) w.pending.pop_back();
            return;
        default:
            if (static_cast<unsigned char>(c) >= ' ') w.pending += c;
    }
}

void noteCursorMoved() {
    WrittenText& w = written();
    if (w.barDepth > 0) return;
    endWrittenLine();
}

void noteWindowCleared(bool wholeScreen) {
    WrittenText& w = written();
    if (w.barDepth > 0) return;
    w.lineCount = 0;
    w.pending.clear();
    w.continuing = false;
    if (wholeScreen) w.clearedSinceBegin = true;
}

void noteKeyWait() {
    WrittenText& w = written();
    w.lineCount = 0;
    w.pending.clear();
    w.continuing = true;  // what follows at once on the row is the key's echo
}

bool tellWrittenLines(ScreenKind kind, bool pendingIsPrompt) {
    WrittenText& w = written();
    if (pendingIsPrompt) {
        w.pending.clear();
        w.continuing = false;
    } else if (!w.pending.empty() && !w.continuing) {
        endWrittenLine();
    }
    const bool describedAlready = g_screenRecordState.record.kind != ScreenNone && !screenTold() &&
                                  !w.clearedSinceBegin;
    if (w.lineCount == 0 || describedAlready) return false;
    ScreenRecord& record = beginScreen(kind);
    for (int i = 0; i < w.lineCount; ++i) addScreenLine(record, w.lines[i]);
    w.lineCount = 0;
    return true;
}
