// The board lock file on the real file system: its record read back, the
// advisory hold that keeps a second taker out even of a lock its record calls
// over, and the facts of a real process.
#include "platform/files/board_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/board.h"

namespace {

using namespace platform;
using testing_support::TempDir;

LockRecord record_of(long pid) {
  LockRecord record;
  record.session = "deletion C:\\PCB\\NEWS";
  record.phase = "open";
  record.holder = {"bbs", pid, "boot-1", 77, "sysop", "/dev/pts/3", "2026-12-11 09:30"};
  record.files = {{"/b/news", "/b/news.bak"}, {"/b/newsg", "/b/newsg.bak"}};
  return record;
}

TEST(BoardLockFile, RecordReadsBackAndADamagedOneIsIncomplete) {
  LockRecord back = parse_lock(format_lock(record_of(42)));
  EXPECT_TRUE(back.complete);
  EXPECT_EQ(back.session, "deletion C:\\PCB\\NEWS");
  EXPECT_EQ(back.phase, "open");
  EXPECT_EQ(back.holder.pid, 42);
  EXPECT_EQ(back.holder.start_time, 77u);
  EXPECT_EQ(back.holder.terminal, "/dev/pts/3");
  EXPECT_EQ(back.files, record_of(42).files);
  std::string whole = format_lock(record_of(42));
  for (std::string damaged :
       {std::string(), whole.substr(0, whole.size() / 2), std::string("garbage\r\n")})
    EXPECT_FALSE(parse_lock(damaged).complete) << damaged;
}

TEST(BoardLockFile, OnlyOneHolderWhateverTheRecordSays) {
  TempDir dir;
  std::string path = dir.path() + "/ORB-ID.LCK";
  auto over = [](const LockRecord&) { return true; };
  BoardLock first;
  EXPECT_TRUE(first.acquire(path, record_of(1), over).ours);
  // Held: even a taker that calls every lock over is kept out.
  BoardLock second;
  auto outcome = second.acquire(path, record_of(2), over);
  EXPECT_FALSE(outcome.ours);
  ASSERT_TRUE(outcome.previous);
  EXPECT_EQ(outcome.previous->holder.pid, 1);
  EXPECT_FALSE(second.held());
  // Left without release (the process ended): taken over, the old record told.
  first = BoardLock();
  EXPECT_TRUE(std::filesystem::exists(path));
  outcome = second.acquire(path, record_of(2), over);
  EXPECT_TRUE(outcome.ours);
  EXPECT_EQ(outcome.previous->holder.pid, 1);
  second.rewrite(record_of(2));
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(parse_lock(text).holder.pid, 2);
  second.release();
  EXPECT_FALSE(std::filesystem::exists(path));
  // Released: the next one creates it afresh; a live record keeps others out.
  BoardLock third;
  EXPECT_FALSE(third.acquire(path, record_of(3), over).previous);
  BoardLock fourth;
  third = BoardLock();
  EXPECT_FALSE(fourth.acquire(path, record_of(4), [](const LockRecord&) { return false; }).ours);
}

// A lock file left by another user cannot be written: taken over all the same,
// by one of this process's own renamed over it.
TEST(BoardLockFile, AnotherUsersLockIsReplacedNotWritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  TempDir dir;
  std::string path = dir.path() + "/ORB-ID.LCK";
  {
    std::ofstream out(path, std::ios::binary);
    out << format_lock(record_of(1));
  }
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  BoardLock lock;
  auto outcome = lock.acquire(path, record_of(2), [](const LockRecord&) { return true; });
  ASSERT_TRUE(outcome.ours);
  EXPECT_EQ(outcome.previous->holder.pid, 1);
  lock.rewrite(record_of(2));
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(parse_lock(text).holder.pid, 2);
  lock.release();
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(BoardLockFile, FactsOfARealProcess) {
  SessionFacts me = real_session_facts();
  EXPECT_EQ(me.pid, static_cast<long>(::getpid()));
  EXPECT_FALSE(me.host_name.empty());
  EXPECT_EQ(me.time_text.size(), 16u);
  if (std::filesystem::exists("/proc/self/stat")) {
    EXPECT_FALSE(me.boot_id.empty());
    EXPECT_GT(me.start_time, 0u);
    // The same pid with another start time is another process.
    EXPECT_FALSE(real_process_running(me.pid, me.start_time + 1));
  }
  EXPECT_TRUE(real_process_running(me.pid, me.start_time));
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_FALSE(real_process_running(child, 0));
}

}  // namespace
