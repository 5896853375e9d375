// SPDX-License-Identifier: MIT
// The table of record handlings.
#include "platform/global_records.h"

#include <array>

#include "text/program_state.h"

namespace {

// Filled while the program starts (each record's file enters its own); empty until then.
std::array<RecordHandling, globalRecordCount> handlings{};

}  // namespace

bool enterRecord(GlobalRecord record, RecordHandling handling) {
    handlings[record] = handling;
    return true;
}

// The program-wide record lives in the text layer, which cannot call up here: it is entered here.
[[maybe_unused]] static const bool programEntered =
    enterRecord(RecordProgram, PlainRecord<g_program>::handling);

void resetGlobalRecords() {
    for (const RecordHandling& h : handlings)
        if (h.reset) h.reset();
}
