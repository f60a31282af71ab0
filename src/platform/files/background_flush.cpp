// The flush of files in a thread of its own.
#include "platform/files/background_flush.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/files/file_io.h"

namespace platform {

void BackgroundFlush::start(std::vector<std::string> paths) {
  wait();
  outcome_ = {};
  thread_ = std::thread([this, paths = std::move(paths)] {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      // Never waits on the open: the files are regular, and a name that
      // changed meanwhile into a pipe fails instead.
      FdGuard fd(::open(paths[i].c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
      // A file system that cannot flush (EINVAL, EROFS) has nothing to wait for.
      if (fd.fd < 0 || (::fsync(fd.fd) != 0 && errno != EINVAL && errno != EROFS)) {
        outcome_ = {i, errno};
        return;
      }
    }
  });
}

BackgroundFlush::Outcome BackgroundFlush::wait() {
  if (thread_.joinable()) thread_.join();
  return outcome_;
}

}  // namespace platform
