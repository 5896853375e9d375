// SPDX-License-Identifier: MIT
// --help and --version: answered before the terminal is touched, so they work in a pipe, in a
// package build and over a line that has no usable terminal.
#pragma once

// The text to print for an information option (--help, -h, --version, -V; the command line
// finds it wherever it stands), or nullptr when the argument is anything else.
const char* informationText(const char* argument);

// Prints that text to standard output; the exit status: 0, or 1 when the output failed.
int printInformation(const char* text);
