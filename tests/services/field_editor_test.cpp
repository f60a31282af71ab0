// EDITFLD driven by key scripts: every key of its table, insert and overtype,
// word moves, rejection and its bells, ending keys, drawing and cursor shapes.
#include "services/field_editor.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "support/board.h"

namespace {

using platform::CursorShape;
using testing_support::Board;
using namespace services;

// The field's attribute 30 is 0x1E.
constexpr int kRow = 5, kCol = 7, kAttr = 30;

struct Result {
  std::string text;  // the buffer's first `length` characters
  std::string buffer;
  int length = 0;
  int exit_code = 0;
  // p is found from the screen's cursor column, so it also covers a cursor that stops on column
  // 80.
  int p = 0;  // where the cursor stands, counted from the field's first cell
};

// Edits `initial` (its length is the field width) on row 5 from column 7.
Result edit(Board& board, std::string initial, int length, const std::string& script, int mask = 55,
            int must_fill = 0, int col = kCol) {
  board.host.screen().cursor_row = kRow;
  board.host.screen().cursor_col = col;
  board.host.type(script);
  Result r;
  r.length = length;
  // 99 is a value that EDITFLD never returns, so a path that leaves exit_code unwritten shows up
  // as a failure.
  r.exit_code = 99;
  // EDITFLD edits `initial` and `length` in place. The buffer keeps its size, and `length` counts
  // the meaningful characters at its start.
  EDITFLD(board.state.io, initial, r.length, mask, must_fill, kAttr, r.exit_code);
  r.buffer = initial;
  r.text = initial.substr(0, r.length);
  // For example, a cursor left at column 9 after starting at column 7 gives p = 2.
  r.p = board.host.screen().cursor_col - col;
  return r;
}

struct Row {
  const char* name;
  std::string buffer;
  int length;
  const char* script;
  int mask;
  std::string text;
  int exit_code, p, beeps;
};

// In this table, mask 55 takes letters, digits, blanks and high characters. Mask 2 takes digits
// only: in "digits only", a, the blank and a 4 into the full field each ring a bell. Mask 39
// refuses a high character, and mask 0 refuses letters without a bell.
TEST(Editfld, KeysActAsTheirTableSays) {
  const Row rows[] = {
      {"enter at once", "   ", 0, "{Enter}", 55, "", 13, 0, 0},
      {"esc", "    ", 0, "ab{Esc}", 55, "ab", 27, 2, 0},
      {"digits only", "   ", 0, "a 1234{Enter}", 2, "123", 13, 3, 3},
      {"class mask 0", "   ", 0, "ab{Enter}", 0, "", 13, 0, 0},
      {"high character refused", "   ", 0, "\x82x{Enter}", 39, "x", 13, 1, 1},
      {"high character taken", "   ", 0, "\x82x{Enter}", 55, "\x82x", 13, 2, 0},
      {"tab refused", "   ", 0, "a\tb{Enter}", 55, "ab", 13, 2, 1},
      {"overtype full field", "  ", 0, "abc{Enter}", 55, "ab", 13, 2, 1},
      {"overtype middle", "abcde   ", 5, "{Home}{Right}X{Enter}", 55, "aXcde", 13, 2, 0},
      {"overtype past end", "ab  ", 2, "cd{Enter}", 55, "abcd", 13, 4, 0},
      {"insert middle", "abcde   ", 5, "{Ins}{Home}{Right}X{Enter}", 55, "aXbcde", 13, 2, 0},
      {"insert into full", "abc", 3, "{Ins}{Home}x{Enter}", 55, "abc", 13, 0, 0},
      {"backspace at 0", "ab  ", 2, "{Home}{Backspace}{Enter}", 55, "ab", 13, 0, 1},
      {"backspace middle", "abc ", 3, "{Left}{Backspace}{Enter}", 55, "ac", 13, 1, 0},
      {"ctrl-backspace", "abc ", 3, "\x7f{Enter}", 55, "ab", 13, 2, 0},
      {"del at end", "ab  ", 2, "{Del}{Enter}", 55, "ab", 13, 2, 0},
      {"del at 0", "ab cd", 5, "{Home}{Del}{Enter}", 55, "b cd", 13, 0, 0},
      {"ctrl-g", "abc", 3, "{Home}{Right}{Ctrl-G}{Enter}", 55, "ac", 13, 1, 0},
      {"ctrl-end at 0", "abc ", 3, "{Home}{Ctrl-End}{Enter}", 55, "", 13, 0, 0},
      {"ctrl-end middle", "abcde", 5, "{Home}{Right}{Right}{Ctrl-End}x{Enter}", 55, "abx", 13, 3,
       0},
      {"left stops at 0", "abc", 3, "{Left}{Left}{Ctrl-S}{Left}{Enter}", 55, "abc", 13, 0, 0},
      {"right stops at L", "abc  ", 3, "{Home}{Right}{Ctrl-D}{Right}{Right}{Enter}", 55, "abc", 13,
       3, 0},
      {"home and end", "abc ", 3, "{Home}{End}{Enter}", 55, "abc", 13, 3, 0},
      {"word left 1", "one two three   ", 13, "{Ctrl-Left}{Enter}", 55, "one two three", 13, 8, 0},
      {"word left 2", "one two three", 13, "{Ctrl-Left}{Ctrl-A}{Enter}", 55, "one two three", 13, 4,
       0},
      {"word left 3", "one two three", 13, "{Ctrl-A}{Ctrl-A}{Ctrl-A}{Enter}", 55, "one two three",
       13, 0, 0},
      {"word left over a leading blank", " ab", 3, "{Ctrl-Left}{Enter}", 55, " ab", 13, 0, 0},
      {"word left from 1", "ab", 2, "{Left}{Ctrl-Left}{Enter}", 55, "ab", 13, 0, 0},
      {"word right 1", "one two", 7, "{Home}{Ctrl-Right}{Enter}", 55, "one two", 13, 4, 0},
      {"word right 2", "one two", 7, "{Home}{Ctrl-F}{Ctrl-F}{Enter}", 55, "one two", 13, 7, 0},
      {"word right at L", "one  ", 3, "{Ctrl-Right}{Enter}", 55, "one", 13, 3, 0},
      {"other key refused", "ab", 2, "{Down}{Ctrl-X}{F1}{Enter}", 55, "ab", 13, 2, 3},
  };
  for (const Row& row : rows) {
    Board board;
    // The fill is a blank. The first number turns off ending on other keys, so such keys are
    // refused with a bell. The other nonzero numbers turn the bells on.
    EDITOPT(board.state.io, " ", 0, 1, 1, -1);
    Result r = edit(board, row.buffer, row.length, row.script, row.mask);
    EXPECT_EQ(r.text, row.text) << row.name;
    EXPECT_EQ(r.exit_code, row.exit_code) << row.name;
    EXPECT_EQ(r.p, row.p) << row.name;
    EXPECT_EQ(board.host.beeps(), row.beeps) << row.name;
    // No edit grows or shrinks the buffer. Insertion into a full field drops the key instead, as
    // in "insert into full".
    EXPECT_EQ(r.buffer.size(), row.buffer.size()) << row.name;
    // Each scripted key must be read, so a key that ends the edit early shows up as a key left
    // unread.
    EXPECT_EQ(board.host.keys_left(), 0u) << row.name;
  }
}

// The field is 2 wide and takes digits only, so the script hits each kind of refusal: the letter
// a, the keys 3, 4 and 5 into the full field, and a backspace at position 0. With every option 0,
// none of them rings.
TEST(Editfld, BellsOnlyWhenTheOptionsAskForThem) {
  Board board;
  EDITOPT(board.state.io, "", 0, 0, 0, 0);
  Result r =
      edit(board, "  ", 0, "1a2345{Backspace}{Backspace}{Backspace}{Home}{Backspace}{Enter}", 2);
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(board.host.beeps(), 0);
}

// Once the option is set, each key outside the editing table ends the field with a negative code.
// The text and cursor stay as left, so p is 2 after the Left. A control key that acts as an arrow
// ends with its arrow's code, such as Ctrl-X with -80 like Down.
TEST(Editfld, OtherKeysEndTheFieldWhenTheOptionIsSet) {
  struct Other {
    const char* key;
    int exit_code;
  } keys[] = {{"{Down}", -80}, {"{Ctrl-X}", -80}, {"{Up}", -72},        {"{Ctrl-E}", -72},
              {"{PgUp}", -73}, {"{Ctrl-R}", -73}, {"{PgDn}", -81},      {"{Ctrl-C}", -81},
              {"{F1}", -59},   {"{Alt-Q}", -16},  {"{Ctrl-Home}", -119}};
  for (const Other& k : keys) {
    Board board;
    EDITOPT(board.state.io, " ", 1, 1, 1, 1);
    Result r = edit(board, "abc ", 3, std::string("{Left}") + k.key, 55);
    EXPECT_EQ(r.exit_code, k.exit_code) << k.key;
    EXPECT_EQ(r.text, "abc") << k.key;
    EXPECT_EQ(r.p, 2) << k.key;
    EXPECT_EQ(board.host.beeps(), 0) << k.key;
  }
}

// Each check queued with then() runs at that point in the key script, before the next scripted
// key. That lets the test look at the screen in the middle of the edit. The first board keeps the
// default fill '_'.
TEST(Editfld, DrawsTheTextAndFillCharactersInTheFieldsAttribute) {
  Board board;
  auto field = [&] { return board.row(kRow).substr(kCol - 1, 3); };
  board.host.then([&] {
    EXPECT_EQ(field(), "___");  // the fill character at program start
    EXPECT_EQ(board.host.screen().cursor_col, kCol);
  });
  board.host.type("a");
  board.host.then([&] {
    EXPECT_EQ(field(), "a__");
    EXPECT_EQ(board.attr(kRow, kCol + 2), kAttr);
    // Board cells start zeroed, so an attribute of 0 past the field shows that EDITFLD paints only
    // the field's width.
    EXPECT_EQ(board.attr(kRow, kCol + 3), 0);  // nothing beyond the field
    EXPECT_EQ(board.host.screen().cursor_col, kCol + 1);
  });
  edit(board, "   ", 0, "{Esc}");

  Board blanks;
  EDITOPT(blanks.state.io, " ", 0, 1, 1, -1);
  blanks.host.then([&] {
    EXPECT_EQ(blanks.row(kRow).substr(kCol - 1, 3), "   ");
    for (int c = kCol; c < kCol + 3; ++c) EXPECT_EQ(blanks.attr(kRow, c), kAttr);
    EXPECT_EQ(blanks.host.screen().cursor_col, kCol);
  });
  edit(blanks, "   ", 0, "{Enter}");
}

// Deleting at position 0 shifts the rest left: the freed last cell shows the fill '*' while the
// buffer gets a blank. Ctrl-End at position 0 blanks all 5 cells, including the trailing one that
// was never used.
TEST(Editfld, DeletingShowsTheFillCharacterInTheFreedCellAndBlanksTheBuffer) {
  Board board;
  EDITOPT(board.state.io, "*", 0, 1, 1, -1);
  Result r = edit(board, "ab cd", 5, "{Home}{Del}{Enter}");
  EXPECT_EQ(r.buffer, "b cd ");
  EXPECT_EQ(board.row(kRow).substr(kCol - 1, 5), "b cd*");
  r = edit(board, "abcd ", 4, "{Home}{Ctrl-End}{Enter}");
  EXPECT_EQ(r.buffer, "     ");
  EXPECT_EQ(board.row(kRow).substr(kCol - 1, 5), "*****");
}

// The whole key stream is Ins checks, then a Ins b Ins Ins, and then edit's own Home c Enter. The
// state goes insert, then overtype, then insert again, so c is inserted before "ab". The shape is
// underline in overtype and block in insert.
TEST(Editfld, TheCursorShowsTheInsertStateAndItsShapeComesBack) {
  Board board;
  auto& screen = board.host.screen();
  screen.cursor_shape = CursorShape::block;
  screen.cursor_visible = false;
  board.host.then([&] {
    EXPECT_EQ(screen.cursor_shape, CursorShape::underline);
    EXPECT_TRUE(screen.cursor_visible);  // a field always shows its cursor
  });
  board.host.type("a{Ins}");
  board.host.then([&] { EXPECT_EQ(screen.cursor_shape, CursorShape::block); });
  board.host.type("b{Ins}");
  board.host.then([&] { EXPECT_EQ(screen.cursor_shape, CursorShape::underline); });
  board.host.type("{Ins}");
  Result r = edit(board, "    ", 0, "{Home}c{Enter}");
  EXPECT_EQ(r.text, "cab");                            // insert state was on when c was typed
  EXPECT_EQ(screen.cursor_shape, CursorShape::block);  // as at the call
  EXPECT_TRUE(board.host.insert_state());              // the toggle belongs to the keyboard
}

// The field spans columns 78-80, so after the third character the cursor would step to column 81.
// It is held on column 80 instead.
TEST(Editfld, AFullFieldAtTheScreenEdgeShowsTheCursorOnColumn80) {
  Board board;
  Result r = edit(board, "   ", 0, "abc{Enter}", 55, 0, 78);
  EXPECT_EQ(board.host.screen().cursor_col, 80);
  EXPECT_EQ(board.row(kRow).substr(77), "abc");
  EXPECT_EQ(r.text, "abc");
}

// No key is queued, so any read would throw ScriptExhausted. Returning at once with exit 0 and
// length unchanged, with row 3 still zeroed, shows that nothing was read or drawn.
TEST(Editfld, AnEmptyBufferReturnsAtOnce) {
  Board board;
  board.host.screen().cursor_row = 3;
  int length = 5, exit_code = 99;
  std::string empty;
  EDITFLD(board.state.io, empty, length, 55, 0, kAttr, exit_code);  // would throw if it waited
  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(length, 5);
  EXPECT_EQ(board.row(3), std::string(80, '\0'));
}

// Must-fill refuses any ending key until p reaches the field's width. Enter at p 1 and Down both
// ring, even though other keys would otherwise end the field. Only the Enter after 2 is accepted.
TEST(Editfld, MustFillEndsOnlyWithTheCursorAfterTheLastCell) {
  Board board;
  EDITOPT(board.state.io, " ", 1, 1, 1, -1);
  Result r = edit(board, "  ", 0, "1{Enter}{Down}2{Enter}", 2, 1);
  EXPECT_EQ(r.text, "12");
  EXPECT_EQ(r.exit_code, 13);
  EXPECT_EQ(board.host.beeps(), 2);
}

// EDITFLD never calls run_hot_keys. The F10 stays noted with trap 3 for the caller to take
// afterwards.
TEST(Editfld, AHotKeyDuringTheEditRunsOnlyAfterIt) {
  Board board;
  int handled = 0;
  board.host.define_trap(3, platform::scan::kF10, -1);
  board.host.enable_trap(3, true);
  board.state.io.run_hot_keys = [&] { handled += board.host.take_hot_key().has_value(); };
  Result r = edit(board, "   ", 0, "a{F10}b{Enter}");
  EXPECT_EQ(r.text, "ab");
  EXPECT_EQ(handled, 0);
  EXPECT_EQ(board.host.take_hot_key(), 3);
}

// A noted hot key must not end EDITFLD's wait for a key (it would spin on it).
TEST(Editfld, ANotedHotKeyDoesNotWakeTheWaitForAKey) {
  // The script ends after F10 without an Enter. ScriptExhausted shows that the wait went on asking
  // for keys rather than returning on the noted hot key.
  Board board;
  board.host.define_trap(3, platform::scan::kF10, -1);
  board.host.enable_trap(3, true);
  EXPECT_THROW(edit(board, "   ", 0, "ab{F10}"), platform::ScriptExhausted);
}

TEST(Editopt, SetsEveryOptionAndKeepsTheFillOnAnEmptyText) {
  Board board;
  FieldOptions& o = board.state.io.field_options;
  // The default fill is '_'. Only the first character of the fill text is used, and an empty text
  // leaves the previous fill in place.
  EXPECT_EQ(o.fill, '_');
  EDITOPT(board.state.io, ".x", 5, -1, 1, -1);
  EXPECT_EQ(o.fill, '.');
  EXPECT_TRUE(o.exit_on_other_keys && o.beep_rejected && o.beep_full);
  EDITOPT(board.state.io, "", 0, 0, 0, 0);
  EXPECT_EQ(o.fill, '.');
  EXPECT_FALSE(o.exit_on_other_keys || o.beep_rejected || o.beep_full);
}

}  // namespace
