// SPDX-License-Identifier: MIT
// loadBank: the three data files of a language read part by part into the statement bank, each
// decision told to a load report (the load screen, or another sink).
#include <cerrno>
#include <cstring>
#include <string>

#include "bank/assembly.h"
#include "bank/bank.h"
#include "bank/data_file.h"
#include "bank/load_report.h"
#include "bank/load_screen.h"
#include "bank/part_load.h"
#include "platform/console.h"
#include "platform/data_arrival.h"
#include "platform/exit_status.h"
#include "text/bank_texts.h"
#include "ui/any_key.h"
#include "ui/screen.h"

namespace {

// Fills the statement bank from the data files, one part after the other. loadBank empties the
// bank, then loadPart opens each file, takes its first line and hands over to readItems, which
// pulls display lines from the assembly: beginItem decides what a head starts, and storeLine
// copies the text. A PartLoad carries the position, current sign and group through one part, while
// the statement count runs on over all parts. Pointers to an item are set before its text is
// stored, so beginItem must come before storeLine.
enum PartOutcome { PartDone, LoadAbandoned };

// Line 1: the identification before the first double quote, the version (first 20) after it.
void takeIdentificationLine(BankPart& part, const char* line) {
    const char* quote = std::strchr(line, '"');
    std::size_t idLength = quote ? static_cast<std::size_t>(quote - line) : std::strlen(line);
    // Longer text is cut to 30 bytes, which leaves room for the NUL.
    if (idLength > sizeof part.identification - 1) idLength = sizeof part.identification - 1;
    std::memcpy(part.identification, line, idLength);
    part.identification[idLength] = 0;
    part.version[0] = 0;
    if (quote) {
        std::size_t versionLength = std::strlen(quote + 1);
        if (versionLength > sizeof part.version - 1) versionLength = sizeof part.version - 1;
        std::memcpy(part.version, quote + 1, versionLength);
        part.version[versionLength] = 0;
    }
}

void completeGroup(StatementBank& bank, PartLoad& load, const LoadReport& report) {
    BankPart& part = bank.parts[load.part];
    StatementGroup& group = part.groups[part.groupCount];
    group.number = static_cast<std::int16_t>(load.groupInProgress);
    report.groupDone(report.sink, group);
    ++part.groupCount;
}

// Completes the group in progress and opens the next one; false when the table of groups is full
// (the rest of the file is then dropped).
bool switchGroups(StatementBank& bank, PartLoad& load, const LoadReport& report, int newGroup, int line) {
    BankPart& part = bank.parts[load.part];
    if (load.groupInProgress != -1) {
        completeGroup(bank, load, report);
        if (part.groupCount >= maxGroups) {
            load.groupsFull = true;
            report.groupsFull(report.sink, line);
            return false;
        }
        part.groups[part.groupCount].statementCount = 0;
    }
    load.groupInProgress = newGroup;
    report.groupBegun(report.sink, newGroup, line);
    return true;
}

void createStatement(StatementBank& bank, PartLoad& load, const DisplayLine& line) {
    BankPart& part = bank.parts[load.part];
    Statement& s = bank.statements[bank.statementCount];
    s = Statement{};
    s.part = static_cast<std::uint8_t>(load.part);
    s.groupIndex = static_cast<std::uint8_t>(part.groupCount);
    s.number = line.number;
    s.sign = line.sign;
    s.lineCount = 0;
    s.answer = '?';
    s.text = part.textStore + load.position + 1;
    s.explanation = nullptr;
    ++part.groups[part.groupCount].statementCount;
    ++bank.statementCount;
}

// The head of an item: explanation, group title or statement. False when nothing more of the part
// is stored.
bool beginItem(StatementBank& bank, PartLoad& load, const LoadReport& report, const DisplayLine& line) {
    BankPart& part = bank.parts[load.part];
    char* const next = part.textStore + load.position + 1;
    load.itemLine = line.line;
    switch (line.sign) {
        case '!':
            if (load.sign == '+' || load.sign == '-') {
                bank.statements[bank.statementCount - 1].explanation = next;
                load.sign = '!';
                report.explanationTaken(report.sink, line.line);
            } else {
                report.explanationRejected(report.sink, line.line);
                load.sign = ' ';
            }
            return true;
        case '*':
            if (line.group != load.groupInProgress) {
                if (!switchGroups(bank, load, report, line.group, line.line)) return false;
                part.groups[part.groupCount].title = next;
                load.labelWaiting = true;
                report.titleTaken(report.sink, line.group, line.line);
            } else {
                report.titleIgnored(report.sink, line.group, line.line);
            }
            load.sign = '*';
            return true;
        default:  // '+' or '-'
            break;
    }
    if (line.group != load.groupInProgress) {
        if (!switchGroups(bank, load, report, line.group, line.line)) return false;
        if (!part.groups[part.groupCount].title)
            report.groupLabelDue(report.sink, load.part, part.groups[part.groupCount], line.group);
    }
    // A titled group shows its title at its first statement.
    if (load.labelWaiting && part.groups[part.groupCount].title) {
        report.groupLabelDue(report.sink, load.part, part.groups[part.groupCount], line.group);
        load.labelWaiting = false;
    }
    load.sign = line.sign;
    if (bank.statementCount < maxStatements) {
        createStatement(bank, load, line);
        report.statementTaken(report.sink, bank.statements[bank.statementCount - 1], line.line);
        return true;
    }
    load.limitReached = true;
    report.limitReached(report.sink, line.line);
    return false;
}

// One display line into the text store: the separator, then its text unless the item is dropped.
void storeLine(StatementBank& bank, PartLoad& load, const DisplayLine& line, bool begins) {
    char* const store = bank.parts[load.part].textStore;
    if (begins) {
        store[load.position++] = 0;
    } else {
        store[load.position++] = '\r';
        store[load.position++] = '\n';
    }
    if (load.sign == ' ') return;
    if (bank.statementCount > 0) {
        Statement& last = bank.statements[bank.statementCount - 1];
        if (last.lineCount < 255) ++last.lineCount;
    }
    // A line assembled in its place is there already; one kept aside is copied.
    if (line.chars() != store + load.position)
        std::memcpy(store + load.position, line.chars(), static_cast<std::size_t>(line.length));
    load.position += static_cast<std::size_t>(line.length);
    store[load.position] = 0;
}

// The keyboard is looked at on a part's first line, every this many lines after it (some 10 kB
// of the file, microseconds of work) and at the part's end: not at every line, where each look's
// terminal calls cost more than the line itself.
constexpr int linesBetweenKeyLooks = 128;

PartOutcome readItems(BankReading& reading, StatementBank& bank, PartLoad& load, const LoadReport& report) {
    BankPart& part = bank.parts[load.part];
    load.position = 0;
    load.sign = ' ';
    int linesSinceLook = linesBetweenKeyLooks;
    DisplayLine& display = reading.assembly.display;
    // The next line is assembled in the store where it would go, when the longest one fits there.
    auto placeNextLine = [&] {
        const bool fits = load.position + 2 + displayLineMax + 1 <= part.textStoreSize;
        display.storeAt = !load.stopped() && fits ? part.textStore + load.position : nullptr;
    };
    placeNextLine();
    while (nextDisplayLine(reading.assembly, reading.file, bank, report) >= 0) {
        if (++linesSinceLook >= linesBetweenKeyLooks) {
            linesSinceLook = 0;
            if (report.escapeWanted(report.sink)) {
                closeDataFile(reading.file);
                return LoadAbandoned;
            }
        }
        if (load.stopped()) continue;
        const DisplayLine& line = reading.assembly.display;
        const bool begins = line.sign != ' ';
        // The store is never written past its end: separator, text and its NUL must fit.
        if (load.position + (begins ? 1 : 2) + static_cast<std::size_t>(line.length) + 1 > part.textStoreSize) {
            load.storeFull = true;
            bank.textLost = true;
            report.storeFull(report.sink, begins ? line.line : load.itemLine, begins);
            continue;
        }
        if (begins && !beginItem(bank, load, report, line)) continue;
        storeLine(bank, load, line, begins);
        placeNextLine();
    }
    display.storeAt = nullptr;
    if (linesSinceLook > 0 && report.escapeWanted(report.sink)) {
        closeDataFile(reading.file);
        return LoadAbandoned;
    }
    part.textStore[load.position] = 0;
    if (!load.groupsFull) completeGroup(bank, load, report);
    int total = 0;
    for (int g = 0; g < part.groupCount; ++g) total += part.groups[g].statementCount;
    report.partDone(report.sink, load.part, total);
    return PartDone;
}

// Why a file that is there did not open, in the load's language.
std::string unreadableReason(Language language, int error) {
    if (error == EACCES || error == EPERM) return msgIn(language, noReadPermissionText);
    // Error 0 means there is no system message to add, so the general text stands alone.
    std::string reason = msgIn(language, readFailureText);
    if (error != 0) reason += std::string(" (") + std::strerror(error) + ")";
    return reason;
}

PartOutcome loadPart(BankReading& reading, StatementBank& bank, const BankSettings& settings, int p, Language language, const LoadReport& report) {
    DataFileState& file = reading.file;
    PartLoad load;
    load.part = p;
    report.partBegun(report.sink, p);
    BankPart& part = bank.parts[p];
    const char* name = partFileName(p, language);

    const int opened = openDataFile(language, file, settings, name, true, name);
    if (opened == dataFileUnreadable) {
        report.fileUnreadable(report.sink, p, name, unreadableReason(language, file.openError).c_str());
        return PartDone;
    }
    if (opened != dataFileOpened) {
        report.fileMissing(report.sink, p, name);
        return PartDone;
    }
    const long length = dataFileLength(file);
    if (length < 0) {
        setColours(LightGrey, -1);
        printFormatted("%s\r\n", msgIn(language, lengthUnknownText));
        closeDataFile(file);
        endProgramFatal(exitFatalData, msgIn(language, lengthUnknownText));
    }
    part.fileLength = length;

    char line[31];
    if (readLine(file, line, 30) < 0) line[0] = 0;
    takeIdentificationLine(part, line);
    report.fileOpened(report.sink, p, name, part);

    if (part.textStore) {
        printFormatted("%s\r\n", storeAlreadyPresentText);
        if (readAnyKey() == '*') endProgramFatal(exitFatalStore, storeAlreadyPresentText);
        closeDataFile(file);
        return PartDone;
    }
    if (!allocateTextStore(bank, p)) {
        printFormatted("%s\r\n", msgIn(language, p == 0 ? noMemoryText : noMemoryForAllText));
        if (!offerMemoryChoice(bank, load, report.questionLanguage)) {
            closeDataFile(file);
            return PartDone;
        }
    }
    report.itemsBegin(report.sink, p);
    return readItems(reading, bank, load, report);
}

// The bank's exam layout, when it has one: read through the same checks as the statements, then
// held against the groups just loaded. A layout that is not used is told; the built-in rule holds.
void loadExamLayout(DataFileState& file, StatementBank& bank, const BankSettings& settings, Language language, const LoadReport& report) {
    if (!dataFilePresent(settings, examLayoutFileName)) return;
    const int opened = openDataFile(language, file, settings, examLayoutFileName, true, examLayoutFileName);
    if (opened == dataFileUnreadable) {
        report.layoutRefused(report.sink, LayoutProblem{LayoutFault::Unreadable, 0, "cannot be read"});
        return;
    }
    if (opened != dataFileOpened) return;
    refuseNotOfficial(file);  // a layout that fails the check is not used; the program goes on
    LayoutReading reading;
    constexpr int longestLine = 200;
    char line[longestLine + 1];
    int length = 0;
    for (int number = 1; (length = readLine(file, line, longestLine)) >= 0; ++number)
        takeLayoutLine(reading, std::string_view(line, static_cast<std::size_t>(length)), number);
    closeDataFile(file);
    if (file.failedCheck) {
        report.layoutRefused(report.sink, LayoutProblem{LayoutFault::NotOfficial, 0, "not official"});
        return;
    }
    finishLayout(reading);
    checkLayoutFits(reading, groupSizesOf(bank));
    if (!reading.fine()) {
        report.layoutRefused(report.sink, reading.problems.front());
        return;
    }
    bank.examLayout = reading.layout;
}

}  // namespace

