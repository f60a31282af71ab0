// Command J: the confirmation, the trimming of every line and the widening of
// the long lines to 74 characters.
#include "editor/justify.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/command_mode.h"
#include "editor/editor_board.h"
#include "platform/error.h"
#include "services/text_screen.h"
#include "support/entries.h"

namespace {

using testing_support::EditorBoard;
using testing_support::pad;
using testing_support::repeat;

// The command row that row 2 must show again once a command hands back to the prompt;
// FromTheCommandMode compares against it after both N and Y.
const std::string kCommandLine =
    pad("  ORB Commands:  Abort  Continue  DelLine  Edit  InsLine  Justify  Merge  Save");

// The entry's lines, set up as the command mode has them.
struct JustifyBoard : EditorBoard {
  // Entry lines are 1-based, so lines[0] goes to EntryText[1] and index 0 stays unused; the status
  // rows are drawn in command mode so that row 2 starts as the prompt would leave it.
  explicit JustifyBoard(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) state.EntryText[i + 1] = lines[i];
    state.UsedLines = static_cast<int>(lines.size());
    state.mode = session::EditorMode::command;
    editor::draw_status_rows(state);
  }
  // Copies EntryText[1] to EntryText[UsedLines], so lines past the count are never compared; with
  // UsedLines 0 the result is empty.
  std::vector<std::string> lines() const {
    return {state.EntryText.begin() + 1, state.EntryText.begin() + 1 + state.UsedLines};
  }
  // Answers the confirmation with keys and runs the command itself.
  editor::CommandEnd justify(std::string_view keys) {
    // The keys are queued before the call because justify_command reads its answer from the key
    // script.
    host.type(keys);
    return editor::justify_command(state);
  }
};

// Words joined by gaps of the given widths.
std::string join(const std::vector<std::string>& words, const std::vector<int>& gaps) {
  // gaps[i - 1] separates words[i - 1] and words[i], so gaps needs one entry fewer than words;
  // join({"ab", "c"}, {3}) gives "ab   c".
  std::string line = words[0];
  for (std::size_t i = 1; i < words.size(); ++i) line += repeat(' ', gaps[i - 1]) + words[i];
  return line;
}

TEST(Justify, AsksForConfirmation) {
  JustifyBoard board({"one ", "two  "});
  board.host.then([&] {
    // The 28-character prompt follows 26 blanks, (80 - 28) / 2, and the whole row takes attribute
    // 0x1E.
    EXPECT_EQ(board.row(2), pad(repeat(' ', 26) + "Confirm Justification  (Y/N)"));
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(board.attr(2, c), 0x1E) << c;
  });
  // Every other key is ignored without a sound, then N declines.
  EXPECT_EQ(board.justify("x{Esc}{F1}{Enter}{Left}1n"), editor::CommandEnd::prompt);
  // A declined justification keeps even the trailing blanks.
  EXPECT_EQ(board.lines(), (std::vector<std::string>{"one ", "two  "}));
  EXPECT_EQ(board.host.beeps(), 0);
}

TEST(Justify, YesShowsTheWaitMessageAndAsksForTheFullRedraw) {
  JustifyBoard board({"one ", "two  "});
  EXPECT_EQ(board.justify("y"), editor::CommandEnd::full_redraw);
  // The 26-character message follows 27 blanks, (80 - 26) / 2, in attribute 0x71 rather than the
  // prompt's 0x1E.
  EXPECT_EQ(board.row(2), pad(repeat(' ', 27) + "Justifying, Please Wait..."));
  for (int c = 1; c <= 80; ++c) ASSERT_EQ(board.attr(2, c), 0x71) << c;
  EXPECT_EQ(board.lines(), (std::vector<std::string>{"one", "two"}));
}

struct Case {
  const char* what;
  std::vector<std::string> before;
  std::vector<std::string> after;
};

