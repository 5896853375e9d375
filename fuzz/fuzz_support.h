// SPDX-License-Identifier: MIT
// What the fuzz targets share: a private working directory, data files on disk or in memory, the
// bundled bank
// sealed from its sources, reading the input piece by piece, and putting every piece of the
// program's global state back to its start between runs.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bank/assembly.h"
#include "bank/bank.h"
#include "bank/data_file.h"
#include "guide/guide.h"
#include "paper/document_writer.h"
#include "paper/paper_series.h"
#include "paper/record_files.h"
#include "platform/console.h"
#include "platform/global_records.h"
#include "platform/output.h"
#include "platform/screen_record.h"
#include "platform/scripted_edge.h"
#include "platform/system.h"
#include "quiz/quiz_list.h"
#include "ui/key_hint.h"
#include "ui/screen.h"

namespace fuzzing {

// A fault of the program found by a property check: libFuzzer keeps the input.
[[noreturn]] inline void fault(const char* what) {
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}
inline void require(bool holds, const char* what) {
    if (!holds) fault(what);
}

// A fresh directory of this process, ending in "/"; made once and removed when the process exits
// (libFuzzer's parallel jobs are processes of their own). In memory (/dev/shm) where there is
// such a file system: every document the program writes is synced to its disk.
inline std::string privateDirectory() {
    static std::string directory;
    if (directory.empty()) {
        char inMemory[] = "/dev/shm/kmoduli-fuzz-XXXXXX";
        char pattern[] = "/tmp/kmoduli-fuzz-XXXXXX";
        const char* made = ::mkdtemp(inMemory);
        if (!made) made = ::mkdtemp(pattern);
        if (!made) std::abort();
        directory = std::string(made) + "/";
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(directory, ignored);
        });
    }
    return directory;
}

// A subdirectory of the private directory, made when missing; ends in "/".
inline std::string privateSubdirectory(const char* name) {
    std::string path = privateDirectory() + name;
    ::mkdir(path.c_str(), 0700);
    return path + "/";
}

// Removes every file of a directory (the program may have made them read-only).
inline void emptyDirectory(const std::string& directory) {
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        ::unlink((directory + name).c_str());
    }
    ::closedir(dir);
}

// content + end marker + checksum; the content ends at its first end marker.
inline std::string sealed(std::string_view content) {
    std::uint16_t sum = checksumInitialValue;
    std::string out;
    for (char c : content) {
        if (static_cast<unsigned char>(c) == endMarker) break;
        out += c;
        sum = static_cast<std::uint16_t>(sum + static_cast<unsigned char>(c));
    }
    out += static_cast<char>(endMarker);
    out += static_cast<char>(sum >> 8);
    out += static_cast<char>(sum & 0xFF);
    return out;
}

// Replaces the file (the reader leaves the files it has read read-only).
inline void writeFile(const std::string& path, std::string_view bytes) {
    ::unlink(path.c_str());
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// Data files held in memory and handed to the program's reader through its open hook: a name not
// in the table is missing. Installed after the reset (which clears the hook); the table must
// outlive the reading.
struct MemoryFiles {
    std::vector<std::pair<std::string, std::string>> files;
    void add(std::string name, std::string bytes) { files.emplace_back(std::move(name), std::move(bytes)); }
    void install() { g_dataFileOpenEdge = DataFileOpenHook{open, this}; }
    static bool open(void* holder, const std::string& name, std::string_view& bytes) {
        for (const auto& [stored, content] : static_cast<MemoryFiles*>(holder)->files)
            if (stored == name) {
                bytes = content;
                return true;
            }
        return false;
    }
};

inline std::string readFile(const std::string& path) {
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char block[4096];
        std::size_t got;
        while ((got = std::fread(block, 1, sizeof block, f)) > 0) bytes.append(block, got);
        std::fclose(f);
    }
    return bytes;
}

// The input taken piece by piece; past its end every byte reads as 0.
struct InputBytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool empty() const { return at >= size; }
    unsigned byte() { return at < size ? data[at++] : 0u; }
    std::string take(std::size_t n) {
        n = std::min(n, size - std::min(at, size));
        std::string s(reinterpret_cast<const char*>(data + at), n);
        at += n;
        return s;
    }
    std::string rest() { return take(size); }
};

