// SPDX-License-Identifier: MIT
// Reading the open data file: blocks of 2048 bytes, the running checksum, the end-marker check,
// the not-official report and the read-only marking.
#include "bank/data_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/global_records.h"
#include "text/bank_texts.h"
#include "ui/screen.h"

DataFileState dataFile;

[[maybe_unused]] static const bool dataFileEntered =
    enterRecord(RecordDataFile, OwningRecord<dataFile, closeDataFile>::handling);

namespace {

// The sum of a run of bytes, in a form the compiler turns into vector adds.
std::uint32_t byteSum(const unsigned char* bytes, std::size_t n) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += bytes[i];
    return sum;
}

}  // namespace

std::uint16_t dataContentChecksumFrom(std::uint16_t start, const unsigned char* bytes, std::size_t size) {
    std::uint16_t sum = start;
    // In runs short enough that the 32-bit sum cannot overflow (255 * 2^24 < 2^32).
    for (std::size_t at = 0; at < size; at += std::size_t{1} << 24) {
        const std::size_t n = std::min(size - at, std::size_t{1} << 24);
        sum = static_cast<std::uint16_t>(sum + byteSum(bytes + at, n));
    }
    return sum;
}

std::uint16_t dataContentChecksum(std::string_view content) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(content.data());
    std::uint16_t sum = checksumInitialValue;
    return dataContentChecksumFrom(sum, bytes, content.size());
}

void sealDataContentInPlace(std::string& content) {
    const std::uint16_t sum = dataContentChecksum(content);
    content += static_cast<char>(endMarker);
    content += static_cast<char>(sum >> 8);
    content += static_cast<char>(sum & 0xFF);
}

std::string sealDataContent(std::string_view content) {
    std::string sealed;
    sealed.reserve(content.size() + 3);
    sealed.assign(content);
    sealDataContentInPlace(sealed);
    return sealed;
}

namespace {

void closeFile() {
    if (dataFile.file) std::fclose(dataFile.file);
    dataFile.file = nullptr;
    dataFile.memory = {};
    dataFile.inMemory = false;
}

// The message for a file that failed the check; ends the program when only official files do,
// unless the reader refuses the file itself.
void reportNotOfficial() {
    closeFile();
    dataFile.failedCheck = true;
    setColours(LightMagenta, -1);
    std::string message =
        std::string(msgIn(dataFile.language, fileWord)) + " '" + dataFile.name + "' " +
        msgIn(dataFile.language, notOfficialText) + "\r\n";
    printFormatted("\r\n%s", message.c_str());
    if (dataFile.officialOnly) {
        message += std::string(msgIn(dataFile.language, getNewFileText)) + "\r\n";
        printFormatted("%s\r\n\n", msgIn(dataFile.language, getNewFileText));
    }
    setColours(LightGrey, -1);
    if (dataFile.officialOnly && dataFile.officialRefused) return;  // its reader says what follows
    if (dataFile.officialOnly) endProgramFatal(3, message);
    pauseMs(3000);
}

// The next byte after the end marker: from the block while it lasts, then from the file.
int trailingByte() {
    if (dataFile.blockPosition < dataFile.blockCount) return dataFile.block[dataFile.blockPosition++];
    if (!dataFile.file) return -1;
    int c = std::fgetc(dataFile.file);
    return c == EOF ? -1 : c;
}

bool onDiskette(const std::string& path) {
    if (path.size() < 2 || path[1] != ':') return false;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    return letter == 'A' || letter == 'B';
}

// A file read up to its end marker becomes read-only, unless it cannot be changed or is not the
// user's to change.
void markReadOnly() {
    const std::string& path = dataFile.path;
    if (path.empty()) return;  // bytes handed in memory have no file
    if (!mayMarkReadOnly(resolvedDirectoryOf(path), installedDataHome(), ownedByUser(path))) return;
    int attributes = fileAttributes(path);
    if (attributes < 0 || (attributes & attrReadOnly)) return;
    if (onDiskette(path)) {
        if (probeWriteProtect(path[0], true) & 4) return;
    } else if (onReadOnlyFilesystem(path)) {
        return;
    }
    setReadOnly(path);
}

void checkEndMarker() {
    int high = trailingByte();
    int low = high < 0 ? -1 : trailingByte();
    bool more = low >= 0 && trailingByte() >= 0;
    dataFile.reading = false;
    dataFile.blockCount = 0;
    dataFile.blockPosition = 0;
    dataFile.blockContentEnd = 0;
    if (high < 0 || low < 0 || more || high * 256 + low != dataFile.checksum) reportNotOfficial();
    closeFile();
    markReadOnly();
}

}  // namespace

