// SPDX-License-Identifier: MIT
// Disk files, devices, pipes and the screen as outputs.
#include "platform/output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "platform/atomic_file.h"
#include "platform/console.h"
#include "platform/files.h"
#include "text/cp437.h"

namespace {

// Opens a name as a device or a disk file, takes its bytes and settles success at the close.
// openOutput picks the route through deviceIndex, and both routes fill one Output, whose kind,
// wholeAtClose and temporaryPath then steer writeOutput and closeOutput. A device's bytes gather
// in held until writeHeld sends them; a disk file's bytes go to its stream at once. A failed write
// just sets failed, so the caller learns of it from closeOutput, which must follow a successful
// open to release the stream.
constexpr std::array<const char*, 6> deviceNames = {"PRN", "LPT1", "LPT2", "COM1", "COM2", "CON"};
// Paired by index with deviceNames: index 2 is LPT2 and /dev/lp1. A leading '|' marks a command
// instead of a path.
constexpr std::array<const char*, 6> deviceDefaults = {"|lp", "/dev/lp0", "/dev/lp1",
                                                       "/dev/ttyS0", "/dev/ttyS1", ""};

// popen succeeds even when its shell cannot find the command, so this check is what lets the open
// fail. Only the first word counts: "lp -s" looks for lp.
bool commandOnPath(const std::string& command) {
    std::string word = command.substr(0, command.find(' '));
    if (word.find('/') != std::string::npos) return ::access(word.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        std::size_t colon = rest.find(':');
        std::string dir(rest.substr(0, colon));
        // An empty PATH entry is skipped, not taken as the current directory.
        if (!dir.empty() && ::access((dir + "/" + word).c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return false;
}

OutputProblem problemOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return OutputProblemNoDirectory;
        case EACCES:
        case EPERM: return OutputProblemNoPermission;
        case EROFS: return OutputProblemReadOnlyDisk;
        case EISDIR: return OutputProblemDirectory;
        case ENXIO: return OutputProblemNoReader;
        case ENODEV: return OutputProblemNoDevice;
        default: return OutputProblemOther;
    }
}

// Opened without waiting (a port's carrier, a FIFO's reader), then written normally. A FIFO
// without a reader fails with ENXIO instead of blocking. `mode` adds O_CREAT and O_APPEND or
// O_TRUNC; 0 for a device that must already exist.
FILE* openWithoutWaiting(const std::string& path, int mode) {
    // O_NOCTTY keeps a serial port from becoming the controlling terminal; O_CLOEXEC keeps the
    // descriptor out of commands started later.
    int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | mode, 0644);
    if (fd < 0) return nullptr;
    int flags = ::fcntl(fd, F_GETFL);
    // Left non-blocking, a busy device could refuse later writes with EAGAIN.
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        // close may change errno, which the callers turn into the problem they report.
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return f;
}

bool failWith(Output& out, OutputProblem problem, const std::string& detail) {
    // The reset leaves the kind OutputClosed, so a later write only sets failed. It also clears
    // the strings in out, so detail must not refer to one of them.
    out = Output{};
    out.problem = problem;
    out.problemDetail = detail;
    return false;
}

// A device redirected to a file has every document appended to it; a real device is never
// created.
bool openTarget(Output& out, const std::string& target, bool redirected) {
    if (target.empty()) {
        out.kind = OutputScreen;
        return true;
    }
    out.wholeAtClose = true;
    if (target[0] == '|') {
        std::string command = target.substr(1);
        if (command.empty() || !commandOnPath(command))
            return failWith(out, OutputProblemNoCommand, command.substr(0, command.find(' ')));
        // The write then fails with EPIPE, which reaches the caller as a false closeOutput.
        std::signal(SIGPIPE, SIG_IGN);  // a command that stops early must not end the program
        out.file = ::popen(command.c_str(), "w");
        if (!out.file) return failWith(out, OutputProblemOther, command);
        out.kind = OutputPipe;
        return true;
    }
    out.file = openWithoutWaiting(target, redirected ? O_CREAT | O_APPEND : 0);
    if (!out.file) {
        // With O_CREAT a missing file is made, so ENOENT on a redirected target points to its
        // directory; on /dev/lp0 it means the device itself is absent.
        const int error = errno;
        // A real device that is missing is no directory problem.
        const OutputProblem problem =
            !redirected && (error == ENOENT || error == ENXIO || error == ENODEV) ? OutputProblemNoDevice
                                                                                : problemOf(error);
        return failWith(out, problem, target);
    }
    out.kind = OutputFile;
    return true;
}

// A disk file: written under a temporary name beside its own. A device or a pipe that stands at
// the name is written directly, as before; a directory cannot be written.
bool openDiskFile(Output& out, const std::string& path, PublishMode mode) {
    struct stat st {};
    // lstat sees a link itself, so even a dangling one counts as existing and blocks an exclusive
    // create.
    bool exists = ::lstat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return failWith(out, OutputProblemDirectory, path);
    if (exists && mode == PublishExclusive) return failWith(out, OutputProblemOther, path);
    if (isSpecialFile(path)) {
        out.file = openWithoutWaiting(path, 0);
    } else {
        // Replacing a name needs write permission on the directory alone, so a write-protected
        // file has to be refused here.
        if (exists && S_ISREG(st.st_mode) && ::access(path.c_str(), W_OK) != 0)
            return failWith(out, OutputProblemNoPermission, path);
        out.file = createTemporaryBeside(path, out.temporaryPath);
        out.finalPath = path;
        out.exclusive = mode == PublishExclusive;
    }
    if (!out.file) return failWith(out, problemOf(errno), path);
    out.kind = OutputFile;
    return true;
}

// The test hook's pause after every write to a file, in milliseconds (0: none).
long slowWritePause() {
    // Read once, at the first call; text that is no number gives 0.
    static const long pause = [] {
        const char* value = std::getenv("KMODULI_TEST_SLOW_WRITES");
        return value ? std::strtol(value, nullptr, 10) : 0L;
    }();
    return pause;
}

}  // namespace

