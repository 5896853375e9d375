// Command dispatch and usage text of kmoduli-data.
#include <ostream>

#include "commands.h"

int printToolUsage(std::ostream& err) {
    err << "usage: kmoduli-data seal [--force] [--cp437] INPUT OUTPUT\n"
           "       kmoduli-data check FILE...\n"
           "       kmoduli-data lint FILE\n"
           "       kmoduli-data show FILE\n"
           "\n"
           "seal   turns a UTF-8 source (code page 437 with --cp437) into a data file:\n"
           "       code page 437 content, end marker and checksum. --force replaces a\n"
           "       read-only OUTPUT (the program marks the data files it has read).\n"
           "check  says for each file whether it is official, and if not, why.\n"
           "lint   reports what the program's loader makes of a source or a data file:\n"
           "       groups, counts, rejected explanations, long lines and words, limits.\n"
           "show   prints a data file's content as UTF-8; says on stderr if it is official.\n";
    return toolUsage;
}

int runTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    if (argc < 2) return printToolUsage(err);
    std::string command = argv[1];
    ToolArguments args(argv + 2, argv + argc);
    if (command == "seal") return runSeal(args, out, err);
    if (command == "check") return runCheck(args, out, err);
    if (command == "lint") return runLint(args, out, err);
    if (command == "show") return runShow(args, out, err);
    if (command == "--help" || command == "-h" || command == "help") {
        printToolUsage(out);
        return toolSuccess;
    }
    err << "kmoduli-data: unknown command '" << command << "'\n";
    return printToolUsage(err);
}
