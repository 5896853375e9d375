// kmoduli-data: seals, checks, lints and shows the program's data files.
#include <cstring>
#include <iostream>

#include "commands.h"
#include "text/startup_texts.h"

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-V") == 0)) {
        std::cout << "kmoduli-data " << programVersion << '\n' << std::flush;
        return std::cout ? 0 : 1;
    }
    return runTool(argc, argv, std::cout, std::cerr);
}
