// Names that lead to a folder, a named pipe, a device or a socket: refused by
// name before anything is opened, nothing waits, and no file loses a byte.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "board/transaction.h"
#include "platform/error.h"
#include "support/board.h"
#include "support/entries.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

const std::string kOldPlain = kMark + "old header\r\n  old text\r\n";
const std::string kOldAnsi = kMark + "old ansi header\r\n old body\r\n" + kResetSeq + "\r\n";

// Makes name on the board into one of the things that are not regular files.
struct Kind {
  const char* what;  // as the message tells it
  std::function<void(const Board&, const std::string&)> make;
};

void make_socket(const Board& b, const std::string& name) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = b.path(name);
  ASSERT_LT(path.size(), sizeof address.sun_path);
  path.copy(address.sun_path, path.size());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);  // the socket file stays
}

const Kind kKinds[] = {
    {"a named pipe",
     [](const Board& b, const std::string& n) { ::mkfifo(b.path(n).c_str(), 0600); }},
    {"a device",
     [](const Board& b, const std::string& n) { fs::create_symlink("/dev/null", b.path(n)); }},
    {"a folder", [](const Board& b, const std::string& n) { fs::create_directory(b.path(n)); }},
    {"a socket", make_socket},
};

// The screen row that holds text, or 0.
int row_with(const Board& b, const std::string& text) {
  for (int r = 1; r <= 25; ++r)
    if (b.row(r).find(text) != std::string::npos) return r;
  return 0;
}

// The editor: a news file, a backup or a preamble that is not a regular file
// ends the run at start-up with its name on the screen; the other news file
// and its backup are left as they were.
TEST(FileChecks, EditorRefusesAnyFileThatIsNotRegular) {
  // The name as ORB.CFG gives it (and the message tells it), and on the disk.
  const std::pair<std::string, std::string> kRoles[] = {{"NEWS", "news"},
                                                        {"NEWS.bak", "news.bak"},
                                                        {"TOP", "top"},
                                                        {"NEWSG", "newsg"},
                                                        {"NEWSG.bak", "newsg.bak"}};
  for (const Kind& kind : kKinds) {
    for (const auto& [role, lower] : kRoles) {
      SCOPED_TRACE(role + " as " + kind.what);
      Board b;
      b.write("ORB.CFG", "1,NEWS,1,TOP\r\n1,NEWSG,0\r\n1,0\r\n6,0\r\n2,0\r\n3,0\r\n");
      for (std::string name : {"news", "newsg", "top"})
        if (name != lower) b.write(name, name == "newsg" ? kOldAnsi : kOldPlain);
      kind.make(b, lower);
      EXPECT_EQ(b.run(), platform::exit_status::kFileRefused);
      EXPECT_NE(row_with(b, role + " is " + kind.what + ", not a regular file."), 0);
      EXPECT_EQ(b.host.beeps(), 1);
      // Nothing was opened: no backup made, nothing emptied, the odd file still what it was.
      for (std::string name : {"news", "newsg"}) {
        if (name == lower) continue;
        EXPECT_EQ(b.read(name), name == "newsg" ? kOldAnsi : kOldPlain);
      }
      for (std::string name : {"news.bak", "newsg.bak"}) {
        if (name == lower) continue;
        EXPECT_FALSE(b.exists(name));
      }
      EXPECT_TRUE(fs::exists(fs::symlink_status(b.path(lower))));
      EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(b.path(lower))));
    }
  }
}

// The deletion tool: the news file named after /D: is refused the same way.
TEST(FileChecks, DeletionToolRefusesATargetThatIsNotRegular) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.what);
    Board b;
    kind.make(b, "news");
    EXPECT_EQ(b.run("/D:NEWS"), platform::exit_status::kFileRefused);
    EXPECT_EQ(b.row(4), pad(std::string("NEWS is ") + kind.what + ", not a regular file!"));
    EXPECT_EQ(b.attr(4, 1), 0x0C);
    EXPECT_FALSE(b.exists("ORB-ID.WRK"));
  }
}

// A work copy name taken by something that is not a regular file: the copy
// is refused at once instead of waiting, and the news file stays as it was.
TEST(FileChecks, DeletionToolWorkCopyThatIsNotRegular) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.what);
    Board b;
    b.write("news", kOldPlain);
    kind.make(b, "ORB-ID.WRK");
    EXPECT_EQ(b.run("/D:NEWS"), platform::exit_status::kFileRefused);
    EXPECT_EQ(b.row(4), pad("Error Making Backup - Aborting!"));
    EXPECT_EQ(b.read("news"), kOldPlain);
  }
}

// Merge in a whole session: after the message about the merge file (its
// wording is checked with the merge command) the key is the next command, and
// the save keeps everything typed.
TEST(FileChecks, MergeOfAFileThatIsNotRegularKeepsTheEntry) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.what);
    Board b;
    b.write("news", kOldPlain);
    kind.make(b, "odd");
    b.host.type("Title{Enter}Kept line{Enter}{Enter}Modd{Enter}");
    // The message's wait empties the keyboard first: a key typed ahead is
    // gone, the one after it saves.
    b.host.type("SS");
    EXPECT_EQ(b.run(), 0);
    EXPECT_NE(b.read("news").find("Kept line"), std::string::npos);
    EXPECT_NE(b.read("news").find("old text"), std::string::npos);
  }
}

}  // namespace