LoadResult loadBank(StatementBank& bank, const BankSettings& settings, Language language, int wrapWidth,
                    Language screenLanguage) {
    LoadScreen screen{language, screenLanguage};
    return loadBank(bank, settings, language, wrapWidth, loadScreenReport(screen));
}

LoadResult loadBank(StatementBank& bank, const BankSettings& settings, Language language, int wrapWidth,
                    const LoadReport& report) {
    waitForDataFiles();
    bank.wrapWidth = static_cast<std::int16_t>(wrapWidth);
    report.loadBegun(report.sink);
    bank.statementCount = 0;
    for (int p = 0; p < partCount; ++p) releasePart(bank, p);
    // The load's own scratch, for the three files and the layout; the files close with it.
    BankReading reading;
    emptySourceLine(reading.assembly);
    bank.examLayout = BankExamLayout{};
    for (int p = 0; p < partCount; ++p)
        if (loadPart(reading, bank, settings, p, language, report) == LoadAbandoned) return loadAbandoned;
    loadExamLayout(reading.file, bank, settings, language, report);
    if (report.loadDone(report.sink) == KeyEsc) return loadScreenEscaped;
    return loadFinished(bank.parts[0].fileLength > 0, bank.parts[1].fileLength > 0);
}

int exitStatusOf(const LoadResult& result) {
    if (result.end == LoadEnd::ScreenEscaped) return exitLoadScreenEscaped;
    if (result.end == LoadEnd::Abandoned) return exitNoBank;
    return (result.firstPart ? 1 : 0) + (result.secondPart ? 2 : 0);
}