bool mayMarkReadOnly(const std::string& directory, const std::string& installedHome, bool owned) {
    if (!owned) return false;
    if (installedHome.empty()) return true;
    std::string home = resolvedDirectoryOf(installedHome + "x");
    if (home.empty()) home = installedHome;
    return directory != home;
}

int readByteSlow() {
    if (!dataFile.reading) return -1;
    if (dataFile.blockPosition >= dataFile.blockCount) {
        std::size_t got = 0;
        if (dataFile.inMemory) {
            // The bytes in memory are one block, handed out once.
            dataFile.block = reinterpret_cast<const unsigned char*>(dataFile.memory.data());
            got = dataFile.memory.size();
            dataFile.memory = {};
        } else if (dataFile.file) {
            dataFile.block = dataFile.blockStore.data();
            got = std::fread(dataFile.blockStore.data(), 1, dataBlockSize, dataFile.file);
        }
        dataFile.blockCount = static_cast<int>(got);
        dataFile.blockPosition = 0;
        if (got == 0) {
            dataFile.blockContentEnd = 0;
            dataFile.reading = false;
            reportNotOfficial();
            return -1;
        }
        const void* marker = std::memchr(dataFile.block, endMarker, got);
        const std::size_t content =
            marker ? static_cast<std::size_t>(static_cast<const unsigned char*>(marker) - dataFile.block) : got;
        dataFile.blockContentEnd = static_cast<int>(content);
        dataFile.checksum = dataContentChecksumFrom(dataFile.checksum, dataFile.block, content);
    }
    if (dataFile.blockPosition < dataFile.blockContentEnd) return dataFile.block[dataFile.blockPosition++];
    ++dataFile.blockPosition;  // the end marker
    checkEndMarker();
    return -1;
}

std::string_view takeLineSpan() {
    if (!dataFile.reading || dataFile.blockPosition >= dataFile.blockContentEnd) return {};
    const unsigned char* start = dataFile.block + dataFile.blockPosition;
    std::size_t n = static_cast<std::size_t>(dataFile.blockContentEnd - dataFile.blockPosition);
    if (const void* lf = std::memchr(start, '\n', n)) n = static_cast<const unsigned char*>(lf) - start + 1;
    dataFile.blockPosition += static_cast<int>(n);
    return {reinterpret_cast<const char*>(start), n};
}

int readLine(char* buffer, int max) {
    int stored = 0;
    for (;;) {
        int c = readByte();
        if (c < 0) {
            buffer[stored] = 0;
            return stored > 0 ? stored : -1;
        }
        if (c == '\n') ++dataFile.line;
        if (c == '\n' || c == '\f') break;
        if (c == '\r') continue;
        if (stored < max) buffer[stored++] = static_cast<char>(c);
    }
    buffer[stored] = 0;
    return stored;
}

long dataFileLength() {
    if (dataFile.inMemory) return static_cast<long>(dataFile.memoryLength);
    return dataFile.file ? openFileLength(dataFile.file) : -1;
}

void closeDataFile() {
    closeFile();
    dataFile.reading = false;
    dataFile.blockCount = 0;
    dataFile.blockPosition = 0;
    dataFile.blockContentEnd = 0;
}

int probeWriteProtect(char driveLetter, bool writeBack) {
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(driveLetter)));
    if (letter != 'A' && letter != 'B') return 1;
    std::string mount = driveMountPoint(letter);
    if (mount.empty() || fileAttributes(mount) < 0) return 2;
    if (writeBack && onReadOnlyFilesystem(mount)) return 4;
    return 0;
}
