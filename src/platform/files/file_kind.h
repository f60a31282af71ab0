// What kind of thing a name stands for on the disk. The program reads and
// writes only regular files: a named pipe would stop it waiting for a writer,
// a device or a folder would swallow or refuse the news, so such names are
// refused, by name, before anything is opened.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/files.h"

namespace platform {

enum class FileKind { absent, regular, folder, pipe, device, socket, other };

// The kind of the file a host path leads to (through symbolic links); never opens it.
FileKind file_kind_at(const std::string& host_path);
// The kind of the file a DOS name leads to.
FileKind file_kind(const Files& files, std::string_view name);

// True for a name that is there and is not a regular file.
inline bool refused_kind(FileKind kind) {
  return kind != FileKind::absent && kind != FileKind::regular;
}

// "a folder", "a named pipe", "a device" or "a socket".
std::string kind_text(FileKind kind);

// The operator's message for a refused name: "NEWS is a named pipe, not a regular file".
std::string refusal_text(std::string_view name, FileKind kind);

}  // namespace platform
