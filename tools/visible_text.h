// SPDX-License-Identifier: MIT
// Text for a terminal from the bytes of a file: control characters are shown, never sent, so a
// file cannot move the cursor, change colours or retitle the window of whoever looks at it.
#pragma once

#include <string>
#include <string_view>

// UTF-8 text with every control character but the line feed written visibly: C0 controls and DEL
// in caret notation (ESC as ^[, DEL as ^?), C1 controls as \u0080 ... \u009F.
std::string visibleUtf8(std::string_view utf8);

// A data file's content (code page 437) as UTF-8: line ends (LF, and CR before LF or a form feed)
// and form feeds stay; every other control byte is written in caret notation.
std::string dataFileText(std::string_view cp437);

// A document the program prints (code page 437 printer stream: lines end in CR LF or LF, a lone
// CR returns to the start of the line to print over it, a form feed starts a new page) as UTF-8
// text: each line as it comes out of the printer, a character printed over another replacing
// it (a blank printed over one leaves it), and each form feed on a line of its own. Other
// control bytes are written in caret notation.
std::string printedText(std::string_view cp437);
