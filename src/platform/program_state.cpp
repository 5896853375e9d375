// The one instance of the program-wide state.
#include "platform/program_state.h"

ProgramState program;