// Splits at the separator byte 0x1D into at most `count` pieces; the last takes the rest.
inline std::vector<std::string> splitPieces(std::string_view input, std::size_t count) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (pieces.size() + 1 < count) {
        std::size_t at = input.find('\x1D', start);
        if (at == std::string_view::npos) break;
        pieces.emplace_back(input.substr(start, at - start));
        start = at + 1;
    }
    pieces.emplace_back(input.substr(start));
    return pieces;
}

// A small bank in both languages: a titled group, an explanation, a group that comes back, a
// reference number that occurs twice, and identifications with blanks.
inline std::string smallBankPart(int part, Language language, int statements = 4) {
    std::string id = language == LanguageFinnish ? "KOE OSA " : "PROV DEL ";
    id += static_cast<char>('0' + part);
    std::string text = id + "\"1.0\r\n";
    const int g = part * 10 + 1;
    char line[64];
    std::snprintf(line, sizeof line, "%02d000 * Ryhm\x84 %d\r\n", g, g);
    text += line;
    for (int n = 1; n <= statements; ++n) {
        std::snprintf(line, sizeof line, "%02d%03d %c V\x84ite %d\r\n", g, n, n % 2 ? '+' : '-', n);
        text += line;
    }
    text += "00000 ! Seloste.\r\n";
    std::snprintf(line, sizeof line, "%02d001 + Toinen ryhm\x84\r\n", g + 1);
    text += line;
    std::snprintf(line, sizeof line, "%02d002 - Toinen\r\n", g + 1);
    text += line;
    std::snprintf(line, sizeof line, "%02d003 + Palaava ryhm\x84\r\n", g);
    text += line;
    std::snprintf(line, sizeof line, "%02d001 - Sama numero\r\n", g);
    text += line;
    return text;
}

// The banks of both languages and the settings they are loaded with: the record a run of the
// program holds, kept for the fuzzer's life and given back after every input.
inline LanguageBanks& programBanks() {
    static LanguageBanks banks;
    return banks;
}
// The bank of the screen's language (after a file of the other language, that language's).
inline StatementBank& screenBank() { return programBanks().of(screenLanguage()); }

// Gives back what a run may have left open or allocated (the paper series' output goes with the
// run's record; each reader closes its own data file): the bank's text stores, the script and the
// names held, so that a run frees what it allocated (libFuzzer looks for leaks whenever a run
// leaves memory behind).
inline void releaseProgram() {
    g_dataFileOpenEdge = DataFileOpenHook{};
    for (StatementBank& bank : programBanks().byLanguage) releaseBank(bank);
    programBanks().held = {};
    g_script = ScriptState{};
    programBanks().settings.dataLocations = {};
}

// Every global record back to its start (the program's one reset), on the scripted edge with a
// fixed clock, and the data locations both pointing at the directory.
inline void resetProgram(const std::string& dataDirectory, Language language) {
    releaseProgram();
    resetGlobalRecords();
    useScriptedEdge();
    g_clockState.fixed = true;
    g_clockState.seconds = 946684800;  // 1 January 2000
    tellScreenLanguage(language);
    programBanks().settings.dataLocations[0] = DataLocation{"", dataDirectory};
    programBanks().settings.dataLocations[1] = DataLocation{"", dataDirectory};
    programBanks().settings.firstDataLocation = 0;
}

// Runs a piece of program on the scripted edge: the end of the program and a script that ran
// out both unwind to here. Returns the exit status, -1 when the piece returned, -2 when the
// script ran out.
template <typename F>
int guarded(F&& body) {
    try {
        body();
    } catch (const ProgramEnded& ended) {
        return ended.status;
    } catch (const ScriptExhausted&) {
        return -2;
    }
    return -1;
}

// The file descriptors this process holds open: a reader that returns, or ends the program,
// leaves as many as it found.
inline int openDescriptors() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir)) ++count;
        closedir(dir);
    }
    return count;
}

// Scripts the bytes as key codes (an extended key is 0 followed by its code).
inline void scriptBytes(std::string_view bytes) {
    for (char c : bytes) scriptKey(static_cast<unsigned char>(c));
}

}  // namespace fuzzing
