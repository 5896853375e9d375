// SPDX-License-Identifier: MIT
// Files, paths, drives and attributes on Linux.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>

namespace {

// Turns paths that may begin with a mapped drive letter into real ones, and examines or opens the
// files they name. Most functions that take a path pass it through hostPath, which asks
// driveMountPoint for the mapping and, for a name relative to a drive, currentDirectoryOfDrive.
// Nothing is cached: the environment and the current directory are read anew on each call.
// Directory results end in "/" so that a name can be appended directly, while mount points do not;
// an empty string stands for failure or no mapping, and withSlash keeps it empty.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

namespace {

std::string executableDirectory() {
    char buffer[PATH_MAX + 1];
    ssize_t n = ::readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n <= 0) return "";
    // readlink writes no closing zero, so the string is built from the returned length.
    std::string path(buffer, static_cast<std::size_t>(n));
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return path.substr(0, slash + 1);
}

}  // namespace

std::string installedDataHome() {
    const std::string dir = executableDirectory();
    // An installed program keeps its data in share/kmoduli beside bin/.
    if (dir.size() >= 5 && dir.compare(dir.size() - 5, 5, "/bin/") == 0) {
        // Cutting four characters removes "bin/" and keeps the slash before it: "/usr/bin/"
        // becomes "/usr/share/kmoduli/". If that directory does not exist the program counts as
        // not installed, and ownProgramDirectory falls back to the executable's own directory.
        std::string home = dir.substr(0, dir.size() - 4) + "share/kmoduli/";
        if (isDirectory(home)) return home;
    }
    return "";
}

std::string ownProgramDirectory() {
    const std::string home = installedDataHome();
    return home.empty() ? executableDirectory() : home;
}

bool ownedByUser(const std::string& path) {
    struct stat st {};
    // The effective user counts, and a file that cannot be examined is reported as not owned.
    return ::stat(hostPath(path).c_str(), &st) == 0 && st.st_uid == ::geteuid();
}

std::string resolvedDirectoryOf(const std::string& path) {
    std::string real = hostPath(path);
    const std::size_t slash = real.rfind('/');
    // Only the part up to the last slash is resolved, so the file itself need not exist; a bare
    // name stands for the current directory.
    std::string directory = slash == std::string::npos ? "." : real.substr(0, slash + 1);
    char resolved[PATH_MAX + 1];
    if (!::realpath(directory.empty() ? "/" : directory.c_str(), resolved)) return "";
    std::string out = resolved;
    if (out.empty() || out.back() != '/') out += '/';
    return out;
}

std::string driveMountPoint(char letter) {
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    // Other letters have no mapping, so hostPath leaves a path such as "C:NAME" unchanged.
    if (letter != 'A' && letter != 'B') return "";
    const char* value = std::getenv(letter == 'A' ? "KMODULI_DRIVE_A" : "KMODULI_DRIVE_B");
    if (!value || !*value) return "";
    std::string mount = value;
    while (mount.size() > 1 && mount.back() == '/') mount.pop_back();
    return mount;
}

bool splitDrive(const std::string& directory, std::string& drive, std::string& rest) {
    for (char letter : {'A', 'B'}) {
        std::string mount = driveMountPoint(letter);
        if (mount.empty()) continue;
        // The prefix must end at a path boundary: with the mount point "/mnt/a", "/mnt/a/sub/"
        // gives "A:" and "/sub/", but "/mnt/ab/" does not match.
        if (directory.compare(0, mount.size(), mount) == 0 &&
            (directory.size() == mount.size() || directory[mount.size()] == '/')) {
            drive = std::string(1, letter) + ":";
            rest = withSlash(directory.substr(mount.size()));
            if (rest.empty()) rest.push_back('/');  // GCC 12 misreads rest = "/" (-Wrestrict)
            return true;
        }
    }
    return false;
}

std::string currentDirectory() {
    char buffer[PATH_MAX + 1];
    if (!::getcwd(buffer, sizeof buffer)) return "";
    return withSlash(buffer);
}

std::string currentDirectoryOfDrive(char letter) {
    std::string drive, rest;
    std::string cwd = currentDirectory();
    // When the current directory lies elsewhere, the drive's root is taken as its current
    // directory.
    if (splitDrive(cwd, drive, rest) && drive[0] == std::toupper(static_cast<unsigned char>(letter)))
        return rest;
    return "/";
}

std::string hostPath(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':') {
        std::string mount = driveMountPoint(path[0]);
        if (!mount.empty()) {
            // "A:NAME" is NAME in the drive's current directory, "A:/DIR/NAME" is absolute.
            std::string rest = path.substr(2);
            // With A mapped to "/mnt/a" and "/mnt/a/sub" as current directory, "A:X" becomes
            // "/mnt/a/sub/X"; from a directory outside the drive it becomes "/mnt/a/X".
            if (rest.empty() || rest[0] != '/') rest = currentDirectoryOfDrive(path[0]) + rest;
            return mount + rest;
        }
    }
    return path;
}

// Only a regular file is read. A FIFO or a device is never opened in the way that would wait
// for a writer or a carrier: it is looked at first and opened without blocking, and what is
// opened is checked again.
FILE* openForReading(const std::string& path) {
    const std::string real = hostPath(path);
    struct stat st {};
    if (::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    const int fd = ::open(real.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // The second check covers a name that came to mean something else between stat and open.
    // Clearing O_NONBLOCK gives the caller a descriptor in ordinary blocking mode.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    FILE* file = ::fdopen(fd, "rb");
    // Once fdopen succeeds the stream owns the descriptor, and the caller's fclose closes both;
    // only on failure must it be closed here.
    if (!file) ::close(fd);
    return file;
}

long openFileLength(FILE* file) {
    struct stat st {};
    if (!file || ::fstat(::fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    // A length above half of LONG_MAX is reported as undeterminable, like a null stream.
    if (st.st_size > LONG_MAX / 2) return -1;
    return static_cast<long>(st.st_size);
}

int fileAttributes(const std::string& path) {
    struct stat st {};
    if (::stat(hostPath(path).c_str(), &st) != 0) return -1;
    // One write bit of any class is enough to clear the attribute: 0464 gives 0, 0444 gives
    // attrReadOnly. It does not tell whether this user may write.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) ? 0 : attrReadOnly;
}

// Removes the write bits of all three classes and keeps the other permissions, so 0644 becomes
// 0444; the mask 07777 drops the file type bits that stat also delivers.
void setReadOnly(const std::string& path) {
    std::string real = hostPath(path);
    struct stat st {};
    if (::stat(real.c_str(), &st) != 0) return;
    (void)::chmod(real.c_str(), st.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) & 07777);
}

bool onReadOnlyFilesystem(const std::string& path) {
    struct statvfs fs {};
    // False can also mean that the file system could not be queried.
    if (::statvfs(hostPath(path).c_str(), &fs) != 0) return false;
    return (fs.f_flag & ST_RDONLY) != 0;
}

bool ordinaryFileExists(const std::string& name) {
    struct stat st {};
    return ::stat(hostPath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string temporaryName() {
    // The search starts from the process number, so programs running side by side usually begin at
    // different names: process 123456 tries TMP23456.$$$ first, then TMP23457.$$$.
    for (unsigned n = static_cast<unsigned>(::getpid()) % 100000;; n = (n + 1) % 1000000) {
        std::string name = "TMP" + std::to_string(n) + ".$$$";
        struct stat st {};
        // lstat does not follow links, so a dangling link also counts as a taken name. The file is
        // not created here.
        if (::lstat(name.c_str(), &st) != 0) return name;
    }
}
