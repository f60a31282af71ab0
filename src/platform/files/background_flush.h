// Files flushed to the disk in a thread of their own, so that the program
// goes on meanwhile (the title prompt while the backups reach the disk). The
// thread is joined by wait(), and by the destructor on every other way out:
// none outlives its owner.
#pragma once

#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class BackgroundFlush {
 public:
  BackgroundFlush() = default;
  BackgroundFlush(const BackgroundFlush&) = delete;
  BackgroundFlush& operator=(const BackgroundFlush&) = delete;
  ~BackgroundFlush() { wait(); }

  // What a flush came to: the index of the first file that could not be
  // flushed and the system's errno, or none.
  struct Outcome {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t failed = kNone;
    int err = 0;
    bool ok() const { return failed == kNone; }
  };

  // Starts flushing the files (host paths) to the disk, one after another,
  // once any flush already running has ended.
  void start(std::vector<std::string> paths);
  // Waits until the flush has ended (at once when none runs) and tells how it went.
  Outcome wait();

 private:
  std::thread thread_;
  Outcome outcome_;
};

}  // namespace platform
