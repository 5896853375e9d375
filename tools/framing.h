// SPDX-License-Identifier: MIT
// The framing of a data file: content, end marker 0x1A, checksum high and low byte, inspected the
// way the program's reader verifies it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bank/data_file.h"

// What a file's framing says; a file is official only when every flag agrees.
struct FramingReport {
    bool hasEndMarker = false;
    std::size_t contentLength = 0;  // bytes before the first 0x1A (the whole file without one)
    int checksumBytes = 0;          // 0, 1 or 2 checksum bytes after the end marker
    std::size_t bytesAfter = 0;     // bytes after the second checksum byte
    std::uint16_t stored = 0;       // high * 256 + low, when both bytes are there
    std::uint16_t computed = 0;     // the running sum over the content
};

// Sealing and the checksum are the reader's own (sealDataContent, sealDataContentInPlace and
// dataContentChecksum from bank/data_file.h).

FramingReport inspectFraming(std::string_view fileBytes);
bool isOfficial(const FramingReport& report);
// "official", or "not official: " with every reason, joined by "; ".
std::string framingVerdict(const FramingReport& report);
