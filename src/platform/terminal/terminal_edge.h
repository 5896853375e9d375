// SPDX-License-Identifier: MIT
// The terminal edge: shows the in-memory screen on a real terminal through ncursesw and reads
// its keys as the program's key codes.
#pragma once

// Takes over the terminal; false (with a message on stderr) when there is no usable terminal.
bool useTerminalEdge();
