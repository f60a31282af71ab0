// Telling regular files from folders, pipes, devices and sockets by stat().
#include "platform/files/file_kind.h"

#include <sys/stat.h>

namespace platform {

// Uses stat(), so a symbolic link is judged by what it leads to, and any failure (a missing name,
// a dangling link, a folder that cannot be searched) counts as absent.
FileKind file_kind_at(const std::string& host_path) {
  struct stat st;
  if (::stat(host_path.c_str(), &st) != 0) return FileKind::absent;
  if (S_ISREG(st.st_mode)) return FileKind::regular;
  if (S_ISDIR(st.st_mode)) return FileKind::folder;
  if (S_ISFIFO(st.st_mode)) return FileKind::pipe;
  // Character and block devices both count as a device.
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return FileKind::device;
  if (S_ISSOCK(st.st_mode)) return FileKind::socket;
  return FileKind::other;
}

// An empty name is absent without being resolved.
FileKind file_kind(const Files& files, std::string_view name) {
  if (name.empty()) return FileKind::absent;
  return file_kind_at(files.resolve(name));
}

std::string kind_text(FileKind kind) {
  switch (kind) {
    case FileKind::folder:
      return "a folder";
    case FileKind::pipe:
      return "a named pipe";
    case FileKind::device:
      return "a device";
    case FileKind::socket:
      return "a socket";
    // Absent, regular and other all take this text.
    default:
      return "something other than a file";
  }
}

std::string refusal_text(std::string_view name, FileKind kind) {
  // Other gets the shorter sentence, so the message never says "something other than a file, not a
  // regular file".
  if (kind == FileKind::other) return std::string(name) + " is not a regular file";
  return std::string(name) + " is " + kind_text(kind) + ", not a regular file";
}

}  // namespace platform
