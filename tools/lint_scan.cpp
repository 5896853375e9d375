// SPDX-License-Identifier: MIT
// Reading a content the way the program does, without a terminal: the reader takes the sealed
// content from memory through its open hook, and the loader tells its decisions to a collector.
#include "lint_scan.h"

#include <cstring>
#include <memory>

#include "bank/assembly.h"
#include "bank/bank.h"
#include "bank/data_file.h"
#include "bank/load_report.h"
#include "guide/guide.h"
#include "text/guide_texts.h"

namespace {

// The one file the reader is given: every other name is missing.
struct MemoryFile {
    std::string name;
    std::string bytes;
};

bool openMemoryFile(void* holder, const std::string& name, std::string_view& bytes) {
    const MemoryFile& file = *static_cast<const MemoryFile*>(holder);
    if (name != file.name) return false;
    bytes = file.bytes;
    return true;
}

// The reader reads from memory while it lives; the bank, the file and the hook are given up
// after. It holds the scan's own data file and assembly.
struct ReadingFromMemory {
    MemoryFile file;
    BankReading scratch;
    std::unique_ptr<StatementBank> loaded = std::make_unique<StatementBank>();  // large: off the stack
    StatementBank& bank = *loaded;
    BankSettings settings;  // the hook answers every open: no places are sought
    ReadingFromMemory(std::string name, std::string_view content)
        : file{std::move(name), sealDataContent(content.substr(0, content.find(static_cast<char>(endMarker))))} {
        g_dataFileOpenEdge = DataFileOpenHook{openMemoryFile, &file};
    }
    ~ReadingFromMemory() {
        closeDataFile(scratch.file);
        g_dataFileOpenEdge = DataFileOpenHook{};
        releaseBank(bank);
    }
    ReadingFromMemory(const ReadingFromMemory&) = delete;
    ReadingFromMemory& operator=(const ReadingFromMemory&) = delete;
};

void readLines(BankReading& scratch, ScannedFile& scan) {
    AssemblyState& assembly = scratch.assembly;
    char line[31];
    if (readLine(scratch.file, line, 30) < 0) line[0] = 0;
    scan.identificationLine = line;
    for (;;) {
        int result = readSourceLine(assembly, scratch.file);
        if (result < 0) break;
        ScannedLine scanned;
        scanned.number = assembly.source.line;
        scanned.sign = assembly.source.sign;
        scanned.text.assign(assembly.source.text, static_cast<std::size_t>(assembly.source.length));
        scanned.cut = result == 1;
        scanned.group = assembly.lastHead.group;
        scanned.statement = assembly.lastHead.number;
        scan.lines.push_back(scanned);
    }
}

// The collecting sink of the loader's report.
LoadedPart& partOf(void* sink) { return *static_cast<LoadedPart*>(sink); }
void decided(void* sink, LoadDecisionKind kind, int line, int group = 0, int number = 0, char sign = ' ') {
    partOf(sink).decisions.push_back(LoadDecision{kind, line, group, number, sign});
}

// The screen's calls and the key waits keep the report's defaults; cut lines are found by lint's
// own reading of the lines.
LoadReport collectingReport(LoadedPart& loaded) {
    LoadReport report;
    report.sink = &loaded;
    report.groupBegun = [](void* sink, int number, int line) {
        partOf(sink).groupInProgress = number;
        decided(sink, DecidedGroupBegun, line, number);
    };
    report.titleTaken = [](void* sink, int number, int line) { decided(sink, DecidedTitleTaken, line, number); };
    report.titleIgnored = [](void* sink, int number, int line) { decided(sink, DecidedTitleIgnored, line, number); };
    // A group's number is stored when it is done; the statement's is that of the group begun last.
    report.statementTaken = [](void* sink, const Statement& s, int line) {
        decided(sink, DecidedStatement, line, partOf(sink).groupInProgress, s.number, s.sign);
    };
    report.explanationTaken = [](void* sink, int line) { decided(sink, DecidedExplanation, line); };
    report.explanationRejected = [](void* sink, int line) { decided(sink, DecidedExplanationRejected, line); };
    report.groupsFull = [](void* sink, int line) { decided(sink, DecidedGroupsFull, line); };
    report.limitReached = [](void* sink, int line) { decided(sink, DecidedLimitReached, line); };
    report.storeFull = [](void* sink, int itemLine, bool atHead) {
        decided(sink, atHead ? DecidedStoreFullAtHead : DecidedStoreFull, itemLine);
    };
    return report;
}

void takeLoadedPart(const StatementBank& bank, LoadedPart& loaded, int partIndex) {
    const BankPart& part = bank.parts[static_cast<std::size_t>(partIndex)];
    loaded.identification = part.identification;
    loaded.version = part.version;
    int begun = 0;
    for (const LoadDecision& d : loaded.decisions)
        if (d.kind == DecidedGroupBegun) ++begun;
    for (int g = 0; g < part.groupCount && g < begun; ++g) {
        const StatementGroup& group = part.groups[static_cast<std::size_t>(g)];
        loaded.groups.push_back(LoadedGroup{group.number, group.title ? group.title : "", group.statementCount});
    }
    loaded.textLost = bank.textLost;
}

}  // namespace

