// The real orb in a real xterm with its default settings, under Xvfb: Alt-Q
// and Alt-0 work although a default xterm sends Alt as an eighth bit, and a
// typed entry is saved byte for byte.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/xterm.h"
#include "support/board.h"
#include "support/entries.h"
#include "test_paths.h"

namespace {

using e2e::XtermSession;
using testing_support::Board;
using testing_support::today;

class OrbInXterm : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XtermSession::available()) GTEST_SKIP() << "Xvfb, xterm or xdotool is not installed";
  }

  // orb with a SHELL that leaves a mark and exits; how orb ended goes to a file.
  // orb_environment: set for orb alone (xterm sets TERM for what it runs).
  std::unique_ptr<XtermSession> start(const std::string& orb_environment = "") {
    std::ofstream shell(board.path("shell.sh"));
    shell << "#!/bin/sh\ntouch shell-ran\nexit 0\n";
    shell.close();
    std::ofstream script(board.path("run.sh"));
    script << "chmod +x shell.sh\n"
           << orb_environment << " SHELL=\"$PWD/shell.sh\" '" << ORB_BINARY
           << "'\n"
           // Written whole under another name first: the test waits for ended.txt.
           << "echo \"orb ended: $?\" > ended.tmp && mv ended.tmp ended.txt\n";
    script.close();
    return std::make_unique<XtermSession>("sh run.sh", board.dir.path(), "LC_ALL=C.UTF-8");
  }

  bool logged(XtermSession& xterm, const std::string& text) {
    return XtermSession::wait_for([&] { return xterm.log().find(text) != std::string::npos; });
  }

  Board board;
};

TEST_F(OrbInXterm, AltKeysOpenTheShellAndTheColourSetupAndTheEntryIsSaved) {
  auto xterm = start();
  ASSERT_TRUE(xterm->started());
  ASSERT_TRUE(logged(*xterm, "Title:")) << xterm->log();
  // orb has asked xterm to send Alt as ESC.
  EXPECT_NE(xterm->log().find("\x1b[?1036h"), std::string::npos);
  xterm->type("From xterm");
  xterm->key("Return");
  ASSERT_TRUE(logged(*xterm, "Enter a blank line"));
  xterm->type("Typed in a real xterm.");

  xterm->key("alt+q");
  ASSERT_TRUE(XtermSession::wait_for([&] { return board.exists("shell-ran"); }))
      << "Alt-Q did not start the shell";
  xterm->key("alt+0");
  ASSERT_TRUE(logged(*xterm, "redefine")) << "Alt-0 did not open the colour setup";
  xterm->key("Escape");

  xterm->key("Return");
  xterm->key("Return");
  ASSERT_TRUE(logged(*xterm, "ORB Commands:"));
  xterm->type("S");
  ASSERT_TRUE(XtermSession::wait_for([&] { return board.exists("ended.txt"); }));
  EXPECT_EQ(board.read("ended.txt"), "orb ended: 0\n");
  EXPECT_EQ(board.read("news"),
            testing_support::plain_entry(today(), "From xterm", {"Typed in a real xterm."}));
}

// The SGR parameter lists of every SGR sequence in the bytes, from a point on.
std::vector<std::string> sgr_lists(const std::string& bytes, std::size_t from) {
  std::vector<std::string> lists;
  for (std::size_t at = bytes.find("\x1b[", from); at != std::string::npos;
       at = bytes.find("\x1b[", at + 1)) {
    std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
    if (end != std::string::npos && bytes[end] == 'm')
      lists.push_back(bytes.substr(at + 2, end - at - 2));
  }
  return lists;
}

// With TERM=vt100 the help page, white on white on the PC, is drawn in
// reverse video, and nothing is ever sent blinking.
TEST_F(OrbInXterm, MonochromeHelpPageIsReverseVideoWithoutBlink) {
  auto xterm = start("TERM=vt100");
  ASSERT_TRUE(xterm->started());
  ASSERT_TRUE(logged(*xterm, "Title:")) << xterm->log();
  xterm->key("Return");
  ASSERT_TRUE(logged(*xterm, "Enter a blank line"));
  xterm->key("Home");
  ASSERT_TRUE(logged(*xterm, "Help Screen"));
  // The help page wears the status bars' reverse video: it may need no SGR of its own.
  bool reverse = false;
  for (const std::string& list : sgr_lists(xterm->log(), 0)) {
    std::string params = ";" + list + ";";
    reverse = reverse || params.find(";7;") != std::string::npos;
    EXPECT_EQ(params.find(";5;"), std::string::npos) << "blink in SGR " << list;
  }
  EXPECT_TRUE(reverse);
  xterm->key("x");
  xterm->key("Return");
  xterm->key("Return");
  ASSERT_TRUE(logged(*xterm, "ORB Commands:"));
  xterm->type("S");
  ASSERT_TRUE(XtermSession::wait_for([&] { return board.exists("ended.txt"); }));
}

}  // namespace
