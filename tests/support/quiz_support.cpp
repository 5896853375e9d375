// SPDX-License-Identifier: MIT
// Helpers for quiz tests.
#include "support/quiz_support.h"

#include <gtest/gtest.h>

#include "bank/bank.h"
#include "platform/scripted_edge.h"
#include "platform/system.h"
#include "support/fixture_bank.h"

namespace {

std::vector<KeyMoment> moments;
int (*plainReadKey)() = nullptr;

int recordingReadKey() {
    moments.push_back(KeyMoment{g_console});
    return plainReadKey();
}

}  // namespace

void recordKeyMoments() {
    moments.clear();
    plainReadKey = g_consoleEdge.readKey;
    g_consoleEdge.readKey = recordingReadKey;
}

const std::vector<KeyMoment>& keyMoments() { return moments; }

const KeyMoment& momentAtKey(std::size_t n) {
    static const KeyMoment none{};
    if (n >= moments.size()) {
        ADD_FAILURE() << "key " << n << " was never read (" << moments.size() << " were)";
        return none;
    }
    return moments[n];
}

std::string momentRow(const KeyMoment& moment, int row) {
    ConsoleState now = g_console;
    g_console = moment.console;
    std::string text = screenRowTrimmed(row);
    g_console = now;
    return text;
}

int momentCursorColumn(const KeyMoment& moment) { return moment.console.cursorColumn; }
int momentCursorRow(const KeyMoment& moment) { return moment.console.cursorRow; }

void useSpreadRandomSequence() {
    g_randomState.sequence.clear();
    for (int i = 0; i < 4000; ++i) g_randomState.sequence.push_back((i * 7919 + 4321) % 32768);
    g_randomState.next = 0;
}

void fixtureSignedQuotaBank(StatementBank& bank, const std::string& signs) {
    fixtureQuotaBank(bank);
    for (int i = 0; i < bank.statementCount && i < static_cast<int>(signs.size()); ++i)
        bank.statements[i].sign = signs[i];
}
