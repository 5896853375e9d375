// SPDX-License-Identifier: MIT
// kmoduli-data: seals, checks, lints and shows the program's data files.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "commands.h"

int main(int argc, char** argv) {
    int status = runTool(argc, argv, std::cout, std::cerr);
    // The standard output's buffer is written out here at the latest; a failure then still counts
    // (runTool has said so already when std::cout itself failed).
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        if (std::cout) std::cerr << "kmoduli-data: cannot write the output: " << std::strerror(errno) << "\n";
        return toolFailure;
    }
    return status;
}
