// SPDX-License-Identifier: MIT
// The one instance of the program-wide state.
#include "text/program_state.h"

ProgramState g_program;
