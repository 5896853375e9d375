// SPDX-License-Identifier: MIT
// Times loadBank on a maximal bank (3000 statements in three files, about 1 MB) against a plain
// loop that reads and checksums the same bytes. Prints both times and their ratio; asserts nothing.
// The load draws the load screen twice: in memory under the scripted edge, and through the real
// terminal edge in a pseudo-terminal (CPU time and system calls counted there, the plain read
// measured the same way in the same run), as the program does.
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bank/bank.h"
#include "bank/data_file.h"
#include "bank/load_screen.h"
#include "platform/console.h"
#include "platform/global_records.h"
#include "platform/scripted_edge.h"
#include "platform/terminal/terminal_edge.h"

namespace {

constexpr int rounds = 60;

// Words of a statement: plain lower-case Finnish-looking words of 4-11 letters.
std::string words(unsigned& seed, int characters) {
    static const char* const stock[] = {"radio", "asema", "taajuus", "lähetin", "kaista", "teho",
                                        "tunnus", "kutsu", "hätä", "liikenne", "antenni", "määräys"};
    std::string out;
    while (static_cast<int>(out.size()) < characters) {
        seed = seed * 1103515245u + 12345u;
        if (!out.empty()) out += ' ';
        out += stock[(seed >> 16) % 12];
    }
    return out;
}

std::string partContent(int part, unsigned seed) {
    std::string s = "BENCH OSA " + std::to_string(part) + "\"1.0\r\n";
    char head[32];
    for (int g = 0; g < 9; ++g) {
        const int group = part * 10 + g + 1;
        std::snprintf(head, sizeof head, "%02d000 * ", group);
        s += head + words(seed, 30) + "\r\n";
        const int count = g < 1 ? 112 : 111;  // 1000 statements per file
        for (int n = 1; n <= count; ++n) {
            std::snprintf(head, sizeof head, "%02d%03d %c ", group, n, n % 2 ? '+' : '-');
            s += head + words(seed, 70) + "\r\n" + words(seed, 70) + "\r\n" + words(seed, 50) + "\r\n";
            std::snprintf(head, sizeof head, "%02d%03d ! ", group, n);
            s += head + words(seed, 90) + "\r\n";
        }
    }
    return s;
}


double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Reads a file in blocks of 2048 bytes and sums every byte, as the reader does.
std::uint16_t readAndSum(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    unsigned char block[dataBlockSize];
    std::uint16_t sum = checksumInitialValue;
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;)
        for (std::size_t i = 0; i < n; ++i) sum = static_cast<std::uint16_t>(sum + block[i]);
    std::fclose(f);
    return sum;
}

// The sealed files held in memory, handed to the reader through its open hook.
struct HeldFiles {
    std::string bytes[partCount];
    static bool open(void* holder, const std::string& name, std::string_view& out) {
        for (int part = 0; part < partCount; ++part)
            if (name == partFileName(part, LanguageFinnish)) {
                out = static_cast<HeldFiles*>(holder)->bytes[part];
                return true;
            }
        return false;
    }
};

double cpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The read and write system calls of this process so far (poll is counted by the edge's looks).
struct SystemCalls {
    long reads = 0, writes = 0;
};
SystemCalls systemCalls() {
    std::ifstream io("/proc/self/io");
    SystemCalls calls;
    std::string key;
    long value = 0;
    while (io >> key >> value) {
        if (key == "syscr:") calls.reads = value;
        if (key == "syscw:") calls.writes = value;
    }
    return calls;
}

// What the child in the pseudo-terminal measured, best of its rounds.
struct TerminalFigures {
    double loadCpu = 1e9, plainCpu = 1e9;
    long reads = 0, writes = 0;
    int statements = 0;
};

constexpr int terminalRounds = 20;

// In the pseudo-terminal: the terminal edge taken as the program takes it, the bank loaded with
// the real load screen (its last wait left out), then the plain read, each timed in CPU time.
[[noreturn]] void loadInTerminal(LanguageBanks& banks, const std::string& dir, int resultFd) {
    if (!useTerminalEdge()) ::_exit(2);
    StatementBank& bank = banks.of(LanguageFinnish);
    BankSettings& settings = banks.settings;
    TerminalFigures figures;
    for (int round = 0; round < terminalRounds; ++round) {
        settings.dataLocations[0] = DataLocation{"", dir};
        settings.dataLocations[1] = DataLocation{"", dir};
        LoadScreen screen{LanguageFinnish};
        LoadReport report = loadScreenReport(screen);
        report.loadDone = [](void*) { return 13; };
        const SystemCalls before = systemCalls();
        double start = cpuSeconds();
        loadBank(bank, settings, LanguageFinnish, settings.lineWidth, report);
        const double load = cpuSeconds() - start;
        const SystemCalls after = systemCalls();
        if (load < figures.loadCpu) {
            figures.loadCpu = load;
            figures.reads = after.reads - before.reads;
            figures.writes = after.writes - before.writes;
        }
        figures.statements = bank.statementCount;
        start = cpuSeconds();
        unsigned sums = 0;
        for (int part = 0; part < partCount; ++part) sums += readAndSum(dir + partFileName(part, LanguageFinnish));
        figures.plainCpu = std::min(figures.plainCpu, cpuSeconds() - start);
        if (sums == 0) figures.statements = -1;
    }
    const ssize_t written = ::write(resultFd, &figures, sizeof figures);
    endProgram(written == static_cast<ssize_t>(sizeof figures) ? 0 : 1);
}

// Runs the load in a pseudo-terminal of 80x25, reading what it draws meanwhile.
bool measureInTerminal(LanguageBanks& banks, const std::string& dir, TerminalFigures& figures) {
    int results[2];
    if (::pipe(results) != 0) return false;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) return false;
    if (child == 0) {
        ::close(results[0]);
        ::setenv("TERM", "xterm-256color", 1);
        ::setenv("LANG", "C.UTF-8", 1);
        loadInTerminal(banks, dir, results[1]);
    }
    ::close(results[1]);
    bool got = false;
    std::array<pollfd, 2> fds{pollfd{master, POLLIN, 0}, pollfd{results[0], POLLIN, 0}};
    char buffer[8192];
    for (;;) {
        if (::poll(fds.data(), fds.size(), 20000) <= 0) break;
        if ((fds[1].revents & (POLLIN | POLLHUP)) && !got) {
            got = ::read(results[0], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
            if (!got) break;
        }
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            if (::read(master, buffer, sizeof buffer) <= 0) break;
        } else if (got) {
            break;
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(master);
    ::close(results[0]);
    return got;
}

}  // namespace

int main() {
    char pattern[] = "/tmp/kmoduli-bench-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) return 1;
    const std::string dir = std::string(made) + "/";
    long total = 0;
    HeldFiles held;
    for (int part = 0; part < partCount; ++part) {
        const std::string bytes = sealDataContent(partContent(part, 17u + part));
        held.bytes[part] = bytes;
        total += static_cast<long>(bytes.size());
        std::FILE* f = std::fopen((dir + partFileName(part, LanguageFinnish)).c_str(), "wb");
        if (!f) return 1;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    double loadBest = 1e9, plainBest = 1e9, memoryLoadBest = 1e9, memorySumBest = 1e9;
    int statements = 0;
    const auto loaded = std::make_unique<LanguageBanks>();  // large: off the stack
    LanguageBanks& banks = *loaded;
    StatementBank& bank = banks.of(LanguageFinnish);
    BankSettings& settings = banks.settings;
    for (int round = 0; round < rounds; ++round) {
        releaseBank(bank);  // its blocks go back before the memory record starts afresh
        resetGlobalRecords();
        useScriptedEdge();
        settings.dataLocations[0] = DataLocation{"", dir};
        settings.dataLocations[1] = DataLocation{"", dir};
        scriptKeys("\r");
        auto start = std::chrono::steady_clock::now();
        int result = exitStatusOf(loadLanguageBank(banks, LanguageFinnish));
        loadBest = std::min(loadBest, seconds(std::chrono::steady_clock::now() - start));
        statements = bank.statementCount;
        if (result != 3) std::printf("unexpected load result %d\n", result);

        start = std::chrono::steady_clock::now();
        unsigned sums = 0;
        for (int part = 0; part < partCount; ++part) sums += readAndSum(dir + partFileName(part, LanguageFinnish));
        plainBest = std::min(plainBest, seconds(std::chrono::steady_clock::now() - start));
        if (sums == 0) std::printf("no bytes read\n");

        // The same from memory: what the loader itself costs without the file system.
        releaseBank(bank);
        resetGlobalRecords();
        useScriptedEdge();
        g_dataFileOpenEdge = DataFileOpenHook{HeldFiles::open, &held};
        scriptKeys("\r");
        start = std::chrono::steady_clock::now();
        result = exitStatusOf(loadLanguageBank(banks, LanguageFinnish));
        memoryLoadBest = std::min(memoryLoadBest, seconds(std::chrono::steady_clock::now() - start));
        if (result != 3) std::printf("unexpected load result %d from memory\n", result);
        start = std::chrono::steady_clock::now();
        sums = 0;
        for (const std::string& bytes : held.bytes) sums += dataContentChecksum(bytes);
        memorySumBest = std::min(memorySumBest, seconds(std::chrono::steady_clock::now() - start));
        if (sums == 0) std::printf("no bytes summed\n");
    }
    releaseBank(bank);
    TerminalFigures terminal;
    const bool terminalMeasured = measureInTerminal(banks, dir, terminal);

    std::printf("bank: %d statements, %ld bytes in three files\n", statements, total);
    std::printf("loadBank:          %8.3f ms (best of %d)\n", loadBest * 1e3, rounds);
    std::printf("read and checksum: %8.3f ms (best of %d)\n", plainBest * 1e3, rounds);
    std::printf("ratio:             %8.2f (goal: within 1.5)\n", loadBest / plainBest);
    std::printf("loadBank, bytes in memory: %8.3f ms; their checksum alone: %8.3f ms\n", memoryLoadBest * 1e3,
                memorySumBest * 1e3);
    if (terminalMeasured) {
        std::printf("through the terminal edge in a pseudo-terminal (CPU time, best of %d):\n", terminalRounds);
        std::printf("  loadBank          %8.3f ms  (%d statements; %ld reads, %ld writes)\n",
                    terminal.loadCpu * 1e3, terminal.statements, terminal.reads, terminal.writes);
        std::printf("  read and checksum %8.3f ms\n", terminal.plainCpu * 1e3);
        std::printf("  ratio             %8.2f (goal: within 1.5)\n", terminal.loadCpu / terminal.plainCpu);
    } else {
        std::printf("through the terminal edge: not measured (no pseudo-terminal)\n");
    }

    for (int part = 0; part < partCount; ++part) {
        const std::string path = dir + partFileName(part, LanguageFinnish);
        ::chmod(path.c_str(), 0600);
        ::unlink(path.c_str());
    }
    ::rmdir(made);
    return 0;
}
