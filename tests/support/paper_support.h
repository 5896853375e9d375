// SPDX-License-Identifier: MIT
// Helpers for the paper tests: sealed data files (a small bank in both languages), outputs caught
// in files, environment redirections of the devices, and golden files beside the tests.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/output.h"
#include "support/ui_support.h"

struct TempDir;
struct BankSettings;

namespace papertest {


// The identifications of the three part files of each language.
struct BankIdentifications {
    std::array<std::string, 3> finnish{"KOE OSA 0", "KOE OSA 1", "KOE OSA 2"};
    std::array<std::string, 3> swedish{"PROV DEL 0", "PROV DEL 1", "PROV DEL 2"};
};
// Writes the six sealed data files (both languages hold the same statements in the same order:
// part p has groups p*10+1 and p*10+2 of `perGroup` statements, "Väite GGNNN" / "Påstående
// GGNNN") into the directory, and points both data locations at it.
void writeBilingualBank(BankSettings& settings, const TempDir& dir, int perGroup = 3,
                        const BankIdentifications& ids = BankIdentifications{});

// Opens a disk file of the directory as an output.
Output fileOutput(const std::string& path);

// Sets KMODULI_<device> for the life of the object.
struct DeviceRedirect {
    ScopedEnv variable;
    DeviceRedirect(const std::string& device, const std::string& target)
        : variable("KMODULI_" + device, target) {}
};

// Compares bytes with tests/paper/golden/<name>; with KMODULI_WRITE_GOLDEN=1 in the environment
// the file is written instead (done once, then inspected by hand).
void expectGolden(const std::string& name, const std::string& bytes);

// The lines of a document split at CR LF (the final CR FF stays on the last piece).
std::vector<std::string> crlfLines(const std::string& bytes);

}  // namespace papertest
