// SPDX-License-Identifier: MIT
// Reading a content the way the program does, without a terminal: a silent console edge that
// answers every key wait with Enter, over a sealed temporary copy.
#include "lint_scan.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "bank/assembly.h"
#include "bank/bank.h"
#include "bank/data_file.h"
#include "file_io.h"
#include "framing.h"
#include "guide/guide.h"
#include "platform/console.h"
#include "platform/global_records.h"
#include "text/guide_texts.h"
#include "text/program_state.h"

namespace {

// The loader never ends the program for a file sealed here; a hang would need endless key waits.
struct SilentEnd {
    int status;
};

long silentKeysRead = 0;
constexpr long silentKeyLimit = 100000;

int silentKey() {
    if (++silentKeysRead > silentKeyLimit) throw SilentEnd{-1};
    return '\r';
}
bool silentKeyWaiting() { return false; }
void silentPause(int) {}
void silentTone(int, int) {}
void silentEndProgram(int status) { throw SilentEnd{status}; }

// Every global record goes aside while lint reads, and comes back when it is done.
struct SavedState {
    SavedState() {
        keepGlobalRecords();
        resetGlobalRecords();
    }
    ~SavedState() { putBackGlobalRecords(); }
};

struct TemporaryDirectory {
    std::string path;
    ~TemporaryDirectory() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

void readLines(ScannedFile& scan, const std::string_view content) {
    char line[31];
    if (readLine(line, 30) < 0) line[0] = 0;
    scan.identificationLine = line;
    std::size_t lineEnd = content.find_first_of("\n\f");
    scan.firstLineEndsAtFormFeed = lineEnd != std::string_view::npos && content[lineEnd] == '\f';
    int number = scan.firstLineEndsAtFormFeed ? 1 : 2;
    for (;;) {
        int result = readSourceLine();
        if (result < 0) break;
        ScannedLine scanned;
        scanned.number = number++;
        scanned.sign = assembly.source.sign;
        scanned.text.assign(assembly.source.text, static_cast<std::size_t>(assembly.source.length));
        scanned.cut = result == 1;
        scanned.group = assembly.lastHead.group;
        scanned.statement = assembly.lastHead.number;
        scan.lines.push_back(scanned);
    }
}

void readDisplayLines(ScannedFile& scan) {
    char line[31];
    readLine(line, 30);
    emptySourceLine();
    while (nextDisplayLine() >= 0) {
        const DisplayLine& d = assembly.display;
        scan.display.push_back(ScannedDisplayLine{d.sign, d.group, d.number,
                                                  std::string(d.text, static_cast<std::size_t>(d.length))});
    }
}

std::string joinedDisplayLines(const char* text) {
    std::string joined;
    for (const char* c = text; *c; ++c) {
        if (*c == '\r') continue;
        joined += *c == '\n' ? ' ' : *c;
    }
    return joined;
}

void takeLoadedPart(ScannedFile& scan, int partIndex) {
    const BankPart& part = bank.parts[static_cast<std::size_t>(partIndex)];
    LoadedPart& loaded = scan.loaded;
    loaded.identification = part.identification;
    loaded.version = part.version;
    for (int g = 0; g < part.groupCount; ++g) {
        const StatementGroup& group = part.groups[static_cast<std::size_t>(g)];
        loaded.groups.push_back(LoadedGroup{group.number, group.title ? joinedDisplayLines(group.title) : "",
                                            group.statementCount});
    }
    loaded.statementCount = bank.statementCount;
    for (int s = 0; s < bank.statementCount; ++s) {
        const Statement& statement = bank.statements[static_cast<std::size_t>(s)];
        if (statement.explanation) ++loaded.explanationCount;
        loaded.statements.push_back(
            LoadedStatement{part.groups[statement.groupIndex].number, statement.number, statement.sign});
    }
    loaded.textLost = bank.textLost;
    loaded.textStoreSize = part.textStoreSize;
}

// Seals the content as fileName into a private temporary directory, points the program's data
// locations there with a silent console, and runs body. The program's state is put back after.
bool runOverSealedCopy(std::string_view content, const char* fileName, int language,
                       const std::function<bool()>& body, std::string& error) {
    TemporaryDirectory directory;
    std::string pattern = (std::filesystem::temp_directory_path() / "kmoduli-lint-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) {
        error = std::string("cannot make a temporary directory: ") + std::strerror(errno);
        return false;
    }
    directory.path = name.data();
    SavedState saved;
    if (!replaceFile(directory.path + "/" + fileName, sealContent(content), error)) return false;

    consoleEdge = ConsoleEdge{silentKey, silentKeyWaiting, silentPause, silentTone, silentEndProgram};
    silentKeysRead = 0;
    program.currentLanguage = language;
    program.outputLanguage = language;
    program.dataLocations = {DataLocation{"", directory.path + "/"}, DataLocation{"", directory.path + "/"}};
    try {
        if (!body()) {
            error = "cannot open the temporary copy";
            return false;
        }
    } catch (const SilentEnd& ended) {
        error = "the loader stopped (status " + std::to_string(ended.status) + ")";
        return false;
    }
    return true;
}

}  // namespace

bool scanContent(std::string_view content, const ScanTarget& target, int wrapWidth, ScannedFile& scan,
                 std::string& error) {
    const char* fileName = partFileName(target.part, target.language);
    return runOverSealedCopy(
        content, fileName, target.language,
        [&] {
            bank.wrapWidth = static_cast<std::int16_t>(wrapWidth);
            bank.textLost = false;
            DisplayLine probe;
            probe.sign = '+';
            scan.statementFirstRoom = displayRoom(probe);
            probe.sign = ' ';
            scan.room = displayRoom(probe);
            if (openDataFile(fileName, false) != 0) return false;
            readLines(scan, content);
            assembly = AssemblyState{};
            if (openDataFile(fileName, false) != 0) return false;
            readDisplayLines(scan);
            assembly = AssemblyState{};
            bank.textLost = false;
            loadBank(target.language);
            takeLoadedPart(scan, target.part);
            return true;
        },
        error);
}

bool scanGuide(std::string_view content, int language, LoadedGuide& guide, std::string& error) {
    const char* fileName = msgIn(language, guideFileName);
    return runOverSealedCopy(
        content, fileName, language,
        [&] {
            if (loadGuide() < 0) return false;
            for (int p = 0; p < guideStore.pageCount && p < guidePageLimit; ++p) {
                const GuidePage& page = guideStore.pages[static_cast<std::size_t>(p)];
                guide.pageLines.push_back(page.lineCount);
                int end = page.start;
                for (int l = 0; l < page.lineCount; ++l)
                    end += static_cast<int>(std::strlen(guideStore.text.data() + end)) + 1;
                guide.storeUsed = end;
            }
            return true;
        },
        error);
}
