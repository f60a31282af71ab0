// Keyboard services: the one-poll DOSKEY, KEYIN's filtering, the waits and
// where hot keys run, and DOSWRITE.
#include "services/keyboard.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "support/board.h"

namespace {

using testing_support::Board;
using testing_support::pad;
using namespace services;

constexpr int kF10Trap = 3;

// A board whose F10 is a hot key, with a handler that counts the noted ones.
struct HotKeyBoard : ::testing::Test {
  Board board;
  Io& io = board.state.io;
  int handled = 0;

  // The handler drains every noted hot key, so `handled` counts each F10 taken once.
  void SetUp() override {
    board.host.define_trap(kF10Trap, platform::scan::kF10, -1);
    board.host.enable_trap(kF10Trap, true);
    io.run_hot_keys = [this] {
      while (board.host.take_hot_key()) ++handled;
    };
  }
};

// DOSKEY returns count 0 when no key is waiting and 1 for an ordinary character, with its code. An
// extended key gives count 2 with its scan code, as {Up} gives 72 and {F10} gives 68.
TEST(Doskey, PollsOnceWithoutWaiting) {
  struct Row {
    const char* script;
    int code, count;
  } rows[] = {{"", 0, 0}, {"{Up}", 72, 2}, {"a", 97, 1}, {"{Ctrl-C}", 3, 1}, {"{F10}", 68, 2}};
  for (const Row& r : rows) {
    Board board;
    board.host.type(r.script);
    int code = -1, count = -1;
    DOSKEY(board.state.io, code, count);
    EXPECT_EQ(code, r.code) << r.script;
    EXPECT_EQ(count, r.count) << r.script;
  }
}

// KEYIN skips extended keys, high characters and keys not in the valid list, and it returns the
// accepted key upper-cased. An empty list accepts any ordinary key. For example, "{Up}ba!" with
// "YA" skips Up and b, returns A and leaves ! unread.
TEST(Keyin, TakesOnlyOrdinaryKeysFromTheValidOnesUpperCased) {
  struct Row {
    const char* valid;
    const char* script;
    const char* key;
    std::size_t keys_left;
  } rows[] = {
      {"YN", "{F1}xn", "N", 0}, {"YN", "y", "Y", 0}, {"YA", "{Up}ba!", "A", 1},
      {"", "{Down}q", "Q", 0},  {"", "7z", "7", 1},  {"YN", "\x82Y", "Y", 0},
  };
  for (const Row& r : rows) {
    Board board;
    board.host.type(r.script);
    std::string key = "?";
    KEYIN(board.state.io, r.valid, key);
    EXPECT_EQ(key, r.key) << r.script;
    EXPECT_EQ(board.host.keys_left(), r.keys_left) << r.script;
  }
}

// KEYIN takes the key after a hot key but leaves the hot key noted. Only dispatch_hot_keys runs
// the handler.
TEST_F(HotKeyBoard, KeyinLeavesAHotKeyForTheCaller) {
  board.host.type("{F10}y");
  std::string key = " ";
  KEYIN(io, "YN", key);
  EXPECT_EQ(key, "Y");
  EXPECT_EQ(handled, 0);
  dispatch_hot_keys(io);
  EXPECT_EQ(handled, 1);
  board.host.type("{F10}");  // noted, but no key: KEYIN goes on waiting
  EXPECT_THROW(KEYIN(io, "YN", key), platform::ScriptExhausted);
}

// The F10 before each key is handled before that key is returned. After {Enter} the script is
// empty, so a third call throws.
TEST_F(HotKeyBoard, NextKeyRunsHotKeysBetweenPolls) {
  board.host.type("{F10}a{F10}{Enter}");
  EXPECT_EQ(next_key(io).ch, 'a');
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(next_key(io).ch, 13);
  EXPECT_EQ(handled, 2);
  EXPECT_THROW(next_key(io), platform::ScriptExhausted);
}

// Without a run_hot_keys handler, next_key skips past the noted F10 to x, and trap 3 stays noted.
TEST(NextKey, ANotedHotKeyWithoutAHandlerDoesNotStopTheWait) {
  Board board;
  board.host.define_trap(kF10Trap, platform::scan::kF10, -1);
  board.host.enable_trap(kF10Trap, true);
  board.host.type("{F10}x");
  EXPECT_EQ(next_key(board.state.io).ch, 'x');
  EXPECT_EQ(board.host.take_hot_key(), kF10Trap);
}

// KEYHIT gives -1 while a key is waiting and 0 when none is. wait_for_key runs the handler for the
// F10, then returns on d without taking it, so DOSKEY still reads d.
TEST_F(HotKeyBoard, WaitForKeyLeavesTheKeyForTheNextReader) {
  board.host.type("x");
  EXPECT_EQ(KEYHIT(io), -1);  // x has arrived; KEYFLUSH throws it away
  board.host.type("{F10}d");
  wait_for_key(io);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(KEYHIT(io), -1);
  int code = 0, count = 0;
  DOSKEY(io, code, count);
  EXPECT_EQ(code, 'd');
  EXPECT_EQ(KEYHIT(io), 0);
}

TEST(Keyflush, DiscardsTheKeysThatHaveArrived) {
  Board board;
  Io& io = board.state.io;
  board.host.type("ab");
  EXPECT_EQ(KEYHIT(io), -1);
  EXPECT_EQ(KEYHIT(io), -1);  // looking takes nothing
  KEYFLUSH(io);
  int code = 0, count = 0;
  DOSKEY(io, code, count);
  EXPECT_EQ(code, 'b');  // a was waiting and is gone; b came after the flush
}

// DOSWRITE passes colour sequences through the console's handling. The byte 255 lands as a blank
// cell in the current colour 0x09, and an empty write changes nothing.
TEST(Doswrite, ShowsColourSequencesAsColourAnd255AsABlank) {
  Board board;
  board.host.screen().cells.fill(platform::Cell{' ', 7});
  board.host.screen().cursor_row = 4;
  DOSWRITE(board.state.io, "\x1b[1;34;40mx\xffy");
  DOSWRITE(board.state.io, "");
  EXPECT_EQ(board.row(4), pad("x y"));
  EXPECT_EQ(board.attr(4, 1), 0x09);
  EXPECT_EQ(board.attr(4, 2), 0x09);
}

}  // namespace
