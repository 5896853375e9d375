// SPDX-License-Identifier: MIT
// Times the answer history: reading 100,000 records and working out every figure of the
// progress screen (states, counts, drill pick, readiness) for the bundled bank and for a bank
// of 3000 statements; the readiness figure alone for the bundled bank; and one append. Prints
// the figures and the goals; asserts nothing.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bank/bank.h"
#include "history/drill.h"
#include "history/exam_figures.h"
#include "history/fingerprint.h"
#include "history/history_keeping.h"
#include "history/history_file.h"
#include "history/kept_history.h"
#include "history/statement_progress.h"
#include "platform/console.h"
#include "platform/global_records.h"
#include "platform/scripted_edge.h"
#include "progress/readiness.h"

namespace {

constexpr int recordCount = 100'000;
constexpr int rounds = 15;
constexpr std::int64_t startMs = 1'772'438'400'000;  // 2026-03-02T08:00Z

double milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The folder of this program, where the build placed the sealed bundled bank.
std::string ownFolder() {
    char path[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    path[n] = '\0';
    char* slash = std::strrchr(path, '/');
    if (slash) *slash = '\0';
    return path;
}

bool loadBundledBank(LanguageBanks& banks, const std::string& folder) {
    resetGlobalRecords();
    useScriptedEdge();
    BankSettings& settings = banks.settings;
    settings.dataLocations[0] = DataLocation{"", folder + "/"};
    settings.dataLocations[1] = settings.dataLocations[0];
    scriptKeys("\r");
    return loadLanguageBank(banks, LanguageFinnish) == loadFinished(true, true);
}

// A bank of 3000 statements in memory: three parts of nine groups.
std::vector<std::string> largeTexts;
void buildLargeBank(StatementBank& bank) {
    releaseBank(bank);
    largeTexts.clear();
    largeTexts.reserve(maxStatements);
    for (int part = 0; part < partCount; ++part) {
        BankPart& p = bank.parts[part];
        p.fileLength = 1;
        p.groupCount = maxGroups;
        for (int g = 0; g < maxGroups; ++g) {
            p.groups[g].number = static_cast<std::int16_t>(part * 10 + g + 1);
            p.groups[g].statementCount = g == 0 ? 112 : 111;
            for (int n = 1; n <= p.groups[g].statementCount; ++n) {
                Statement& s = bank.statements[bank.statementCount++];
                s.part = static_cast<std::uint8_t>(part);
                s.groupIndex = static_cast<std::uint8_t>(g);
                s.number = static_cast<std::int16_t>(n);
                s.sign = n % 2 ? '+' : '-';
                largeTexts.push_back("Väite " + std::to_string(part) + "/" + std::to_string(g) +
                                     "/" + std::to_string(n) +
                                     " taajuus teho lähetin antenni kutsu");
                s.text = largeTexts.back().c_str();
            }
        }
    }
}

// 100,000 answers over eight weeks on the bank's statements, four in five right, written as a
// history file.
std::string writeHistory(StatementBank& bank, const std::string& path) {
    HistoryLog log;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> statement(0, bank.statementCount - 1);
    for (int i = 0; i < recordCount; ++i) {
        const Statement& s = bank.statements[statement(random)];
        AnswerRecord r;
        r.timeMs = startMs + static_cast<std::int64_t>(i) * 48'000;
        r.mode = static_cast<HistoryMode>(i % historyModeCount);
        r.part = s.part;
        r.group = groupOf(bank, s).number;
        r.number = s.number;
        r.fingerprint = statementFingerprint(s);
        r.right = random() % 5 != 0;
        r.answer = r.right ? s.sign : (s.sign == '+' ? '-' : '+');
        log.answers.push_back(r);
    }
    const std::string text = historyText(log);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return {};
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return text;
}

struct Figures {
    ProgressTable table;
    std::array<double, maxStatements> chances{};
};

// Everything the progress screen shows, from the file.
double progressScreenFigures(StatementBank& bank, const std::string& path, Figures& figures, int& checksum) {
    double best = 1e9;
    for (int round = 0; round < rounds; ++round) {
        auto start = std::chrono::steady_clock::now();
        HistoryLog log = readHistoryFile(path);
        const std::int64_t now = startMs + 60LL * 86'400'000;
        computeProgress(bank, LanguageFinnish, log, now, figures.table);
        auto counts = countStatementStates(bank, figures.table);
        DrillPick pick = pickDrill(bank, figures.table, {true, true, true});
        for (int i = 0; i < bank.statementCount; ++i)
            figures.chances[i] = rightChanceAt(figures.table, i, now);
        const int all[] = {0, 1, 2};
        Readiness readiness = computeReadiness(bank, figures.chances.data(), all, 3);
        RecentExams recent = latestExams(log, LanguageFinnish);
        PredictionScore score = predictionScore(log, LanguageFinnish);
        best = std::min(best, milliseconds(std::chrono::steady_clock::now() - start));
        checksum = static_cast<int>(log.answers.size()) + counts[0].total.statements + pick.count +
                   readiness.mostLikelyStep + recent.count + score.exams;
    }
    return best;
}

// 1,000,000 answers written line by line (no copy of the whole file in memory).
constexpr int largeRecordCount = 1'000'000;
std::size_t writeLargeHistory(StatementBank& bank, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::size_t bytes = 0;
    const std::string format = historyFormatLine();
    bytes += std::fwrite(format.data(), 1, format.size(), f);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> statement(0, bank.statementCount - 1);
    for (int i = 0; i < largeRecordCount; ++i) {
        const Statement& s = bank.statements[statement(random)];
        AnswerRecord r;
        r.timeMs = startMs + static_cast<std::int64_t>(i) * 4'800;
        r.mode = static_cast<HistoryMode>(i % historyModeCount);
        r.part = s.part;
        r.group = groupOf(bank, s).number;
        r.number = s.number;
        r.fingerprint = statementFingerprint(s);
        r.right = random() % 5 != 0;
        r.answer = r.right ? s.sign : (s.sign == '+' ? '-' : '+');
        const std::string line = formatAnswerLine(r);
        bytes += std::fwrite(line.data(), 1, line.size(), f);
        if (i % 2000 == 1999) {
            ExamSummaryRecord e;
            e.timeMs = r.timeMs + 1;
            e.chosenCount = 3;
            e.parts = {0, 1, 2};
            e.predictedAccepted = 0.5;
            const std::string exam = formatExamLine(e);
            bytes += std::fwrite(exam.data(), 1, exam.size(), f);
        }
    }
    std::fclose(f);
    return bytes;
}

// Resident memory of this process now and at its highest, in kB (/proc/self/status).
struct Resident {
    long nowKb = 0, peakKb = 0;
};
Resident resident() {
    std::ifstream status("/proc/self/status");
    Resident r;
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") status >> r.nowKb;
        if (key == "VmHWM:") status >> r.peakKb;
    }
    return r;
}

// What one child measured: the start's read, its peak memory, and the progress screen after.
struct LargeFigures {
    double startMs = -1;
    long peakGrowthKb = -1, peakKb = -1;
    double screenMs = -1;
    int seen = 0;
};

// Everything the progress screen shows, from the kept history brought up to date.
double keptScreenFigures(StatementBank& bank, HistoryKeeping& history, Figures& figures, int& checksum) {
    double best = 1e9;
    for (int round = 0; round < rounds; ++round) {
        auto start = std::chrono::steady_clock::now();
        KeptHistory& kept = keptHistory(history);
        const HistoryLog log = summaryLogOf(kept);
        const std::int64_t now = startMs + 60LL * 86'400'000;
        computeProgress(bank, LanguageFinnish, kept, now, figures.table);
        auto counts = countStatementStates(bank, figures.table);
        DrillPick pick = pickDrill(bank, figures.table, {true, true, true});
        for (int i = 0; i < bank.statementCount; ++i)
            figures.chances[i] = rightChanceAt(figures.table, i, now);
        const int all[] = {0, 1, 2};
        Readiness readiness = computeReadiness(bank, figures.chances.data(), all, 3);
        RecentExams recent = latestExams(log, LanguageFinnish);
        PredictionScore score = predictionScore(log, LanguageFinnish);
        best = std::min(best, milliseconds(std::chrono::steady_clock::now() - start));
        checksum = counts[0].total.statements + pick.count + readiness.mostLikelyStep + recent.count + score.exams;
    }
    return best;
}

constexpr int startRounds = 5;

// In a child of its own (so that its peak memory is its own): the history read at the start,
// kept (or, with wholeRead, read whole as before), then the progress screen's figures.
LargeFigures measureLarge(StatementBank& bank, const std::string& path, bool wholeRead) {
    int results[2];
    LargeFigures figures;
    if (::pipe(results) != 0) return figures;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(results[0]);
        static Figures screen;
        static HistoryKeeping history;  // the run's history record, as start-up settles it
        int checksum = 0;
        const Resident before = resident();
        figures.startMs = 1e9;
        for (int round = 0; round < startRounds; ++round) {
            // A start: nothing kept yet. The last round's record is given back before the clock
            // starts, as a program starting has none to give back.
            history.path = path;
            history.read = KeptHistory{};
            auto start = std::chrono::steady_clock::now();
            if (wholeRead) {
                const HistoryLog log = readHistoryFile(path);
                computeProgress(bank, LanguageFinnish, log, startMs, screen.table);
            } else {
                computeProgress(bank, LanguageFinnish, keptHistory(history), startMs, screen.table);
            }
            figures.startMs = std::min(figures.startMs, milliseconds(std::chrono::steady_clock::now() - start));
        }
        const Resident after = resident();
        figures.peakGrowthKb = after.peakKb - before.nowKb;
        figures.peakKb = after.peakKb;
        figures.seen = screen.table.seen;
        figures.screenMs = wholeRead ? progressScreenFigures(bank, path, screen, checksum)
                                     : keptScreenFigures(bank, history, screen, checksum);
        const ssize_t written = ::write(results[1], &figures, sizeof figures);
        ::_exit(written == static_cast<ssize_t>(sizeof figures) ? 0 : 1);
    }
    ::close(results[1]);
    if (child > 0) {
        if (::read(results[0], &figures, sizeof figures) != static_cast<ssize_t>(sizeof figures))
            figures = LargeFigures{};
        ::waitpid(child, nullptr, 0);
    }
    ::close(results[0]);
    return figures;
}

}  // namespace

