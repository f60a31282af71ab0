// The low-level file helpers every file step shares: existence, folders and
// their flushing, failures as OrbError, a descriptor that closes itself,
// opening without waiting, writing that charges the disk space, and the copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.h"

namespace platform {

// The errno value open_regular() leaves for a name that is not a regular file.
inline constexpr int kNotRegular = -2;

// True when the path names anything, a dangling link included.
bool exists(const std::string& path);

// True when the folder a path names its file in does not exist: the system
// says "no such file" for both, the program tells them apart.
bool folder_missing(const std::string& path);

// The folder a host path names its file in: "." for a bare name, "/" for a
// file at the root.
std::string folder_of(const std::string& path);
// The file's name without its folder.
std::string base_name_of(const std::string& path);
// True when path (a host path) is a folder.
bool folder_exists(const std::string& path);
// Flushes a folder to the disk, so that files created, renamed or removed in
// it stay so after a power cut.
void sync_folder(const std::string& folder);
// The same for the folder that holds path (a host path).
void sync_folder_of(const std::string& path);

// How many times each folder (by its host path) was flushed to the disk.
using FolderSyncCounts = std::map<std::string, int>;
// Flushes each folder that holds one of the paths (host paths) once, however
// many of them it holds: one step of a save or a restore. Each flush is
// counted in counts when there are counts.
void sync_folders_of(const std::vector<std::string>& paths, FolderSyncCounts* counts = nullptr);

// The program's error number of a failed system call on a path: a missing
// folder (path not found, 76) is told apart from a missing file (53).
int error_code_for(int err, const std::string& path);
// Throws the OrbError of a failed system call on a path.
[[noreturn]] void fail(int err, const std::string& path);

// What Files::copy reports for a source that cannot be opened: the system's
// number (2, 3, 4, 5) and the program's error number.
CopyResult source_failed(int err, const std::string& path);

// A descriptor closed when it goes out of scope; release() hands it over.
struct FdGuard {
  int fd = -1;
  FdGuard() = default;
  explicit FdGuard(int descriptor) : fd(descriptor) {}
  FdGuard(const FdGuard&) = delete;
  FdGuard& operator=(const FdGuard&) = delete;
  ~FdGuard();
  int release() {
    int kept = fd;
    fd = -1;
    return kept;
  }
};

// Writes all bytes, charging them to the disk space; false with errno set on
// failure (ENOSPC once the space is used up).
bool write_all(int fd, const char* data, std::size_t size, DiskSpace& space);

// Copies what remains of in to out in pieces of kMiB, charging the disk
// space and showing every piece to look_at (when given); false with errno set
// (0 for a short write without a system error) on failure.
bool copy_fd(int in, int out, DiskSpace& space,
             const std::function<void(std::string_view)>& look_at = {});

// Copies length bytes of in from offset on to the end of out, charging the
// disk space; the kernel copies where it can. False with errno set on failure.
bool copy_range(int in, std::int64_t offset, std::int64_t length, int out, DiskSpace& space);

// Opens a regular file without ever waiting: a name that leads to anything
// else (a folder, a named pipe, a device, a socket) is refused before it is
// opened, and checked again once open in case it changed in between. -1 with
// errno set on failure (kNotRegular for a refusal).
int open_regular(const std::string& path, int flags);

}  // namespace platform
