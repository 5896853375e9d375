// SPDX-License-Identifier: MIT
// printf-style writing straight to an output.
#include "paper/output_format.h"

#include <cstdarg>
#include <cstdio>
#include <string>

// Formats into a 512-byte stack buffer, or into a string of the needed length when the text is
// longer, and hands the bytes to writeOutput; a formatting error writes nothing.
void writeFormatted(Output& out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, so a second round needs its own copy.
    va_copy(again, args);
    char small[512];
    int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof small) {
        writeOutput(out, small, static_cast<std::size_t>(n));
    } else if (n >= 0) {
        std::string large(static_cast<std::size_t>(n) + 1, '\0');
        std::vsnprintf(large.data(), large.size(), format, again);
        writeOutput(out, large.data(), static_cast<std::size_t>(n));
    }
    va_end(again);
}
