// The flush in a thread of its own: every file flushed, the first one that
// fails told by its place and errno, and a later start beginning afresh.
#include "platform/files/background_flush.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "support/board.h"

namespace {

using platform::BackgroundFlush;
using testing_support::TempDir;

TEST(BackgroundFlush, FlushesEachFileAndTellsTheFirstThatFails) {
  TempDir dir;
  const std::string a = dir.path() + "/a", b = dir.path() + "/b";
  std::ofstream(a) << "old news";
  std::ofstream(b) << "more old news";
  BackgroundFlush flush;
  EXPECT_TRUE(flush.wait().ok());  // nothing runs yet
  flush.start({a, b});
  EXPECT_TRUE(flush.wait().ok());
  EXPECT_TRUE(flush.wait().ok());  // waiting again tells the same

  flush.start({a, dir.path() + "/gone", b});
  BackgroundFlush::Outcome failed = flush.wait();
  EXPECT_EQ(failed.failed, 1u);
  EXPECT_EQ(failed.err, ENOENT);

  flush.start({b});
  EXPECT_TRUE(flush.wait().ok());
  // A flush still running when its owner goes is waited for, not left behind.
  BackgroundFlush{}.start({a, b});
}

}  // namespace
