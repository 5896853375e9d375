// The table of record resets.
#include "platform/global_records.h"

#include <array>

#include "text/program_state.h"

namespace {

// Filled while the program starts (each record's file enters its own); zero until then.
std::array<void (*)(), globalRecordCount> recordResets{};

void resetProgram() { program = ProgramState{}; }

}  // namespace

bool enterRecordReset(GlobalRecord record, void (*reset)()) {
    recordResets[record] = reset;
    return true;
}

// The program-wide record lives in the text layer, which cannot call up here: it is entered here.
[[maybe_unused]] static const bool programEntered = enterRecordReset(RecordProgram, resetProgram);

void resetGlobalRecords() {
    for (void (*reset)() : recordResets)
        if (reset) reset();
}
