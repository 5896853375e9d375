// Disk files, devices, pipes and the screen as outputs.
#include "platform/output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <string_view>

#include "platform/console.h"
#include "platform/files.h"
#include "text/cp437.h"

namespace {

constexpr std::array<const char*, 6> deviceNames = {"PRN", "LPT1", "LPT2", "COM1", "COM2", "CON"};
constexpr std::array<const char*, 6> deviceDefaults = {"|lp", "/dev/lp0", "/dev/lp1",
                                                       "/dev/ttyS0", "/dev/ttyS1", ""};

bool commandOnPath(const std::string& command) {
    std::string word = command.substr(0, command.find(' '));
    if (word.find('/') != std::string::npos) return ::access(word.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        std::size_t colon = rest.find(':');
        std::string dir(rest.substr(0, colon));
        if (!dir.empty() && ::access((dir + "/" + word).c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return false;
}

// Ports are opened without waiting for a carrier; the device then writes normally.
// A redirected device may be a new file; a real device is never created.
FILE* openDeviceFile(const std::string& path, bool mayCreate) {
    int flags0 = O_WRONLY | O_NOCTTY | O_NONBLOCK | (mayCreate ? O_CREAT | O_TRUNC : 0);
    int fd = ::open(path.c_str(), flags0, 0644);
    if (fd < 0) return nullptr;
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE* f = ::fdopen(fd, "wb");
    if (!f) ::close(fd);
    return f;
}

bool openTarget(Output& out, const std::string& target, bool redirected) {
    if (target.empty()) {
        out.kind = OutputScreen;
        return true;
    }
    if (target[0] == '|') {
        std::string command = target.substr(1);
        if (command.empty() || !commandOnPath(command)) return false;
        std::signal(SIGPIPE, SIG_IGN);  // a command that stops early must not end the program
        out.file = ::popen(command.c_str(), "w");
        if (!out.file) return false;
        out.kind = OutputPipe;
        return true;
    }
    out.file = openDeviceFile(target, redirected);
    if (!out.file) return false;
    out.kind = OutputFile;
    return true;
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
    if (device < 0) {
        out.file = std::fopen(hostPath(name).c_str(), "wb");
        if (!out.file) return false;
        out.kind = OutputFile;
        return true;
    }
    const char* redirect = std::getenv((std::string("KMODULI_") + deviceNames[device]).c_str());
    std::string target = redirect ? redirect : deviceDefaults[device];
    out.utf8 = device == 0;
    if (!openTarget(out, target, redirect != nullptr)) {
        out = Output{};
        return false;
    }
    return true;
}

bool createOutputExclusive(Output& out, const std::string& name) {
    out = Output{};
    int fd = ::open(hostPath(name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return false;
    out.file = ::fdopen(fd, "wb");
    if (!out.file) {
        ::close(fd);
        return false;
    }
    out.kind = OutputFile;
    return true;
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
    if (out.utf8) {
        std::string converted = cp437ToUtf8(std::string_view(bytes, count));
        if (std::fwrite(converted.data(), 1, converted.size(), out.file) != converted.size())
            out.failed = true;
    } else if (std::fwrite(bytes, 1, count, out.file) != count) {
        out.failed = true;
    }
}

bool closeOutput(Output& out) {
    bool ok = !out.failed;
    switch (out.kind) {
        case OutputClosed:
            return false;
        case OutputScreen:
            break;
        case OutputFile:
            if (std::fflush(out.file) != 0) ok = false;
            if (std::fclose(out.file) != 0) ok = false;
            break;
        case OutputPipe: {
            if (std::fflush(out.file) != 0) ok = false;
            int status = ::pclose(out.file);
            if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
            break;
        }
    }
    out = Output{};
    return ok;
}
