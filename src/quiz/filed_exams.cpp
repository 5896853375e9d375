// SPDX-License-Identifier: MIT
// The record of the official exams filed, beside the answer files and in the state folder.
#include "quiz/filed_exams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/file_guard.h"

namespace {

// A record is never larger than the lines of many years of exams.
constexpr long maxRecordBytes = 4L << 20;

std::vector<std::string> recordPaths(const std::string& directory, const std::string& history) {
    std::vector<std::string> paths{directory + filedHereName};
    // The cut keeps the slash, so "/a/b/log" gives "/a/b/" plus the name; a history path without a
    // slash, the empty one included, adds no second record.
    if (const std::size_t slash = history.rfind('/'); slash != std::string::npos)
        paths.push_back(history.substr(0, slash + 1) + filedInStateName);
    return paths;
}

void appendRecord(const std::string& path, const std::string& line) {
    // O_APPEND puts the line after those already there, and O_NOFOLLOW makes the open fail when
    // the path's last component is a symbolic link.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A failure here is not reported to the caller, which goes on to the next path.
    if (fd < 0) return;
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    if (written) (void)::fsync(fd);
    ::close(fd);
    syncDirectoryOf(path);
}

std::string nameIn(const std::string& path, unsigned long long identity) {
    const int fd = openOrdinaryFile(path, O_RDONLY);
    if (fd < 0) return {};
    std::string bytes;
    char block[4096];
    ssize_t got;
    while ((got = ::read(fd, block, sizeof block)) > 0 && static_cast<long>(bytes.size()) < maxRecordBytes)
        bytes.append(block, static_cast<std::size_t>(got));
    ::close(fd);
    std::size_t start = 0;
    // Only text ended by a newline counts as a line, so an unfinished last line is ignored.
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = bytes.substr(start, end - start);
        const std::size_t blank = line.find(' ');
        // Sixteen digits, a blank and at least one character of name; an empty result thus means
        // no match.
        if (blank != 16 || line.size() <= 17) continue;
        if (std::strtoull(line.substr(0, 16).c_str(), nullptr, 16) == identity) return line.substr(17);
    }
    return {};
}

}  // namespace

void recordFiledExam(unsigned long long identity, const std::string& directory, const std::string& name,
                     const std::string& historyPath) {
    char head[24];
    // Zero padding keeps the blank at index 16, where nameIn expects it: 0x2a becomes
    // "000000000000002a ".
    std::snprintf(head, sizeof head, "%016llx ", identity);
    for (const std::string& path : recordPaths(directory, historyPath)) appendRecord(path, head + name + "\n");
}

std::string filedExamName(unsigned long long identity, const std::string& historyPath) {
    // The empty directory means the current one; an exam filed elsewhere is found only through the
    // state folder's record.
    for (const std::string& path : recordPaths("", historyPath)) {
        const std::string name = nameIn(path, identity);
        if (!name.empty()) return name;
    }
    return {};
}