bool scanContent(std::string_view content, const ScanTarget& target, int wrapWidth, ScannedFile& scan,
                 std::string& error) {
    const char* fileName = partFileName(target.part, target.language);
    ReadingFromMemory reading(fileName, content);
    StatementBank& bank = reading.bank;
    const BankSettings& settings = reading.settings;
    {
        bank.wrapWidth = static_cast<std::int16_t>(wrapWidth);
        DisplayLine probe;
        probe.sign = '+';
        scan.statementFirstRoom = displayRoom(probe, bank.wrapWidth);
        probe.sign = ' ';
        scan.room = displayRoom(probe, bank.wrapWidth);
        const LoadReport report = collectingReport(scan.loaded);
        BankReading& scratch = reading.scratch;
        if (openDataFile(target.language, scratch.file, settings, fileName, false) != dataFileOpened) {
            error = "the reader did not open it";
            return false;
        }
        readLines(scratch, scan);
        scratch.assembly = AssemblyState{};
        if (openDataFile(target.language, scratch.file, settings, fileName, false) != dataFileOpened) return false;
        char line[31];
        readLine(scratch.file, line, 30);
        emptySourceLine(scratch.assembly);
        while (nextDisplayLine(scratch.assembly, scratch.file, bank, report) >= 0) {
            const DisplayLine& d = scratch.assembly.display;
            scan.display.push_back(ScannedDisplayLine{d.sign, d.group, d.number,
                                                      std::string(d.text, static_cast<std::size_t>(d.length))});
        }
        closeDataFile(scratch.file);
        scratch.assembly = AssemblyState{};
        bank.textLost = false;
        loadBank(bank, settings, target.language, wrapWidth, report);
        takeLoadedPart(bank, scan.loaded, target.part);
    }
    return true;
}

bool scanGuide(std::string_view content, Language language, LoadedGuide& guide, std::string& error) {
    ReadingFromMemory reading(msgIn(language, guideFileName), content);
    GuideStore store;
    const bool loaded = isSettled(loadGuide(reading.settings, store, language));
    {
        for (int p = 0; loaded && p < store.pageCount && p < guidePageLimit; ++p) {
            const GuidePage& page = store.pages[static_cast<std::size_t>(p)];
            guide.pageLines.push_back(page.lineCount);
            int end = page.start;
            for (int l = 0; l < page.lineCount; ++l)
                end += static_cast<int>(std::strlen(store.text.data() + end)) + 1;
            guide.storeUsed = end;
        }
    }
    if (!loaded) error = "the guide viewer did not read it";
    return loaded;
}
