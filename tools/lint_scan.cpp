// Reading a content the way the program does, without a terminal: a silent console edge that
// answers every key wait with Enter, over a sealed temporary copy.
#include "lint_scan.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "bank/assembly.h"
#include "bank/bank.h"
#include "bank/data_file.h"
#include "file_io.h"
#include "framing.h"
#include "platform/console.h"
#include "platform/global_records.h"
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

void takeLoadedPart(ScannedFile& scan) {
    const BankPart& part = bank.parts[0];
    LoadedPart& loaded = scan.loaded;
    loaded.identification = part.identification;
    loaded.version = part.version;
    for (int g = 0; g < part.groupCount; ++g) {
        const StatementGroup& group = part.groups[static_cast<std::size_t>(g)];
        loaded.groups.push_back(LoadedGroup{group.number, group.title ? joinedDisplayLines(group.title) : "",
                                            group.statementCount});
    }
    loaded.statementCount = bank.statementCount;
    for (int s = 0; s < bank.statementCount; ++s)
        if (bank.statements[static_cast<std::size_t>(s)].explanation) ++loaded.explanationCount;
    loaded.textLost = bank.textLost;
}

}  // namespace

bool scanContent(std::string_view content, int wrapWidth, ScannedFile& scan, std::string& error) {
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
    // Part 0's file name in Finnish, so that loadBank reads the copy as its first part.
    const char* fileName = partFileName(0, 0);
    if (!replaceFile(directory.path + "/" + fileName, sealContent(content), error)) return false;

    consoleEdge = ConsoleEdge{silentKey, silentKeyWaiting, silentPause, silentTone, silentEndProgram};
    silentKeysRead = 0;
    program.currentLanguage = 0;
    program.outputLanguage = 0;
    program.dataLocations = {DataLocation{"", directory.path + "/"}, DataLocation{"", directory.path + "/"}};
    bank.wrapWidth = static_cast<std::int16_t>(wrapWidth);
    DisplayLine probe;
    probe.sign = '+';
    scan.statementFirstRoom = displayRoom(probe);
    probe.sign = ' ';
    scan.room = displayRoom(probe);

    try {
        if (openDataFile(fileName, false) != 0) {
            error = "cannot open the temporary copy";
            return false;
        }
        readLines(scan, content);
        assembly = AssemblyState{};
        if (openDataFile(fileName, false) != 0) {
            error = "cannot open the temporary copy";
            return false;
        }
        readDisplayLines(scan);
        assembly = AssemblyState{};
        bank.textLost = false;
        loadBank(0);
        takeLoadedPart(scan);
    } catch (const SilentEnd& ended) {
        error = "the loader stopped (status " + std::to_string(ended.status) + ")";
        return false;
    }
    return true;
}
