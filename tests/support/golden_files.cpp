// SPDX-License-Identifier: MIT
// The produced file of a failed golden comparison, and the command to compare it.
#include "support/golden_files.h"

#include <filesystem>
#include <system_error>

#include "support/test_support.h"

// Keeps the output of a failed golden comparison on disk, returns the text that tells where it is
// and how to compare it, and removes it again on request.
std::string failedFolder() { return std::string(KMODULI_BUILD_DIR) + "/failed"; }

std::string leaveFailedFile(const std::string& goldenPath, const std::string& name,
                            const std::string& produced, GoldenBytes kind, const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string failed = folder + "/" + name;
    writeFileBytes(failed, produced);
    // Reading the file back catches a failure of either step above, as the error from creating the
    // folder is not examined.
    if (readFileBytes(failed) != produced) return "\n  (the produced file could not be written to " + failed + ")";
    // Code page 437 documents pass through iconv so that diff shows readable text; the <( ) form
    // needs bash.
    const std::string command =
        kind == GoldenBytes::Cp437Document
            ? "bash -c 'diff -u <(iconv -f CP437 -t UTF-8 \"" + goldenPath + "\") <(iconv -f CP437 -t UTF-8 \"" +
                  failed + "\")'"
            : "diff -u \"" + goldenPath + "\" \"" + failed + "\"";
    return "\n  produced: " + failed + "\n  see the difference: " + command;
}

void clearFailedFile(const std::string& name, const std::string& folder) {
    // With an error code, remove does not throw, and a file that is absent is no error.
    std::error_code error;
    std::filesystem::remove(folder + "/" + name, error);
}
