// Every global record of the program in one list, and the one reset that puts them all back to
// their start (tests, the fuzz target, the benchmark and the data-file tool begin from it).
#pragma once

// In the order of the reset: the upper layers first, so that the bank gives its memory blocks
// back before the memory record starts afresh.
enum GlobalRecord {
    RecordGuideStore,      // guide/guide.h
    RecordPaperSeries,     // paper/paper_series.h
    RecordDocumentWriter,  // paper/document_writer.h
    RecordRecordFilesEdge, // paper/record_files.h
    RecordQuiz,            // quiz/quiz_list.h
    RecordReferenceReader, // quiz/reference_reader.h
    RecordBank,            // bank/bank.h
    RecordDataFile,        // bank/data_file.h
    RecordAssembly,        // bank/assembly.h
    RecordKeyHintStack,    // ui/key_hint.h
    RecordColourState,     // ui/screen.h
    RecordScript,          // platform/scripted_edge.h
    RecordConsoleEdge,     // platform/console.h
    RecordConsole,         // platform/console.h
    RecordClock,           // platform/system.h
    RecordRandom,          // platform/system.h
    RecordMemory,          // platform/system.h
    RecordDeviceOutputs,   // platform/output.h
    RecordProgram,         // text/program_state.h
    globalRecordCount
};

// Each record's file enters its reset beside the record's definition, so a program resets exactly
// the records linked into it. Returns true, for use as an initializer.
bool enterRecordReset(GlobalRecord record, void (*reset)());

// Puts every record linked into the program back to its start, in the order of the list. The
// console edge goes back to the default one (no keys); tests then install the scripted edge.
void resetGlobalRecords();
