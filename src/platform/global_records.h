// SPDX-License-Identifier: MIT
// Every global record of the program in one list, with the one reset that puts them all back to
// their start (tests, the fuzz targets and the benchmark begin from it).
#pragma once

#include <type_traits>

// In list order the upper layers come first, so that a record gives back what it holds before
// the records below it start afresh. The banks are no global record: each run's record owns
// them and gives their memory blocks back.
enum GlobalRecord {
    RecordRecordFilesEdge, // paper/record_files.h
    RecordDataFileOpenEdge,  // bank/data_file.h
    RecordKeyHintStack,    // ui/key_hint.h
    RecordColourState,     // ui/screen.h
    RecordScreenRecord,    // platform/screen_record.h
    RecordScript,          // platform/scripted_edge.h
    RecordConsoleEdge,     // platform/console.h
    RecordConsole,         // platform/console.h
    RecordEndState,        // platform/console.h
    RecordClock,           // platform/system.h
    RecordRandom,          // platform/system.h
    RecordMemory,          // platform/system.h
    globalRecordCount
};

struct RecordHandling {
    void (*reset)();  // back to the start (what the record holds is given up)
};

// A record of plain values: the reset assigns a fresh record.
template <auto& record>
struct PlainRecord {
    using Type = std::remove_reference_t<decltype(record)>;
    static void reset() { record = Type{}; }
    static constexpr RecordHandling handling{reset};
};

// A record that owns memory blocks or an open file, which release gives up: the reset releases
// and starts afresh.
template <auto& record, void (*release)()>
struct OwningRecord {
    using Type = std::remove_reference_t<decltype(record)>;
    static void reset() {
        release();
        record = Type{};
    }
    static constexpr RecordHandling handling{reset};
};

// Each record's file enters its handling beside the record's definition, so a program handles
// exactly the records linked into it. Returns true, for use as an initializer.
bool enterRecord(GlobalRecord record, RecordHandling handling);

// Every record linked into the program, in list order. After the reset the console edge is the
// default one (no keys); tests then install the scripted edge.
void resetGlobalRecords();
