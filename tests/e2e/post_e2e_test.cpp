// The real orb post under cron's conditions: no terminal, TERM unset, its own
// session, standard input from a file. What it saves equals byte for byte
// what typing the same text in orb saves; a board held by an editing session
// ends it with 5, or is waited for; killed outright at the backup, with the
// news files emptied and in the middle of the save, the next run puts every
// old entry back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <thread>

#include "control/board.h"
#include "e2e/tmux.h"
#include "platform/error.h"
#include "support/board.h"
#include "support/entries.h"
#include "test_paths.h"

namespace {

using e2e::Capture;
using e2e::shows;
using e2e::TmuxSession;
using namespace testing_support;
namespace status = platform::exit_status;

// The command that runs orb post in the board's folder as cron would.
std::string post_command(const Board& b, const std::string& args, const std::string& env = "") {
  return "cd '" + b.dir.path() + "' && env -u TERM " + env + " '" + ORB_BINARY + "' post " + args +
         " <in.txt >post.out 2>post.err";
}

// Runs orb post in its own session and waits for it: its exit status.
int run_post(const Board& b, const std::string& args) {
  int raw = std::system(("setsid -w sh -c \"" + post_command(b, args) + "\"").c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Starts orb post in the background; its exit status goes to post.rc, and
// its process id (orb itself: the script execs it) to post.pid.
void start_post(const Board& b, const std::string& args, const std::string& env = "") {
  std::ofstream script(b.path("post.sh"));
  script << "echo $$ > post.pid\nexec env -u TERM " << env << " '" << ORB_BINARY << "' post "
         << args << " <in.txt >post.out 2>post.err\n";
  script.close();
  std::string command =
      "cd '" + b.dir.path() + "' && (sh post.sh; echo $? > post.rc) 2>/dev/null &";
  ASSERT_EQ(std::system(command.c_str()), 0);
}

// A file's bytes, "" while it is not there yet.
std::string read_if(const Board& b, const std::string& name) {
  return b.exists(name) ? b.read(name) : "";
}

bool wait_until(const std::function<bool()>& done, int timeout_ms = 20000) {
  for (int waited = 0; waited < timeout_ms; waited += 10) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

class OrbPost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }

  // orb in tmux, typing in the folder of a board; ends with "orb ended: N".
  static std::unique_ptr<TmuxSession> start_editor(const Board& b) {
    return e2e::start_orb(b.dir.path());
  }

  // Types the title, pastes the text, and saves.
  static void type_and_save(TmuxSession& tmux, const std::string& title, const std::string& text) {
    ASSERT_TRUE(shows(tmux, "Title:"));
    tmux.type(title);
    tmux.press("Enter");
    ASSERT_TRUE(shows(tmux, "Enter a blank line"));
    tmux.paste(text);
    tmux.press("Enter");
    ASSERT_TRUE(shows(tmux, "ORB Commands:"));
    tmux.type("S");
    ASSERT_TRUE(shows(tmux, "orb ended: 0"));
  }
};

TEST_F(OrbPost, SavesWhatTypingTheSameTextSaves) {
  const std::string text =
      "The board is down on Sunday.\n"
      "A new modem goes in, and the old one goes to whoever wants it first: write to the "
      "sysop before Saturday noon, please.\n"
      "\n"
      "Caf\xC3\xA9 \xC2\xBD price \xE2\x94\x80 as always.\n";
  Board typed, posted;
  for (Board* b : {&typed, &posted}) {
    b->write("news", old_entries(4000, false));
    b->write("newsg", old_entries(4000, true));
  }
  auto tmux = start_editor(typed);
  type_and_save(*tmux, "Caf\xC3\xA9 news", text);

  posted.write("in.txt", text);
  EXPECT_EQ(run_post(posted, "--title 'Caf\xC3\xA9 news'"), status::kDone);
  EXPECT_EQ(posted.read("post.out"), "");
  EXPECT_EQ(posted.read("post.err"), "");
  for (const char* name : {"news", "newsg", "news.bak", "newsg.bak"})
    EXPECT_TRUE(posted.read(name) == typed.read(name)) << name;
  EXPECT_FALSE(posted.exists(control::kLockName));
  EXPECT_FALSE(posted.exists(control::kRecoveryName));
}

// An editing session holds the board: a post ends with 5 at once; with --wait
// it waits, and goes through once the session has saved.
TEST_F(OrbPost, WaitsForAnEditingSession) {
  Board b;
  b.write("news", old_entries(2000, false));
  b.write("newsg", old_entries(2000, true));
  b.write("in.txt", "Posted while the sysop typed.\n");
  auto tmux = start_editor(b);
  ASSERT_TRUE(shows(*tmux, "Title:"));
  EXPECT_EQ(run_post(b, ""), status::kBoardInUse);
  std::string err = b.read("post.err");
  EXPECT_EQ(err.rfind("orb: This board is in use since ", 0), 0u) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
  EXPECT_EQ(err.find('\x1b'), std::string::npos);

  start_post(b, "--wait 60 --title Waited");
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_FALSE(b.exists("post.rc"));
  type_and_save(*tmux, "Typed", "Typed by the sysop.\n");
  ASSERT_TRUE(wait_until([&] { return read_if(b, "post.rc") == "0\n"; })) << b.read("post.err");
  EXPECT_EQ(b.read("post.err"), "");
  EXPECT_TRUE(b.read("news") == plain_entry(today(), "Waited", {"Posted while the sysop typed."}) +
                                    plain_entry(today(), "Typed", {"Typed by the sysop."}) +
                                    from_first_entry(old_entries(2000, false)));
}

// Killed outright at each point; the next run puts the old news back, says so
// in one line, and posts on top of every old entry.
TEST_F(OrbPost, KilledAtAnyPointTheNextRunKeepsEveryOldEntry) {
  struct Point {
    const char* hold;
    const char* told;  // the end of the next run's line
  };
  const Point points[] = {
      {"backup", " cut off before it changed the news files.\n"},
      {"open", " cut off: old news put back, its text in ORB-OLD.TXT.\n"},
      {"save", " cut off: old news put back, its text in ORB-OLD.TXT.\n"},
  };
  const std::string old_plain = old_entries(3 << 20, false);
  const std::string old_ansi = old_entries(3 << 20, true);
  for (const Point& point : points) {
    SCOPED_TRACE(point.hold);
    Board b;
    b.write("news", old_plain);
    b.write("newsg", old_ansi);
    b.write("in.txt", "Lost line\n");
    start_post(b, "--title Lost", "ORB_TEST_HOLD=" + std::string(point.hold));
    ASSERT_TRUE(wait_until([&] {
      return read_if(b, "post.err") == "orb: held at " + std::string(point.hold) + "\n";
    })) << read_if(b, "post.err");
    pid_t pid = std::stoi(b.read("post.pid"));
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    ASSERT_TRUE(wait_until([&] { return read_if(b, "post.rc") == "137\n"; }));
    EXPECT_TRUE(b.exists(control::kLockName));

    b.write("in.txt", "Kept line\n");
    EXPECT_EQ(run_post(b, "--title Kept"), status::kDone);
    std::string err = b.read("post.err");
    EXPECT_EQ(err.rfind("orb: Session of ", 0), 0u) << err;
    EXPECT_TRUE(err.size() > std::string(point.told).size() &&
                err.substr(err.size() - std::string(point.told).size()) == point.told)
        << err;
    EXPECT_TRUE(b.read("news") ==
                plain_entry(today(), "Kept", {"Kept line"}) + from_first_entry(old_plain));
    EXPECT_TRUE(b.read("newsg") ==
                ansi_entry(today(), "Kept", {"Kept line"}) + from_first_entry(old_ansi));
    if (std::string(point.hold) != "backup") {
      EXPECT_EQ(b.read(control::kRecoveredName), "Lost\r\nLost line\r\n");
    }
    EXPECT_FALSE(b.exists(control::kLockName));
    EXPECT_FALSE(b.exists(control::kRecoveryName));
  }
}

}  // namespace
