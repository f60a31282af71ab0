// Replacing a file through a new file of its own beside it: real processes
// killed part-way, and the leftovers told apart from the operator's files.
#include "platform/files/replacement.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/board.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::set<std::string> names_in(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// A process that rewrites the file over and over, old and new content in
// turn, is killed at moments from at once to well into a rewrite. After the
// leftovers are dealt with the file holds the one or the other, whole, and
// nothing else is left beside it.
TEST(Replacement, AKilledRewriteLeavesTheFileWhole) {
  const std::string one(3 << 20, '1'), two((2 << 20) + 17, '2');
  for (bool hard_link : {false, true}) {
    SCOPED_TRACE(hard_link ? "hard link, written in place" : "renamed over");
    TempDir dir;
    platform::Files files(dir.path());
    const std::string news = dir.path() + "/news";
    write(news, one);
    std::set<std::string> expected = {"news"};
    if (hard_link) {
      fs::create_hard_link(news, dir.path() + "/other");
      expected.insert("other");
    }
    for (int delay_us : {0, 300, 1000, 3000, 8000, 20000, 50000}) {
      pid_t pid = ::fork();
      if (pid == 0) {
        try {
          for (long i = 0;; ++i) {
            platform::Replacement out(files, "news");
            out.write(i % 2 ? one : two);
            out.commit();
          }
        } catch (...) {
          ::_exit(1);
        }
      }
      ::usleep(static_cast<useconds_t>(delay_us));
      ::kill(pid, SIGKILL);
      int status = 0;
      ::waitpid(pid, &status, 0);
      ASSERT_TRUE(WIFSIGNALED(status)) << "the rewriting process failed by itself";
      platform::recover_replacement(files, "news");
      std::string now = read(news);
      EXPECT_TRUE(now == one || now == two) << "after " << delay_us << " us: " << now.size();
      if (hard_link) {
        EXPECT_TRUE(fs::equivalent(news, dir.path() + "/other"));
      }
      EXPECT_EQ(names_in(dir.path()), expected) << "after " << delay_us << " us";
    }
  }
}

// Only names of the rewrite's own pattern for this very file are its leftovers.
TEST(Replacement, LeftoversAreKnownByTheirPattern) {
  TempDir dir;
  platform::Files files(dir.path());
  write(dir.path() + "/news", "news\r\n");
  const std::set<std::string> theirs = {"news.orb-new.Ab12C",   "news.orb-new.Ab12Cd.txt",
                                        "other.orb-new.Ab12Cd", "NEWS.orb-new.Ab12Cd",
                                        "news.orb-new.Ab-2Cd",  "news.orb-done.Ab12C",
                                        "ORB-ID.NEW",           "ORB-ID.TMP"};
  for (const std::string& name : theirs) write(dir.path() + "/" + name, name);
  write(dir.path() + "/news.orb-new.Ab12Cd", "half");
  write(dir.path() + "/news.orb-new.000000", "");
  EXPECT_EQ(platform::recover_replacement(files, "NEWS"), platform::Leftover::removed);
  std::set<std::string> expected = theirs;
  expected.insert("news");
  EXPECT_EQ(names_in(dir.path()), expected);
  for (const std::string& name : theirs) EXPECT_EQ(read(dir.path() + "/" + name), name);
  EXPECT_EQ(read(dir.path() + "/news"), "news\r\n");
  EXPECT_EQ(platform::recover_replacement(files, "news"), platform::Leftover::none);
}

// A complete new file whose copy into the old one was cut off, through a
// symbolic link: the file the link leads to gets it, the link stays.
TEST(Replacement, ACompleteNewFileIsCopiedIntoTheFileALinkLeadsTo) {
  TempDir dir;
  platform::Files files(dir.path());
  fs::create_directory(dir.path() + "/boards");
  write(dir.path() + "/boards/news", "new content, copied half");
  fs::create_symlink("boards/news", dir.path() + "/link");
  write(dir.path() + "/boards/news.orb-done.x1Y2z3", "new content");
  EXPECT_EQ(platform::recover_replacement(files, "LINK"), platform::Leftover::completed);
  EXPECT_EQ(read(dir.path() + "/boards/news"), "new content");
  EXPECT_TRUE(fs::is_symlink(dir.path() + "/link"));
  EXPECT_EQ(names_in(dir.path() + "/boards"), std::set<std::string>{"news"});
}

}  // namespace
