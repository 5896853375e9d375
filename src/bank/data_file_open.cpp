// SPDX-License-Identifier: MIT
// Finding a data file: the two data locations in turn, then the diskette prompt for a location on
// drive A: or B:.
#include <cctype>
#include <cerrno>
#include <climits>
#include <string>

#include "bank/bank.h"
#include "bank/data_file.h"
#include "platform/console.h"
#include "platform/file_names.h"
#include "platform/files.h"
#include "text/bank_texts.h"
#include "ui/any_key.h"
#include "ui/key_hint.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace {

bool endsWithSeparator(const std::string& s) {
    return !s.empty() && (s.back() == '/' || s.back() == '\\');
}

std::string locationPath(const DataLocation& location, const std::string& name) {
    std::string path = location.drive + location.directory;
    if (!location.directory.empty() && !endsWithSeparator(location.directory)) path += '/';
    return path + name;
}

enum TryOutcome { TryOpened, TryAbsent, TryUnreadable };

// Opens the file that the path finds whatever the case of its name. Two files that fit are
// named on the screen and neither is opened. A file that is there but does not open keeps its
// reason (errno) for the caller.
TryOutcome tryOpen(DataFileState& data, const std::string& path) {
    const FoundFile found = findFileAnyCase(path);
    if (found.result == FileNameClash) reportNameClash(data.language, found);
    if (found.result != FileFound) return TryAbsent;
    errno = 0;
    std::FILE* file = openForReading(found.path);
    if (!file) {
        // Not a regular file (errno untouched), or gone meanwhile: as if it were not there.
        if (errno == 0 || errno == ENOENT) return TryAbsent;
        data.openError = errno;
        return TryUnreadable;
    }
    // Unbuffered: the reader's blocks are large, and stdio would only copy them once more.
    std::setvbuf(file, nullptr, _IONBF, 0);
    data.file = file;
    data.path = found.path;
    return TryOpened;
}

char disketteLetter(const DataLocation& location) {
    if (location.drive.size() != 2 || location.drive[1] != ':') return 0;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(location.drive[0])));
    return letter == 'A' || letter == 'B' ? letter : 0;
}

// Asks for the diskette until the file opens (1) or the user gives up with Esc (0).
bool promptForDiskette(DataFileState& data, char letter, const char* name, const std::string& seekName) {
    for (;;) {
        beep();
        putText("\r\n");
        printFormatted("%s %c: %s %s", msgIn(data.language, insertDisketteText), letter,
                       msgIn(data.language, disketteWithFileText), name);
        // The hint bar resets the window; the caller's (a load screen column) is put back.
        const WindowAndCursor saved = saveWindowAndCursor();
        showKeyHint(data.language, HintDiskette);
        int key = readAnyKey();
        showKeyHint(data.language, -1);
        restoreWindowAndCursor(saved);
        if (key == KeyEsc) {
            clearWindow();
            return false;
        }
        gotoXY(1, whereY());
        clearToEndOfLine();
        std::string path = std::string(1, letter) + ":" + currentDirectoryOfDrive(letter);
        if (!endsWithSeparator(path)) path += '/';
        path += seekName;
        if (whereY() > 1) gotoXY(whereX(), whereY() - 1);
        if (tryOpen(data, path) == TryOpened) return true;
    }
}

// The bytes the open hook hands for the name; false when it has none.
bool openFromHook(DataFileState& data, const std::string& seekName) {
    std::string_view bytes;
    if (!g_dataFileOpenEdge.open(g_dataFileOpenEdge.holder, seekName, bytes)) return false;
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;  // one block holds them
    data.inMemory = true;
    data.memory = bytes;
    data.memoryLength = bytes.size();
    data.path.clear();
    return true;
}

}  // namespace

bool dataFilePresent(const BankSettings& settings, const std::string& name) {
    if (g_dataFileOpenEdge.open) {
        std::string_view bytes;
        return g_dataFileOpenEdge.open(g_dataFileOpenEdge.holder, name, bytes);
    }
    const int first = settings.firstDataLocation == 1 ? 1 : 0;
    for (int i = first; i <= 1; ++i)
        if (findFileAnyCase(locationPath(settings.dataLocations[i], name)).result == FileFound) return true;
    return false;
}

int openDataFile(Language language, DataFileState& data, const BankSettings& settings, const char* name, bool officialOnly) {
    return openDataFile(language, data, settings, name, officialOnly, name);
}

int openDataFile(Language language, DataFileState& data, const BankSettings& settings, const char* name,
                 bool officialOnly, const std::string& seekName) {
    closeDataFile(data);
    data.officialOnly = officialOnly;
    data.officialRefused = false;
    data.failedCheck = false;
    data.language = language;
    setColours(LightGrey, Black);
    const int first = settings.firstDataLocation == 1 ? 1 : 0;
    data.openError = 0;
    bool opened = g_dataFileOpenEdge.open && openFromHook(data, seekName);
    if (g_dataFileOpenEdge.open && !opened) return dataFileMissing;
    // A file that is there but cannot be read is not looked for elsewhere: another location's
    // file of the same name would stand in for it unseen.
    for (int i = first; i <= 1 && !opened; ++i) {
        const TryOutcome outcome = tryOpen(data, locationPath(settings.dataLocations[i], seekName));
        if (outcome == TryUnreadable) return dataFileUnreadable;
        opened = outcome == TryOpened;
    }
    for (int i = 1 - first; i >= 0 && !opened; --i) {
        char letter = disketteLetter(settings.dataLocations[i]);
        if (!letter) continue;
        if (!promptForDiskette(data, letter, name, seekName)) return dataFileMissing;
        opened = true;
    }
    if (!opened) return dataFileMissing;
    data.name = name;
    data.reading = true;
    data.blockCount = 0;
    data.blockPosition = 0;
    data.checksum = checksumInitialValue;
    data.line = 1;
    return dataFileOpened;
}