int main() {
    char pattern[] = "/tmp/kmoduli-bench-history-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) return 1;
    const std::string dir = made;
    const std::string path = dir + "/history.txt";
    static Figures figures;
    int checksum = 0;
    const auto held = std::make_unique<LanguageBanks>();  // large: off the stack
    LanguageBanks& banks = *held;
    StatementBank& bank = banks.of(LanguageFinnish);

    if (!loadBundledBank(banks, ownFolder())) {
        std::printf("the bundled bank was not found beside the benchmark (%s)\n",
                    ownFolder().c_str());
        return 1;
    }
    const int bundledStatements = bank.statementCount;
    const std::size_t bytes = writeHistory(bank, path).size();
    const double bundled = progressScreenFigures(bank, path, figures, checksum);
    std::printf("history: %d records, %zu bytes\n", recordCount, bytes);
    std::printf(
        "progress figures, bundled bank (%4d statements): %8.3f ms (best of %d; goal below 50)\n",
        bundledStatements, bundled, rounds);
    std::printf("  %d statements seen, check %d\n", figures.table.seen, checksum);

    double readinessBest = 1e9;
    Readiness readiness;
    const int all[] = {0, 1, 2};
    for (int round = 0; round < 200; ++round) {
        auto start = std::chrono::steady_clock::now();
        readiness = computeReadiness(bank, figures.chances.data(), all, 3);
        readinessBest =
            std::min(readinessBest, milliseconds(std::chrono::steady_clock::now() - start));
    }
    std::printf(
        "readiness, bundled bank:                        %8.3f ms (best of 200; goal within 10)\n",
        readinessBest);
    std::printf("  accepted %.4f, most likely grade step %d of 0-6\n", readiness.accepted,
                readiness.mostLikelyStep);
    releaseBank(bank);

    buildLargeBank(bank);
    writeHistory(bank, path);
    const double large = progressScreenFigures(bank, path, figures, checksum);
    std::printf(
        "progress figures, large bank   (%4d statements): %8.3f ms (best of %d; goal below 50)\n",
        bank.statementCount, large, rounds);
    std::printf("  %d statements seen, check %d\n", figures.table.seen, checksum);

    // One answer appended to the history of 100,000 records, as the quiz will at a key.
    AnswerRecord record;
    record.timeMs = startMs;
    record.fingerprint = statementFingerprint(bank.statements[0]);
    constexpr int appends = 2000;
    double total = 0, worst = 0;
    for (int i = 0; i < appends; ++i) {
        record.timeMs += 1000;
        auto start = std::chrono::steady_clock::now();
        if (appendAnswer(path, record) != HistoryWritten) std::printf("an append failed\n");
        const double ms = milliseconds(std::chrono::steady_clock::now() - start);
        total += ms;
        worst = std::max(worst, ms);
    }
    std::printf("one append: %.4f ms on average, %.4f ms at most (%d appends; goal under 1)\n",
                total / appends, worst, appends);

    // A history of 1,000,000 records on the large bank: the start's read and the progress screen
    // after it, kept in memory against read whole each time (the way before).
    const std::size_t largeBytes = writeLargeHistory(bank, path);
    const LargeFigures kept = measureLarge(bank, path, false);
    const LargeFigures whole = measureLarge(bank, path, true);
    std::printf("history of %d records (%zu bytes), large bank:\n", largeRecordCount, largeBytes);
    std::printf("  at the start, kept:  %8.1f ms (best of %d), peak memory %6.1f MB (%.1f MB more than "
                "before it; goal under 100 ms and 20 MB)\n",
                kept.startMs, startRounds, kept.peakKb / 1024.0, kept.peakGrowthKb / 1024.0);
    std::printf("  progress screen after, kept: %8.3f ms (best of %d; goal under 5)\n", kept.screenMs, rounds);
    std::printf("  read whole instead:  %8.1f ms at the start, peak memory %6.1f MB (%.1f MB more); "
                "its progress screen %8.1f ms\n",
                whole.startMs, whole.peakKb / 1024.0, whole.peakGrowthKb / 1024.0, whole.screenMs);
    if (kept.seen != whole.seen) std::printf("  the two disagree: %d and %d statements seen\n", kept.seen, whole.seen);

    ::unlink(path.c_str());
    ::rmdir(made);
    return 0;
}
