// SPDX-License-Identifier: MIT
// The table of record handlings.
#include "platform/global_records.h"

#include <array>

namespace {

// Filled while the program starts (each record's file enters its own); empty until then.
std::array<RecordHandling, globalRecordCount> handlings{};

}  // namespace

bool enterRecord(GlobalRecord record, RecordHandling handling) {
    handlings[record] = handling;
    return true;
}

void resetGlobalRecords() {
    for (const RecordHandling& h : handlings)
        if (h.reset) h.reset();
}
