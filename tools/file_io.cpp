// SPDX-License-Identifier: MIT
// Whole-file reading and all-or-nothing replacement.
#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

const char* const notRegular = "not a regular file";

// Closes the descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string tooLarge() {
    return "larger than " + std::to_string(toolFileLimit >> 20) + " MiB, more than any data file holds";
}

}  // namespace

namespace {

// Reads fd to its end, no further than the limit. A file that grows while it is read is still
// read no further than the limit; sizeHint (the size fstat saw, or 0) spares the regrowing.
bool readToEnd(int fd, std::size_t sizeHint, std::string& bytes, std::string& error) {
    bytes.reserve(sizeHint);
    char block[65536];
    for (;;) {
        ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            bytes.clear();
            return false;
        }
        if (n == 0) return true;
        if (bytes.size() + static_cast<std::size_t>(n) > toolFileLimit) {
            error = tooLarge();
            bytes.clear();
            return false;
        }
        bytes.append(block, static_cast<std::size_t>(n));
    }
}

}  // namespace

bool readWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    bytes.clear();
    // Standard input is whatever the caller connected: a pipe, a terminal or a file.
    if (path == standardStream) return readToEnd(STDIN_FILENO, 0, bytes, error);
    // O_NONBLOCK: opening a FIFO must not wait for a writer; the type is judged right after.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(file.fd, &status) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error = notRegular;
        return false;
    }
    if (static_cast<unsigned long long>(status.st_size) > toolFileLimit) {
        error = tooLarge();
        return false;
    }
    return readToEnd(file.fd, static_cast<std::size_t>(status.st_size), bytes, error);
}

namespace {

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Whether path may be replaced: it does not exist, or it is a regular file itself (lstat: a
// symbolic link is not followed, and rename would replace the link, not its target).
bool replaceable(const std::string& path, std::string& error) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) return true;
        error = std::strerror(errno);
        return false;
    }
    if (S_ISREG(status.st_mode)) return true;
    error = std::string(notRegular) + "; only a regular file is replaced";
    return false;
}

}  // namespace

bool replaceFile(const std::string& path, const std::string& bytes, std::string& error) {
    if (!replaceable(path, error)) return false;
    std::size_t slash = path.rfind('/');
    std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string pattern = directory + "." + name + ".XXXXXX";
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = std::string("cannot create a temporary file beside it: ") + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; a sealed file is as readable as any file made here.
    mode_t mask = ::umask(0);
    ::umask(mask);
    bool ok = ::fchmod(fd, 0666 & ~mask) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    int failure = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    std::string refusal;
    // Judged again just before the rename, in case something else took the name meanwhile.
    if (ok && !replaceable(path, refusal)) {
        ::unlink(temporary.data());
        error = refusal;
        return false;
    }
    if (ok && ::rename(temporary.data(), path.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(temporary.data());
        error = std::strerror(failure);
    }
    return ok;
}