int deviceIndex(const std::string& name) {
    for (std::size_t i = 0; i < deviceNames.size(); ++i)
        if (name == deviceNames[i]) return static_cast<int>(i);
    return -1;
}

bool openOutput(Output& out, const std::string& name) {
    out = Output{};
    int device = deviceIndex(name);
    if (device < 0) return openDiskFile(out, hostPath(name), PublishReplacing);
    const char* redirect = std::getenv((std::string("KMODULI_") + deviceNames[device]).c_str());
    std::string target = redirect ? redirect : deviceDefaults[device];
    // PRN stays UTF-8 even when redirected to a file.
    out.utf8 = device == 0;
    return openTarget(out, target, redirect != nullptr);
}

bool createOutputExclusive(Output& out, const std::string& name) {
    out = Output{};
    return openDiskFile(out, hostPath(name), PublishExclusive);
}

void writeOutput(Output& out, const char* bytes, std::size_t count) {
    switch (out.kind) {
        case OutputClosed:
            out.failed = true;
            return;
        case OutputScreen:
            for (std::size_t i = 0; i < count; ++i) putChar(bytes[i]);
            return;
        case OutputFile:
        case OutputPipe:
            break;
    }
    // Converting piece by piece is sound because each code page 437 byte is a whole character, so
    // a document may be split anywhere between calls.
    if (out.wholeAtClose) {
        if (out.utf8)
            out.held += cp437ToUtf8(std::string_view(bytes, count));
        else
            out.held.append(bytes, count);
        return;
    }
    if (out.utf8) {
        std::string converted = cp437ToUtf8(std::string_view(bytes, count));
        if (std::fwrite(converted.data(), 1, converted.size(), out.file) != converted.size())
            out.failed = true;
    } else if (std::fwrite(bytes, 1, count, out.file) != count) {
        out.failed = true;
    }
    if (long pause = slowWritePause(); pause > 0 && out.kind == OutputFile) {
        // Puts the bytes in the file before the pause, not after it.
        std::fflush(out.file);
        // 1500 ms becomes 1 s and 500000000 ns; the nanosecond part must stay below a full second.
        timespec wait{pause / 1000, (pause % 1000) * 1000000L};
        ::nanosleep(&wait, nullptr);
    }
}

namespace {

// The held document in one write; only a device that takes less at a time gets the rest after.
bool writeHeld(Output& out) {
    // write bypasses the stream's buffer, so that is emptied first to keep the order.
    if (std::fflush(out.file) != 0) return false;
    const int fd = ::fileno(out.file);
    std::size_t done = 0;
    while (done < out.held.size()) {
        // If 2000 of 5000 bytes are taken, the next turn starts at offset 2000.
        const ssize_t wrote = ::write(fd, out.held.data() + done, out.held.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        // Zero counts as failure too, or the loop might never end.
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace

bool closeOutput(Output& out) {
    bool ok = !out.failed;
    if (ok && out.wholeAtClose && (out.kind == OutputFile || out.kind == OutputPipe)) ok = writeHeld(out);
    switch (out.kind) {
        case OutputClosed:
            return false;
        case OutputScreen:
            break;
        case OutputFile:
            if (!out.temporaryPath.empty()) {
                // The result so far goes in and the publishing outcome replaces it; this path does
                // no fclose of its own.
                ok = publishTemporary(out.file, out.temporaryPath, out.finalPath,
                                      out.exclusive ? PublishExclusive : PublishReplacing,
                                      ok) == Published;
                break;
            }
            // Buffered bytes may meet a full disk only now, so both calls count.
            if (std::fflush(out.file) != 0) ok = false;
            if (std::fclose(out.file) != 0) ok = false;
            break;
        case OutputPipe: {
            if (std::fflush(out.file) != 0) ok = false;
            // Waits for the command to end; a non-zero exit or death by a signal fails the output.
            int status = ::pclose(out.file);
            if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
            break;
        }
    }
    // After this a second close returns false instead of closing the stream twice.
    out = Output{};
    return ok;
}
