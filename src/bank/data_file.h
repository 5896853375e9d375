// SPDX-License-Identifier: MIT
// Finding, opening and reading data files byte by byte and line by line with the running
// checksum; the end-marker check, the not-official report and the read-only marking.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "bank/bank.h"
#include "text/language.h"

// The checksum's start value, the same for every file the program reads.
inline constexpr std::uint16_t checksumInitialValue = 0x4B4D;  // "KM"
inline constexpr unsigned char endMarker = 0x1A;
inline constexpr int dataBlockSize = 2048;
// A file is read in blocks of this size, straight into the reader's store (no stdio buffer
// between): a bank's file of a megabyte is a few dozen reads, not five hundred of 2048 bytes. A
// block this size stays in the cache while the reader takes its lines, where a whole file read at
// once would be fresh memory to fault in and to fetch again.
inline constexpr int dataReadSize = 64 * 1024;

// The running sum the reader keeps over a content: checksumInitialValue plus every byte, mod 65536.
std::uint16_t dataContentChecksum(std::string_view content);
// The same sum carried on from start over more bytes.
std::uint16_t dataContentChecksumFrom(std::uint16_t start, const unsigned char* bytes, std::size_t size);
// A content framed as an official data file: the content, the end marker and the checksum (high
// byte, low byte). The content must not hold the end marker. The one sealer of the data-file
// tool, the tests, the fuzz target and the benchmark.
std::string sealDataContent(std::string_view content);
// The same, appended to the content where it is: a large content is not copied (reserve three
// bytes more than it holds to spare the regrowing).
void sealDataContentInPlace(std::string& content);

// Where the reader takes a named file's bytes from when not from the data locations: a caller that
// holds the bytes in memory (the data-file tool, the fuzz targets, the benchmark) sets open, which
// answers for every name: true with the bytes (they must outlive the reading), false for a file
// that is missing. Without it the program seeks files by name as always.
struct DataFileOpenHook {
    bool (*open)(void* holder, const std::string& name, std::string_view& bytes) = nullptr;
    void* holder = nullptr;
};
// The hook in use: an edge table that those callers set and clear (the reset clears it).
extern DataFileOpenHook g_dataFileOpenEdge;

// A data file being read, owned by its reader (the load, the guide, the reference reader) and
// passed to every call below; closed when its reader is done with it, at the latest when the
// record goes.
struct DataFileState {
    DataFileState() = default;
    DataFileState(const DataFileState&) = delete;
    DataFileState& operator=(const DataFileState&) = delete;
    ~DataFileState() { if (file) std::fclose(file); }

    std::FILE* file = nullptr;
    std::string_view memory;    // the bytes handed by the open hook, read in place
    bool inMemory = false;
    std::size_t memoryLength = 0;
    std::string path;           // the path that was opened, drive letter kept
    std::string name;           // the name as the caller gave it, for messages
    bool officialOnly = false;  // a file that fails the check ends the program...
    bool officialRefused = false;  // ...or, when its reader asks for that, is refused instead
    bool failedCheck = false;   // the file read was not official
    bool reading = false;       // false: every read gives the end of data
    // The block read last, dataReadSize bytes (kept over closing: the reader's next file reuses it).
    std::unique_ptr<unsigned char[]> store;
    const unsigned char* block = nullptr;  // store, or the bytes in memory; set when filled
    int blockCount = 0;         // bytes in the block
    int blockPosition = 0;      // next byte to deliver
    int blockContentEnd = 0;    // the block's first end marker, or blockCount
    // The running sum of the content bytes of every block filled so far: a block is summed as
    // a whole when it is filled, up to its end marker.
    std::uint16_t checksum = checksumInitialValue;
    int line = 1;               // the line the next byte belongs to (line feeds read, plus one)
    int openError = 0;          // errno of a file that was there but did not open
    Language language = LanguageUnsettled;  // of the messages about the file
};

// What openDataFile gives.
inline constexpr int dataFileOpened = 0;
inline constexpr int dataFileMissing = -1;     // not found, or given up at the diskette prompt
inline constexpr int dataFileUnreadable = -2;  // found but not opened (the state's openError says why)

// Seeks the name in settings.dataLocations (from settings.firstDataLocation), then
// offers the diskette prompt for locations on drive A: or B:; with an open hook set, asks only the
// hook. In every place the file is found whatever the case of its name; two files that fit are
// reported and passed over; only a regular file opens; a file found that does not open ends the search.
// The messages about the file (diskette prompt, not official) are in the language given.
int openDataFile(Language language, DataFileState& file, const BankSettings& settings, const char* name, bool officialOnly);
// The same for a name that the screens show as name but that is sought as seekName (a typed name
// in UTF-8, its directory part as typed).
int openDataFile(Language language, DataFileState& file, const BankSettings& settings, const char* name, bool officialOnly, const std::string& seekName);
// Whether a file of that name is there to open, without the diskette prompt: an optional file
// (the exam layout) is sought only where it may be, and its absence asks nothing of the user.
bool dataFilePresent(const BankSettings& settings, const std::string& name);
// After an open with officialOnly: a file that fails the check is refused with the same message
// (failedCheck is set, the reads end) instead of ending the program. An official exam's
// reference file is refused so; the exam then does not start.
inline void refuseNotOfficial(DataFileState& file) { file.officialRefused = true; }
// The next content byte 0-255, or -1 at the end of data (after the end marker has been checked).
// The common case (a content byte waiting in the block) is inline; readByteSlow reads the next
// block and handles the end marker.
int readByteSlow(DataFileState& file);
inline int readByte(DataFileState& file) {
    if (file.reading && file.blockPosition < file.blockContentEnd) return file.block[file.blockPosition++];
    return readByteSlow(file);
}
// The next line (ended by LF or FF, CR dropped) with its first max bytes stored and terminated;
// the buffer holds max + 1. Returns the number stored, or -1 when the data ended before a line.
int readLine(DataFileState& file, char* buffer, int max);
// For fast line readers: hands out the content bytes waiting in the block up to and including the
// first line feed (or up to the block's end, or to just before the end marker). Empty when
// readByte must be called (empty block, end marker, end of data).
// The view lasts until the next read.
std::string_view takeLineSpan(DataFileState& file);
long dataFileLength(const DataFileState& file);  // negative when it cannot be determined
void closeDataFile(DataFileState& file);
// Whether a data file read to its end may get the read-only mark: only a file of the user's own,
// never one in the installed program's data home (a package's files keep their modes whoever
// runs the program). directory: the file's resolved directory.
bool mayMarkReadOnly(const std::string& directory, const std::string& installedHome, bool owned);
// Bits: 1 the letter is not A or B; 2 the drive cannot be read (no mount point mapped);
// 4 write-protected (a read-only filesystem, only asked with writeBack). Never writes anything.
int probeWriteProtect(char driveLetter, bool writeBack);
