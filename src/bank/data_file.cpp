// SPDX-License-Identifier: MIT
// Reading the open data file: blocks of 2048 bytes, the running checksum, the end-marker check,
// the not-official report and the read-only marking.
#include "bank/data_file.h"
#include "bank/failed_check.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/console.h"
#include "platform/exit_status.h"
#include "platform/files.h"
#include "platform/global_records.h"
#include "text/bank_texts.h"
#include "ui/screen.h"

DataFileOpenHook g_dataFileOpenEdge;

[[maybe_unused]] static const bool dataFileOpenEdgeEntered =
    enterRecord(RecordDataFileOpenEdge, PlainRecord<g_dataFileOpenEdge>::handling);

namespace {

// The sum of a run of bytes. On x86-64 (SSE2 is part of every such processor) 16 bytes at a time
// with the sum-of-absolute-differences instruction, which adds 8 bytes into one lane in one step:
// the compiler's own vectors at -O2 (the package's flags) widen every byte twice before adding.
// Elsewhere (the browser's build) in runs of a fixed length, a loop the compiler can vectorise.
std::uint32_t byteSum(const unsigned char* bytes, std::size_t n) {
    constexpr std::size_t run = 64;
    std::uint32_t sum = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    __m128i lanes = zero;  // two 64-bit sums: no overflow for any run of bytes of 32-bit length
    for (; i + 16 <= n; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        lanes = _mm_add_epi64(lanes, _mm_sad_epu8(block, zero));
    }
    sum = static_cast<std::uint32_t>(_mm_cvtsi128_si32(lanes)) +
          static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(lanes, lanes)));
#endif
    for (; i + run <= n; i += run) {
        std::uint32_t runSum = 0;
        for (std::size_t k = 0; k < run; ++k) runSum += bytes[i + k];
        sum += runSum;
    }
    for (; i < n; ++i) sum += bytes[i];
    return sum;
}

}  // namespace

// Passing the result of one run as the start of the next gives the same sum as one run over all
// the bytes. The sum wraps at 16 bits: start 65530 and a single byte 10 give 4.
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
    // The sum is taken before the marker is added, as the reader also stops summing there. The
    // content itself must not contain the marker byte, because reading ends at the first one.
    const std::uint16_t sum = dataContentChecksum(content);
    content += static_cast<char>(endMarker);
    // High byte first, as checkEndMarker reads it: a sum of 0x1234 is written as 0x12, 0x34.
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

void closeFile(DataFileState& data) {
    if (data.file) std::fclose(data.file);
    data.file = nullptr;
    data.memory = {};
    data.inMemory = false;
}

// The message for a file that failed the check; ends the program when only official files do,
// unless the reader refuses the file itself. The reason (code page 437) goes only to standard
// error, after the screen's lines, when the program ends.
void reportNotOfficial(DataFileState& data, const std::string& reason) {
    closeFile(data);
    data.failedCheck = true;
    setColours(LightMagenta, -1);
    std::string message =
        std::string(msgIn(data.language, fileWord)) + " '" + data.name + "' " +
        msgIn(data.language, notOfficialText) + "\r\n";
    printFormatted("\r\n%s", message.c_str());
    if (data.officialOnly) {
        message += std::string(msgIn(data.language, getNewFileText)) + "\r\n";
        printFormatted("%s\r\n\n", msgIn(data.language, getNewFileText));
    }
    setColours(LightGrey, -1);
    if (data.officialOnly && data.officialRefused) return;  // its reader says what follows
    if (data.officialOnly) endProgramFatal(exitFatalStore, message + failedCheckLines(data.language, data.name,
                                                                  data.path, reason));
    pauseMs(3000);
}

// The next byte after the end marker: from the block while it lasts, then from the file.
int trailingByte(DataFileState& data) {
    if (data.blockPosition < data.blockCount) return data.block[data.blockPosition++];
    if (!data.file) return -1;
    int c = std::fgetc(data.file);
    return c == EOF ? -1 : c;
}

// The next block of the open file into the store, made on the reader's first block.
std::size_t readIntoStore(DataFileState& data) {
    // Not zero-filled: every byte handed out is one just read.
    if (!data.store) data.store.reset(new unsigned char[dataReadSize]);
    data.block = data.store.get();
    return std::fread(data.store.get(), 1, dataReadSize, data.file);
}

bool onDiskette(const std::string& path) {
    if (path.size() < 2 || path[1] != ':') return false;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    return letter == 'A' || letter == 'B';
}

