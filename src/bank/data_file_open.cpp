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
#include "text/program_state.h"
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
TryOutcome tryOpen(const std::string& path) {
    const FoundFile found = findFileAnyCase(path);
    if (found.result == FileNameClash) reportNameClash(found);
    if (found.result != FileFound) return TryAbsent;
    errno = 0;
    std::FILE* file = openForReading(found.path);
    if (!file) {
        // Not a regular file (errno untouched), or gone meanwhile: as if it were not there.
        if (errno == 0 || errno == ENOENT) return TryAbsent;
        g_dataFile.openError = errno;
        return TryUnreadable;
    }
    // Unbuffered: the reader's blocks are large, and stdio would only copy them once more.
    std::setvbuf(file, nullptr, _IONBF, 0);
    g_dataFile.file = file;
    g_dataFile.path = found.path;
    return TryOpened;
}

char disketteLetter(const DataLocation& location) {
    if (location.drive.size() != 2 || location.drive[1] != ':') return 0;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(location.drive[0])));
    return letter == 'A' || letter == 'B' ? letter : 0;
}

// Asks for the diskette until the file opens (1) or the user gives up with Esc (0).
bool promptForDiskette(char letter, const char* name, const std::string& seekName) {
    for (;;) {
        beep();
        putText("\r\n");
        printFormatted("%s %c: %s %s", msgIn(g_dataFile.language, insertDisketteText), letter,
                       msgIn(g_dataFile.language, disketteWithFileText), name);
        // The hint bar resets the window; the caller's (a load screen column) is put back.
        const WindowAndCursor saved = saveWindowAndCursor();
        showKeyHintIn(g_dataFile.language, HintDiskette);
        int key = readAnyKey();
        showKeyHint(-1);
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
        if (tryOpen(path) == TryOpened) return true;
    }
}

// The bytes the open hook hands for the name; false when it has none.
bool openFromHook(const std::string& seekName) {
    std::string_view bytes;
    if (!g_dataFile.openHook.open(g_dataFile.openHook.holder, seekName, bytes)) return false;
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;  // one block holds them
    g_dataFile.inMemory = true;
    g_dataFile.memory = bytes;
    g_dataFile.memoryLength = bytes.size();
    g_dataFile.path.clear();
    return true;
}

}  // namespace

bool dataFilePresent(const BankSettings& settings, const std::string& name) {
    if (g_dataFile.openHook.open) {
        std::string_view bytes;
        return g_dataFile.openHook.open(g_dataFile.openHook.holder, name, bytes);
    }
    const int first = settings.firstDataLocation == 1 ? 1 : 0;
    for (int i = first; i <= 1; ++i)
        if (findFileAnyCase(locationPath(settings.dataLocations[i], name)).result == FileFound) return true;
    return false;
}

int openDataFile(const BankSettings& settings, const char* name, bool officialOnly) {
    return openDataFile(settings, name, officialOnly, name);
}

int openDataFile(const BankSettings& settings, const char* name, bool officialOnly, const std::string& seekName) {
    return openDataFile(settings, name, officialOnly, seekName, g_program.currentLanguage);
}

int openDataFile(const BankSettings& settings, const char* name, bool officialOnly, const std::string& seekName,
                 Language language) {
    closeDataFile();
    g_dataFile.officialOnly = officialOnly;
    g_dataFile.officialRefused = false;
    g_dataFile.failedCheck = false;
    g_dataFile.language = language;
    setColours(LightGrey, Black);
    const int first = settings.firstDataLocation == 1 ? 1 : 0;
    g_dataFile.openError = 0;
    bool opened = g_dataFile.openHook.open && openFromHook(seekName);
    if (g_dataFile.openHook.open && !opened) return dataFileMissing;
    // A file that is there but cannot be read is not looked for elsewhere: another location's
    // file of the same name would stand in for it unseen.
    for (int i = first; i <= 1 && !opened; ++i) {
        const TryOutcome outcome = tryOpen(locationPath(settings.dataLocations[i], seekName));
        if (outcome == TryUnreadable) return dataFileUnreadable;
        opened = outcome == TryOpened;
    }
    for (int i = 1 - first; i >= 0 && !opened; --i) {
        char letter = disketteLetter(settings.dataLocations[i]);
        if (!letter) continue;
        if (!promptForDiskette(letter, name, seekName)) return dataFileMissing;
        opened = true;
    }
    if (!opened) return dataFileMissing;
    g_dataFile.name = name;
    g_dataFile.reading = true;
    g_dataFile.blockCount = 0;
    g_dataFile.blockPosition = 0;
    g_dataFile.checksum = checksumInitialValue;
    g_dataFile.line = 1;
    return dataFileOpened;
}
