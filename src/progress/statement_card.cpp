// SPDX-License-Identifier: MIT
#include "progress/statement_card.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "bank/bank.h"
#include "history/fingerprint.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "progress/plan_figures.h"
#include "progress/plan_lines.h"
#include "progress/progress_rows.h"
#include "text/plan_texts.h"
#include "ui/key_hint.h"
#include "ui/screen.h"

namespace {

constexpr int cardTextFirstRow = 4;
constexpr int cardTextRows = 6;

std::string formatted(const char* format, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

std::string groupTitle(const StatementGroup& group) {
    if (!group.title) return {};
    return std::string(group.title, std::strcspn(group.title, "\r\n"));
}

}  // namespace

void drawStatementCard(Language language, const StatementBank& bank, const HistoryLog& log, int statement) {
    beginProgressPage(msg(cardHeading, language));
    const Statement& s = bank.statements[statement];
    const StatementGroup& group = groupOf(bank, s);
    writeProgressRow(3, formatted(msg(cardReference, language), referenceNumberOf(bank, s).text, s.part + 1,
                                  std::max<int>(0, group.number), groupTitle(group).c_str()).c_str(), Yellow);
    // The statement's display lines as the quiz shows them.
    int row = cardTextFirstRow;
    for (const char* line = s.text ? s.text : ""; *line && row < cardTextFirstRow + cardTextRows; ++row) {
        const std::size_t length = std::strcspn(line, "\r\n");
        writeProgressRow(row, std::string(line, length).c_str(), White);
        line += length;
        while (*line == '\r' || *line == '\n') ++line;
    }
    const CardHistory history = cardHistoryOf(log, language, statementFingerprint(s));
    // The counts are of every asking, not only of those listed.
    int right = 0, wrong = 0;
    for (const AnswerRecord& r : log.answers)
        if (r.language == language && r.asking == AskingFirst &&
            r.fingerprint == statementFingerprint(s))
            (r.right ? right : wrong) += 1;
    row = cardTextFirstRow + cardTextRows;
    writeProgressRow(row++, formatted(msg(cardSign, language), s.sign, wrong, right).c_str(), LightGrey);
    writeProgressRow(row++, formatted(msg(cardAskings, language), history.total).c_str(), LightGrey);
    for (int k = 0; k < history.shown && row <= 24; ++k, ++row) {
        const CardAsking& a = history.askings[k];
        const std::string time = formatUtcTime(a.timeMs);  // YYYY-MM-DDTHH:MM...
        writeProgressRow(row,
                         formatted("%s %.5s  %c  %-7s %s", dayText(a.timeMs).c_str(), time.c_str() + 11,
                                   a.answer, msg(a.right ? cardRight : cardWrong, language),
                                   msg(cardModes[std::min<int>(a.mode, historyModeCount - 1)], language))
                             .c_str(),
                         a.right ? LightGrey : LightMagenta);
    }
    showKeyHint(language, HintCard);
}

void showStatementCard(Language language, const StatementBank& bank, const HistoryLog& log, int statement) {
    drawStatementCard(language, bank, log, statement);
    for (;;) {
        const int key = readKey();
        if (key == KeyEnter || key == KeyEsc) break;
        if (key == KeyExtended) readKey();
        beep();
    }
    showKeyHint(language, -1);
}
