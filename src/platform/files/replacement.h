// Writing a file anew in one step. The new content goes into a file created
// exclusively beside the old one, under a name of the form
// "<name>.orb-new.XXXXXX" that no one else's file can have; it takes the old
// file's permission bits and owner, is flushed to the disk and is renamed over
// the old file, so the old content stays whole until the new one is complete.
// A symbolic link is followed: the link stays and the file it leads to is
// replaced. A file with more than one hard link (or whose owner a new file
// cannot be given) is written in place instead, from the complete new file,
// which first takes the name "<name>.orb-done.XXXXXX" so that an interrupted
// copy can be finished later.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/files.h"
#include "platform/files/stream_copy.h"

namespace platform {

class Replacement {
 public:
  // Starts the new content of the file a name leads to. Throws OrbError when
  // that file may not be written or the new file cannot be made.
  Replacement(Files& files, std::string_view name);
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  ~Replacement();  // an unfinished new file is removed

  void write(std::string_view bytes);
  // length bytes of from, from offset on.
  void copy(const ByteReader& from, std::int64_t offset, std::int64_t length);
  // Flushes the new content and puts it in the old file's place.
  void commit();

  bool in_place() const { return in_place_; }
  // The file being replaced, links followed.
  const std::string& target() const { return target_; }

 private:
  void flush();
  void put_in_place();

  Files& files_;
  std::string target_;  // host path, links followed
  std::string folder_;
  std::string temp_;  // the new file's host path while it may be thrown away
  int fd_ = -1;
  bool in_place_ = false;
  std::string buf_;
};

// What an interrupted replacement of a file left beside it.
enum class Leftover {
  none,       // nothing
  removed,    // an unfinished new file: removed, the file is as it was
  completed,  // a complete new file not yet copied in place: copied, then removed
};

// Finishes or clears what an interrupted replacement of the file a name leads
// to left behind. Failures throw OrbError.
Leftover recover_replacement(Files& files, std::string_view name);

}  // namespace platform
