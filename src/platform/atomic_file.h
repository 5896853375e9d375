// SPDX-License-Identifier: MIT
// Documents written whole or not at all: the bytes go to a temporary file in the directory of
// the final name, and only a file flushed and synced to the disk gets that name. A process
// killed while writing leaves at most a hidden temporary file, never a part of a document under
// the name it was meant for.
#pragma once

#include <cstdio>
#include <string>

// Whether anything stands at the path: a file, a directory, a device or a symbolic link (a
// dangling one included).
bool nameTaken(const std::string& path);

// Whether a symbolic link stands at the path (a dangling one included).
bool symbolicLinkAt(const std::string& path);

// Whether the path is a device, a pipe or a socket that a document is written into directly
// (symbolic links are not followed: a link is a name like any other).
bool isSpecialFile(const std::string& path);

// Removes the temporary file being written, if any; async-signal-safe, for a program ended by a
// signal (a killed one leaves the hidden temporary file behind, never a part of a document).
void discardTemporaryFromSignal();

// A signal that ends the program waits while a document is written (milliseconds), so that an
// answer file written at the moment of a hangup or a shutdown is still whole. Called by the
// signal handler (async-signal-safe): true when the signal was kept for the end of the write,
// where the handler given to setDeferredSignalHandler is then called with it.
bool deferSignalWhileWriting(int sig);
void setDeferredSignalHandler(void (*handler)(int sig));
// Holds those signals for longer (held from a temporary file's creation to its name anyway),
// e.g. until an exam's journal is removed after its answer file; holds nest.
void holdEndingSignals();
void releaseEndingSignals();

// Creates a new, empty temporary file beside finalPath; the open stream, or nullptr.
FILE* createTemporaryBeside(const std::string& finalPath, std::string& temporaryPath);

enum PublishMode {
    PublishReplacing = 0,  // whatever stands at the name is replaced (a link itself, never its target)
    PublishExclusive = 1,  // the name must be free; an existing one is never touched
};
enum PublishResult { Published = 0, PublishFailed = -1, PublishNameTaken = 1 };

// Where the written files are also kept elsewhere (the browser's storage of the web edition): told
// of each complete temporary file just before it gets its name. Published lets the name be given;
// PublishNameTaken and PublishFailed refuse it as the disk would (the temporary file is removed).
struct FileKeeperEdge {
    int (*keep)(const std::string& temporaryPath, const std::string& finalPath,
                PublishMode mode) = nullptr;  // nullptr: the disk is the only keeper
};
extern FileKeeperEdge g_fileKeeperEdge;

// Flushes, syncs and closes the stream, then gives the temporary file its final name. On any
// failure the temporary file is removed and the final name is left as it was. `complete` false
// (a write failed earlier) only discards.
int publishTemporary(FILE* file, const std::string& temporaryPath, const std::string& finalPath,
                     PublishMode mode, bool complete);
