// SPDX-License-Identifier: MIT
// --help and --version: answered before the terminal is touched, so they work in a pipe, in a
// package build and over a line that has no usable terminal.
#pragma once

// The text to print for an information option given as the first argument (--help, -h,
// --version, -V), or nullptr when the argument is anything else and keeps its usual meaning.
const char* informationText(const char* firstArgument);

// Prints that text to standard output; the exit status: 0, or 1 when the output failed.
int printInformation(const char* text);
