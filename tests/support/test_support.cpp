// SPDX-License-Identifier: MIT
// Shared test helpers.
#include "support/test_support.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/global_records.h"
#include "platform/output.h"
#include "text/cp437.h"

// Gives the tests a known starting state, a working directory of their own and plain helpers for
// text and files. Global records are reset before the scripted edge is installed, and the history
// variable is set to empty. The temporary directory remembers where the process stood before
// entering the new one, and goes back there before deleting anything. Golden comparisons share the
// write-mode switch and the file helpers.
void resetCommonState() {
    resetGlobalRecords();
    useScriptedEdge();
    // A test keeps a history only where it says so, never in the home of whoever runs it.
    ::setenv("KMODULI_STATE", "", 1);
}

std::string toCp437(std::string_view utf8) {
    std::string out;
    std::size_t bad = 0;
    if (!utf8ToCp437(utf8, out, bad))
        ADD_FAILURE() << "no code page 437 byte for the text at offset " << bad << ": " << utf8;
    return out;
}

TempDir::TempDir() {
    // mkdtemp overwrites the XXXXXX in place, so the pattern must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/kmoduli-test-XXXXXX";
    char* made = ::mkdtemp(pattern);
    path = made ? made : "/tmp";
    char cwd[PATH_MAX];
    previous = ::getcwd(cwd, sizeof cwd) ? cwd : "/";
    if (::chdir(path.c_str()) != 0) ADD_FAILURE() << "cannot enter " << path;
}

TempDir::~TempDir() {
    // The process has to leave the directory before it is removed; otherwise later relative paths
    // would have no folder to start from.
    if (::chdir(previous.c_str()) != 0) std::abort();
    std::error_code ignored;
    // Files marked read-only by the program must not stop the clean-up.
    for (auto& entry : std::filesystem::recursive_directory_iterator(path, ignored))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    // With an error_code a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(path, ignored);
}

bool writingGoldenFiles() {
    const char* write = std::getenv("KMODULI_WRITE_GOLDEN");
    return write && std::string(write) == "1";
}

std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // A file that could not be opened adds nothing to the stream, so the result is an empty
    // string, the same as for an empty file.
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool writeThroughOutput(const std::string& name, const std::string& bytes) {
    Output out;
    if (!openOutput(out, name)) return false;
    writeOutput(out, bytes.data(), bytes.size());
    return closeOutput(out);
}
