// SPDX-License-Identifier: MIT
// Inspecting data file framing.
#include "framing.h"

#include <cstdio>

#include "bank/data_file.h"

// Splits a file at its first end marker, recomputes the checksum over the bytes before it and
// compares that with the two bytes after it. inspectFraming fills a report from the raw bytes,
// isOfficial reduces it to one yes or no, and framingVerdict words the same report, listing
// reasons only when isOfficial says no.
FramingReport inspectFraming(std::string_view fileBytes) {
    FramingReport report;
    std::size_t marker = fileBytes.find(static_cast<char>(endMarker));
    report.hasEndMarker = marker != std::string_view::npos;
    report.contentLength = report.hasEndMarker ? marker : fileBytes.size();
    report.computed = dataContentChecksum(fileBytes.substr(0, report.contentLength));
    if (!report.hasEndMarker) return report;
    // Cannot wrap below zero: marker is a valid index here, so the size is at least marker + 1.
    // With the marker at index 10 of a 14-byte file, after is 3: 2 checksum bytes and 1 byte
    // beyond them.
    std::size_t after = fileBytes.size() - marker - 1;
    report.checksumBytes = after >= 2 ? 2 : static_cast<int>(after);
    report.bytesAfter = after > 2 ? after - 2 : 0;
    if (report.checksumBytes == 2)
        report.stored = static_cast<std::uint16_t>(static_cast<unsigned char>(fileBytes[marker + 1]) * 256 +
                                                   static_cast<unsigned char>(fileBytes[marker + 2]));
    return report;
}

bool isOfficial(const FramingReport& r) {
    return r.hasEndMarker && r.checksumBytes == 2 && r.bytesAfter == 0 && r.stored == r.computed;
}

std::string framingVerdict(const FramingReport& r) {
    if (isOfficial(r)) return "official";
    std::string why;
    auto add = [&why](const std::string& reason) { why += (why.empty() ? "" : "; ") + reason; };
    char text[96];
    if (!r.hasEndMarker) {
        add("no end marker");
    } else if (r.checksumBytes < 2) {
        add(r.checksumBytes == 0 ? "both checksum bytes missing" : "checksum low byte missing");
    } else {
        if (r.bytesAfter > 0) {
            std::snprintf(text, sizeof text, "%zu byte%s after the checksum", r.bytesAfter,
                          r.bytesAfter == 1 ? "" : "s");
            add(text);
        }
        if (r.stored != r.computed) {
            std::snprintf(text, sizeof text, "checksum mismatch (stored 0x%04X, computed 0x%04X)", r.stored,
                          r.computed);
            add(text);
        }
    }
    return "not official: " + why;
}
