// kmoduli-data: seals, checks, lints and shows the program's data files.
#include <iostream>

#include "commands.h"

int main(int argc, char** argv) { return runTool(argc, argv, std::cout, std::cerr); }
