// SPDX-License-Identifier: MIT
// The terminal edge's signals. Every handler lives in terminal_signals.cpp, and only there is
// code run inside a signal handler: it may only set flags, write(2), tcsetattr and _exit or raise
// (async-signal-safe calls), never ncurses or stdio.
#pragma once

#include <cstddef>

// Takes the signals that end the program, crash it or change the terminal's size; the actions
// they had before are kept and put back by restoreEarlierSignals. A terminating signal that was
// ignored (nohup) stays ignored. False when the wake-up pipe cannot be made.
bool installTerminalSignals();
void restoreEarlierSignals();

// The bytes a handler writes to give the terminal back (the end modes and the terminal's own
// reset sequences), and the tty settings it puts back. Armed while the program owns the terminal.
void setSignalRestore(const char* sequences, std::size_t length);
void keepTtySettingsForSignals();
void armSignalRestore(bool armed);

// Readable (for poll) while a signal that matters to a key wait has come: a size change.
int signalWakeDescriptor();

// Whether the terminal's size changed since the last call; empties the wake-up pipe.
bool takeResizeRequest();
