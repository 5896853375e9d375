// Outputs opened for writing raw bytes: disk files and the devices PRN, LPT1, LPT2, COM1, COM2 and
// CON. Each device can be pointed elsewhere by KMODULI_<NAME>: a file path, or "|command" to pipe
// into. PRN goes to the print spooler ("lp") as UTF-8; everything else is written byte for byte
// (code page 437); CON writes on the screen unless redirected.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

enum OutputKind { OutputClosed = 0, OutputFile, OutputPipe, OutputScreen };

struct Output {
    OutputKind kind = OutputClosed;
    FILE* file = nullptr;
    bool utf8 = false;    // convert code page 437 to UTF-8 on the way out (the printer)
    bool failed = false;  // a write did not go through
};

// Device index of a name (upper case): 0 PRN, 1 LPT1, 2 LPT2, 3 COM1, 4 COM2, 5 CON; -1 otherwise.
int deviceIndex(const std::string& name);

// Opens a disk file (replacing it) or a device; false when it cannot be opened.
bool openOutput(Output& out, const std::string& name);
// Creates a new disk file; false when the name exists already or the file cannot be created.
bool createOutputExclusive(Output& out, const std::string& name);

void writeOutput(Output& out, const char* bytes, std::size_t count);
// Closes the output; true when every byte was written and the close succeeded.
bool closeOutput(Output& out);
