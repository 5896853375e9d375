// SPDX-License-Identifier: MIT
// The guide viewer: the guide of the screen's language read once into a fixed store and paged.
#include "guide/guide.h"

#include <cstring>

#include "bank/data_file.h"
#include "platform/console.h"
#include "platform/screen_record.h"
#include "text/guide_texts.h"
#include "ui/key_choice.h"
#include "ui/key_hint.h"
#include "ui/screen.h"

namespace {

// Reads the open guide file into the store. A guide that needs more than the store or more than
// the page table is cut before the first line that does not fit: no line is stored in part.
void readGuideLines(DataFileState& file, GuideStore& g) {
    int used = 0;
    int current = 0;  // index of the page being filled
    char line[guideLineLimit + 1];
    for (;;) {
        int length = readLine(file, line, guideLineLimit);
        if (length < 0) return;
        const bool pageBreak = line[0] == '*';
        if (pageBreak || g.pages[current].lineCount == guidePageLines) {
            if (current + 1 >= guidePageLimit) return;
            ++current;
            g.pageCount = static_cast<std::int16_t>(current);
            g.pages[current] = GuidePage{static_cast<std::int16_t>(used), 0};
        }
        // The asterisks that mark a page break are not shown.
        const char* text = line;
        if (pageBreak)
            while (*text == '*') ++text;
        const int stored = static_cast<int>(std::strlen(text));
        if (used + stored + 1 > guideStoreSize) return;
        std::memcpy(g.text.data() + used, text, static_cast<std::size_t>(stored) + 1);
        used += stored + 1;
        ++g.pages[current].lineCount;
    }
}

int hintForPage(const GuideStore& store, int page) {
    const int last = store.pageCount - 1;
    if (page == 0) return last == 0 ? HintMenu : HintMenuPageDown;
    return page < last ? HintMenuPageDownPageUp : HintMenuPageUp;
}

void drawPage(Language language, const GuideStore& store, int page) {
    showKeyHint(language, hintForPage(store, page));
    clearWindow();
    ScreenRecord& record = beginScreen(ScreenGuidePage);
    const GuidePage& p = store.pages[page];
    const char* line = store.text.data() + p.start;
    for (int i = 0; i < p.lineCount && i < guidePageLines; ++i) {
        addScreenLine(record, line);
        putText(line);
        if (i + 1 < guidePageLines) putText("\r\n");  // the 24th line must not scroll the window
        line += std::strlen(line) + 1;
    }
}

int readGuideKey() {
    int key = readKey();
    while (key == '<') {
        holdScreen();
        key = readKey();
    }
    return key;
}

void reportMissingGuide(Language language) {
    ScreenRecord& record = beginScreen(ScreenNotice);
    addScreenLine(record, msg(guideMissing, language));
    addScreenLine(record, msg(guideAdvice, language));
    setColours(LightMagenta, -1);
    putText(msg(guideMissing, language));
    putText("\r\n");
    putText(msg(guideAdvice, language));
    setColours(LightGrey, -1);
    waitForEnter(language);
    showKeyHint(language, -1);
}

}  // namespace

Language loadGuide(const BankSettings& settings, GuideStore& store, Language language) {
    if (store.language == language) return store.language;
    store.language = LanguageUnsettled;
    store.pageCount = 0;
    store.pages[0] = GuidePage{};
    DataFileState file;
    if (openDataFile(language, file, settings, msgIn(language, guideFileName), true) < 0) return LanguageUnsettled;
    store.language = language;
    readGuideLines(file, store);
    closeDataFile(file);
    const GuidePage& last = store.pages[store.pageCount];
    if (last.lineCount > 0) ++store.pageCount;
    return store.language;
}

void showGuide(const BankSettings& settings, GuideStore& store, Language language) {
    clearWindow();
    if (!isSettled(loadGuide(settings, store, language))) {
        reportMissingGuide(language);
        return;
    }
    int page = 0;
    for (;;) {
        drawPage(language, store, page);
        const int key = readGuideKey();
        if (key == KeyEsc) return;
        if (key == KeyEnter) continue;
        if (key != KeyExtended) {
            beep();
            continue;
        }
        switch (readKey()) {
            case KeyCtrlEnterExt: break;
            case KeyF3: return;
            case KeyF7:
            case KeyPgUp:
                if (page > 0) --page;
                break;
            case KeyF8:
            case KeyPgDn:
                if (page < store.pageCount - 1) ++page;
                break;
            case KeyHome: page = 0; break;
            default: beep(); break;
        }
    }
}
