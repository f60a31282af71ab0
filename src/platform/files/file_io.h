// The low-level file helpers the line reader, the writer and the file
// operations share: chunk sizes, existence, failures as OrbError, and
// writing that charges the disk space.
#pragma once

#include <cstddef>
#include <string>

#include "platform/files/files.h"

namespace platform {

inline constexpr std::size_t kWriteChunk = 1 << 20;

// The errno value open_regular() leaves for a name that is not a regular file.
inline constexpr int kNotRegular = -2;

// True when the path names anything, a dangling link included.
bool exists(const std::string& path);

// True when the folder a path names its file in does not exist: the system
// says "no such file" for both, the program tells them apart.
bool folder_missing(const std::string& path);

// Throws the OrbError of a failed system call on a path.
[[noreturn]] void fail(int err, const std::string& path);

// Writes all bytes, charging them to the disk space; false with errno set on failure.
bool write_all(int fd, const char* data, std::size_t size, DiskSpace& space);

// Opens a regular file without ever waiting: a name that leads to anything
// else (a folder, a named pipe, a device, a socket) is refused before it is
// opened, and checked again once open in case it changed in between. -1 with
// errno set on failure (kNotRegular for a refusal).
int open_regular(const std::string& path, int flags);

}  // namespace platform