TEST(Justify, TrimsAndWidens) {
  const std::string w20a = repeat('a', 20), w20b = repeat('b', 20), w20c = repeat('c', 20);
  // 15 words of three letters and one of ten: 70 characters with 15 gaps.
  std::vector<std::string> words(15, "xyz");
  // 15 x 3 + 10 letters plus 15 single gaps make 70, so widening to 74 adds four blanks, one each
  // to gaps 0, 1, 13 and 14.
  words.push_back(repeat('t', 10));
  std::vector<int> single(15, 1);
  std::vector<int> widened = single;
  widened[0] = widened[1] = widened[13] = widened[14] = 2;
  // w60 is exactly 60 long and stays; w61 is 61 long, so its one gap grows by 13 to 14 blanks: 1 +
  // 14 + 59 = 74.
  const std::string w60 = "a " + repeat('b', 58);
  const std::string w61 = "a " + repeat('b', 59);

  // Three words of 20 with two gaps make 62, and the 12 extra blanks leave gaps of 2 and 12; two
  // words of 31 and 30 make 62, so the one gap becomes 13; lines of 74 or 81 are kept as they are.
  const Case cases[] = {
      {"one line: trailing blanks and control characters go",
       {" lead  stays \t\x01 \x1a"},
       {" lead  stays"}},
      {"blank lines become empty", {"   ", "\t", "x"}, {"", "", "x"}},
      {"60 characters stay, 61 are widened",
       {w60, w61, "end"},
       {w60, "a" + repeat(' ', 14) + repeat('b', 59), "end"}},
      {"trailing blanks do not count towards the length", {w60 + "    ", "end"}, {w60, "end"}},
      {"a leading blank or no blank at all: only trimmed",
       {" " + w61, repeat('q', 70) + "  ", "end"},
       {" " + w61, repeat('q', 70), "end"}},
      {"the last line is never widened", {"x", w61 + " "}, {"x", w61}},
      {"74 and more characters stay",
       {join({repeat('a', 36), repeat('b', 37)}, {1}),
        join({repeat('a', 40), repeat('b', 40)}, {1}), "end"},
       {join({repeat('a', 36), repeat('b', 37)}, {1}),
        join({repeat('a', 40), repeat('b', 40)}, {1}), "end"}},
      {"15 gaps: two gaps at each end get the extra blanks",
       {join(words, single), "end"},
       {join(words, widened), "end"}},
      {"three words: the middle gap takes the most",
       {join({w20a, w20b, w20c}, {1, 1}), "end"},
       {join({w20a, w20b, w20c}, {2, 12}), "end"}},
      {"two words: the one gap takes every blank",
       {join({repeat('a', 31), repeat('b', 30)}, {1}), "end"},
       {join({repeat('a', 31), repeat('b', 30)}, {13}), "end"}},
      {"no lines", {}, {}},
  };
  // Each case gets a fresh board, so no case sees another's lines.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JustifyBoard board(c.before);
    EXPECT_EQ(board.justify("Y"), editor::CommandEnd::full_redraw);
    EXPECT_EQ(board.lines(), c.after);
  }
}

// Every widened line ends exactly 74 long, whatever its gaps.
TEST(Justify, WidenedLinesAreExactly74Long) {
  for (int len = 61; len <= 73; ++len) {
    for (int gaps : {1, 2, 3, 7, 20}) {
      std::string line;
      // Sizes the words so that the gaps words and their blanks leave at least word letters for
      // the closing 'e' run, which brings the line to exactly len; for len 73 and 1 gap that is 36
      // letters, a blank, then 36 e's.
      int word = (len - gaps) / (gaps + 1);
      for (int g = 0; g < gaps; ++g) line += repeat('w', word) + " ";
      line += repeat('e', len - static_cast<int>(line.size()));
      JustifyBoard board({line, "end"});
      board.justify("Y");
      std::string& out = board.state.EntryText[1];
      ASSERT_EQ(out.size(), 74u) << len << " " << gaps;
      std::string squeezed;
      for (char ch : out)
        if (ch != ' ') squeezed += ch;
      std::string original;
      for (char ch : line)
        if (ch != ' ') original += ch;
      // Removing the blanks from both lines checks that widening only adds blanks and keeps every
      // other character in order.
      EXPECT_EQ(squeezed, original);
    }
  }
}

// J in the command mode: Y redraws the text from line 1; N only the status rows.
TEST(Justify, FromTheCommandMode) {
  JustifyBoard board({"long line", "tail   "});
  for (int i = 3; i <= 30; ++i) board.state.EntryText[i] = "Line " + std::to_string(i);
  board.state.UsedLines = 30;
  board.host.type("{PgDn}");
  board.host.then([&] {
    EXPECT_EQ(board.number_on(3), 9);
    // MARK survives only if N redraws nothing but the status rows.
    services::PUTTEXT(board.state.io, "MARK", 3, 1, 0x07);
  });
  board.host.type("jn");
  board.host.then([&] {
    EXPECT_EQ(board.row(2), kCommandLine);
    EXPECT_EQ(board.text(3, 1, 4), "MARK");
    EXPECT_EQ(board.state.EntryText[2], "tail   ");
  });
  board.host.type("JY");
  // The command mode runs until the queued keys run out, which ends it with ScriptExhausted.
  EXPECT_THROW(editor::enter_command_mode(board.state), platform::ScriptExhausted);
  EXPECT_EQ(board.state.TopLine, 1);
  EXPECT_EQ(board.number_on(3), 1);
  EXPECT_EQ(board.row(2), kCommandLine);
  EXPECT_EQ(board.state.EntryText[2], "tail");
}

// A whole run: the justified lines are what the news file gets.
TEST(Justify, SessionSavesTheJustifiedText) {
  testing_support::Board b;
  const std::string first = join({repeat('a', 20), repeat('b', 20), repeat('c', 20)}, {1, 1});
  // The first line is 62 characters plus a blank; the blank line ends typing, then J, Y and S
  // justify and save.
  b.host.type("Title{Enter}" + first + " {Enter}last {Enter}{Enter}JYS");
  EXPECT_EQ(b.run(), 0);
  // Trimmed to 62, the first line is widened to 74 as in the three-word case; "last" is the last
  // line, so it is only trimmed.
  const std::string widened = join({repeat('a', 20), repeat('b', 20), repeat('c', 20)}, {2, 12});
  EXPECT_EQ(b.read("news"), testing_support::plain_entry(testing_support::entry_date(12, 11),
                                                         "Title", {widened, "last"}));
}

}  // namespace