// A file read up to its end marker becomes read-only, unless it cannot be changed or is not the
// user's to change.
void markReadOnly(const DataFileState& data) {
    const std::string& path = data.path;
    if (path.empty()) return;  // bytes handed in memory have no file
    // A file marked already (every load after its first) is told by one look at its mode.
    int attributes = fileAttributes(path);
    if (attributes < 0 || (attributes & attrReadOnly)) return;
    if (!mayMarkReadOnly(resolvedDirectoryOf(path), installedDataHome(), ownedByUser(path))) return;
    if (onDiskette(path)) {
        if (probeWriteProtect(path[0], true) & 4) return;
    } else if (onReadOnlyFilesystem(path)) {
        return;
    }
    setReadOnly(path);
}

void checkEndMarker(DataFileState& data) {
    int high = trailingByte(data);
    int low = high < 0 ? -1 : trailingByte(data);
    bool more = low >= 0 && trailingByte(data) >= 0;
    long bytesAfter = 0;
    if (more)
        for (bytesAfter = 1; trailingByte(data) >= 0;) ++bytesAfter;  // only a file that fails is counted
    data.reading = false;
    data.blockCount = 0;
    data.blockPosition = 0;
    data.blockContentEnd = 0;
    if (high < 0 || low < 0 || more || high * 256 + low != data.checksum)
        reportNotOfficial(data, failedCheckReason(data.language, high, low, bytesAfter, data.checksum));
    closeFile(data);
    markReadOnly(data);
}

}  // namespace

bool mayMarkReadOnly(const std::string& directory, const std::string& installedHome, bool owned) {
    if (!owned) return false;
    if (installedHome.empty()) return true;
    // The "x" serves as a file name, so the home directory is resolved in the same way as the data
    // file's directory in markReadOnly.
    std::string home = resolvedDirectoryOf(installedHome + "x");
    if (home.empty()) home = installedHome;
    return directory != home;
}

int readByteSlow(DataFileState& data) {
    if (!data.reading) return -1;
    if (data.blockPosition >= data.blockCount) {
        std::size_t got = 0;
        if (data.inMemory) {
            // The bytes in memory are one block, handed out once.
            data.block = reinterpret_cast<const unsigned char*>(data.memory.data());
            got = data.memory.size();
            data.memory = {};
        } else if (data.file) {
            got = readIntoStore(data);
        }
        data.blockCount = static_cast<int>(got);
        data.blockPosition = 0;
        if (got == 0) {
            data.blockContentEnd = 0;
            data.reading = false;
            reportNotOfficial(data, failedCheckReason(data.language, endMarkerMissing, -1, 0,
                                                      data.checksum));
            return -1;
        }
        const void* marker = std::memchr(data.block, endMarker, got);
        const std::size_t content =
            marker ? static_cast<std::size_t>(static_cast<const unsigned char*>(marker) - data.block) : got;
        data.blockContentEnd = static_cast<int>(content);
        data.checksum = dataContentChecksumFrom(data.checksum, data.block, content);
    }
    if (data.blockPosition < data.blockContentEnd) return data.block[data.blockPosition++];
    ++data.blockPosition;  // the end marker
    checkEndMarker(data);
    return -1;
}

std::string_view takeLineSpan(DataFileState& data) {
    if (!data.reading || data.blockPosition >= data.blockContentEnd) return {};
    const unsigned char* start = data.block + data.blockPosition;
    std::size_t n = static_cast<std::size_t>(data.blockContentEnd - data.blockPosition);
    if (const void* lf = std::memchr(start, '\n', n)) n = static_cast<const unsigned char*>(lf) - start + 1;
    data.blockPosition += static_cast<int>(n);
    return {reinterpret_cast<const char*>(start), n};
}

int readLine(DataFileState& data, char* buffer, int max) {
    int stored = 0;
    for (;;) {
        int c = readByte(data);
        if (c < 0) {
            buffer[stored] = 0;
            return stored > 0 ? stored : -1;
        }
        if (c == '\n') ++data.line;
        if (c == '\n' || c == '\f') break;
        if (c == '\r') continue;
        if (stored < max) buffer[stored++] = static_cast<char>(c);
    }
    buffer[stored] = 0;
    return stored;
}

long dataFileLength(const DataFileState& data) {
    if (data.inMemory) return static_cast<long>(data.memoryLength);
    return data.file ? openFileLength(data.file) : -1;
}

void closeDataFile(DataFileState& data) {
    closeFile(data);
    data.reading = false;
    data.blockCount = 0;
    data.blockPosition = 0;
    data.blockContentEnd = 0;
}

// Gives 1 for a letter other than A or B, 2 when the drive has no usable mount point, 4 when its
// filesystem is read-only and 0 otherwise. The read-only test is made only with writeBack set.
int probeWriteProtect(char driveLetter, bool writeBack) {
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(driveLetter)));
    if (letter != 'A' && letter != 'B') return 1;
    std::string mount = driveMountPoint(letter);
    if (mount.empty() || fileAttributes(mount) < 0) return 2;
    if (writeBack && onReadOnlyFilesystem(mount)) return 4;
    return 0;
}
