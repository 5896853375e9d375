// SPDX-License-Identifier: MIT
// Files, paths, drives and attributes on Linux. Drive letters exist only where a mount point is
// given for them (KMODULI_DRIVE_A, KMODULI_DRIVE_B): "A:" then stands for that directory.
#pragma once

#include <cstdio>
#include <string>

// The directory of the running program, ending in "/"; for an installed bin/ the program's data
// home ../share/kmoduli/ beside it. Empty when it cannot be found.
std::string ownProgramDirectory();
// That data home of an installed program, ending in "/"; empty when the program is not installed.
std::string installedDataHome();
// Whether the file's owner is the user the program runs as.
bool ownedByUser(const std::string& path);
// The directory a path names, resolved (links, "..") and ending in "/"; empty when it cannot be.
std::string resolvedDirectoryOf(const std::string& path);

// The mount point mapped to a drive letter ("" when none), without a trailing "/".
std::string driveMountPoint(char letter);
// Splits an absolute directory into a mapped drive and the rest ("A:", "/sub/"): true when the
// directory lies on a mapped drive.
bool splitDrive(const std::string& directory, std::string& drive, std::string& rest);
// The current directory of a mapped drive relative to its mount point ("/" at its root).
std::string currentDirectoryOfDrive(char letter);
// The current directory, ending in "/".
std::string currentDirectory();
// The real path for a path that may begin with a drive letter.
std::string hostPath(const std::string& path);

// Raw bytes of a regular file; nullptr when it is missing, unreadable or not a regular file (a
// directory, a FIFO, a device), without waiting for anything.
FILE* openForReading(const std::string& path);
long openFileLength(FILE* file);                 // negative when it cannot be determined

// Attributes: the read-only attribute is the absence of every write permission bit.
inline constexpr int attrReadOnly = 0x01;
int fileAttributes(const std::string& path);  // -1 when they cannot be read
void setReadOnly(const std::string& path);    // failing to change them is silent
bool onReadOnlyFilesystem(const std::string& path);

// Whether an ordinary file (read-only ones included) of this name exists in the current directory
// (or, for "A:NAME", in the mapped drive's current directory).
bool ordinaryFileExists(const std::string& name);
// A name "TMP<number>.$$$" that no file in the current directory has.
std::string temporaryName();
