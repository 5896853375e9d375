// SPDX-License-Identifier: MIT
// kmoduli in the browser: the same program on the web edge. The page (web/pre.js) has set up the
// files before main: the bank as the program's own directory, the kept files as the current one.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/web/web_edge.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    const char* bank = std::getenv("KMODULI_WEB_BANK");
    const char* files = std::getenv("KMODULI_WEB_FILES");
    if (files) (void)::chdir(files);
    // The usual mask of a login: emscripten's own starts at 0777, which would give documents that
    // are written under a temporary name no permissions at all.
    ::umask(022);
    useWebEdge();
    return runProgramFrom(argc, argv, bank ? bank : "/bank/");
}
