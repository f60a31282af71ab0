// Command M: the file name, the missing file, the room warning, the place, and
// the lines merged whole in file order.
#include "editor/merge.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/command_mode.h"
#include "editor/editor_board.h"
#include "platform/error.h"
#include "support/entries.h"

namespace {

using editor::CommandEnd;
using testing_support::EditorBoard;
using testing_support::pad;
using testing_support::repeat;
using Lines = std::vector<std::string>;

const std::string kCommandLine =
    pad("  ORB Commands:  Abort  Continue  DelLine  Edit  InsLine  Justify  Merge  Save");
const std::string kNotFound = pad(repeat(' ', 20) + "File Not Found! Hit a key to continue...");

// The entry's lines, set up as the command mode has them.
struct MergeBoard : EditorBoard {
  explicit MergeBoard(const Lines& lines = {}) {
    for (std::size_t i = 0; i < lines.size(); ++i) state.EntryText[i + 1] = lines[i];
    state.UsedLines = static_cast<int>(lines.size());
    state.mode = session::EditorMode::command;
    editor::draw_status_rows(state);
    services::show_cursor(state.io, false);
  }
  Lines lines() const {
    return {state.EntryText.begin() + 1, state.EntryText.begin() + 1 + state.UsedLines};
  }
  CommandEnd merge(std::string_view keys) {
    host.type(keys);
    return editor::merge_command(state);
  }
  // Runs the command mode until the key script runs dry.
  void run_command_mode() {
    EXPECT_THROW(editor::enter_command_mode(state), platform::ScriptExhausted);
  }
};

// n numbered lines "file 1", "file 2", ... each ended by CR LF.
std::string numbered(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "file " + std::to_string(i) + "\r\n";
  return text;
}
Lines numbered_lines(int from, int to) {
  Lines lines;
  for (int i = from; i <= to; ++i) lines.push_back("file " + std::to_string(i));
  return lines;
}

TEST(Merge, AsksForTheFileName) {
  MergeBoard board({"a"});
  board.host.then([&] {
    EXPECT_EQ(board.row(2), pad("  File to merge into text:", 66) + "ESC to Abort  ");
    EXPECT_EQ(board.attr(2, 1), 0x1E);
    EXPECT_EQ(board.attr(2, 3), 0x1B);
    EXPECT_EQ(board.attr(2, 26), 0x1B);
    EXPECT_EQ(board.attr(2, 28), 0x1E);
    EXPECT_EQ(board.attr(2, 67), 0x1B);
    EXPECT_EQ(board.cursor_row(), 2);
    EXPECT_EQ(board.cursor_col(), 28);
    EXPECT_TRUE(board.host.screen().cursor_visible);
  });
  // A blank is refused with a beep; 35 characters fill the field, a 36th beeps.
  board.host.type(" " + repeat('n', 36));
  board.host.then([&] { EXPECT_EQ(board.text(2, 28, 36), repeat('n', 35) + " "); });
  EXPECT_EQ(board.merge("{Esc}"), CommandEnd::prompt);
  EXPECT_EQ(board.host.beeps(), 2);
}

// ESC, an empty name and a missing file all leave the text as it was, with
// the command line back on row 2.
TEST(Merge, AbandonedBeforeReading) {
  const char* const scripts[] = {"{Esc}", "x.txt{Esc}", "{Enter}", "missing.txt{Enter}{Enter}"};
  for (const char* keys : scripts) {
    SCOPED_TRACE(keys);
    MergeBoard board({"a", "b"});
    board.write("x.txt", "merged\r\n");
    EXPECT_EQ(board.merge(keys), CommandEnd::prompt);
    EXPECT_EQ(board.lines(), (Lines{"a", "b"}));
    EXPECT_EQ(board.row(2), kCommandLine);
    EXPECT_EQ(board.state.io.out.top, 3);
  }
}

TEST(Merge, FileNotFoundKeyStartsTheNextCommand) {
  MergeBoard board({"a"});
  board.write("here.txt", "merged\r\n");
  board.host.type("M");
  board.host.type("nothere.txt{Enter}");
  board.host.then([&] {
    EXPECT_EQ(board.row(2), kNotFound);
    EXPECT_EQ(board.attr(2, 20), 0x1E);
    EXPECT_EQ(board.attr(2, 21), 0x1F);
    EXPECT_EQ(board.attr(2, 60), 0x1F);
  });
  // The key that ends the wait is M: another merge, which finds its file.
  board.host.type("Mhere.txt{Enter}1{Enter}");
  board.run_command_mode();
  EXPECT_EQ(board.lines(), (Lines{"merged", "a"}));
}

// A name that is not a regular file is refused by name without being opened
// (so a named pipe never stops the session), a file that opens but cannot be
// read is told, and the entry stays as it was.
TEST(Merge, RefusedAndUnreadableNamesKeepTheEntry) {
  struct Row {
    std::string name;
    std::string row2;
  } rows[] = {
      {"sub", "sub: a folder, not a file!  Hit a key..."},
      {"pipe", "pipe: a named pipe, not a file!  Hit a key..."},
      {"/dev/null", "/dev/null: a device, not a file!  Hit a key..."},
      {"/proc/self/mem", "Cannot read /proc/self/mem!  Hit a key..."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MergeBoard board({"a"});
    std::filesystem::create_directory(board.path("sub"));
    ASSERT_EQ(::mkfifo(board.path("pipe").c_str(), 0600), 0);
    board.host.type(row.name + "{Enter}");
    board.host.then([&] {
      std::size_t indent = (80 - row.row2.size()) / 2;
      EXPECT_EQ(board.row(2), pad(std::string(indent, ' ') + row.row2));
      EXPECT_EQ(board.attr(2, static_cast<int>(indent) + 1), 0x1F);
    });
    // The key that ends the message is the next command key.
    EXPECT_EQ(board.merge("M"), CommandEnd::prompt);
    EXPECT_TRUE(board.host.key_waiting());
    EXPECT_EQ(board.lines(), Lines{"a"});
  }
}

// A line is kept whole up to 32,767 characters and the rest of a longer one
// is dropped; the operator is told and goes on with a key.
TEST(Merge, LinesLongerThanTheLimitAreCut) {
  MergeBoard board({"a"});
  const std::string longest = repeat('x', 32767);
  board.write("long.txt", longest + "\r\n" + longest + "yz\r\n" + repeat('w', 3 << 20) + "\r\nend");
  board.host.type("long.txt{Enter}");
  board.host.then([&] {
    EXPECT_EQ(board.row(2),
              pad("     Lines longer than 32767 characters were cut!  Hit a key to continue..."));
  });
  EXPECT_EQ(board.merge(" 2{Enter}"), CommandEnd::full_redraw);
  EXPECT_EQ(board.lines(), (Lines{"a", longest, longest, repeat('w', 32767), "end"}));
}

#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's own address space is far larger
// Memory that runs out while the file is read: a message, and the entry and
// the run go on. The merge runs in a fresh test process (started by the test
// below) whose address space has little room left beyond what it maps.
TEST(MergeOutOfMemory, Child) {
  if (!std::getenv("ORB_MERGE_OOM_CHILD")) GTEST_SKIP() << "runs only in its own process";
  MergeBoard board({"a"});
  std::string huge;
  for (int i = 0; i < 99; ++i) huge += repeat('o', 32767) + "\r\n";
  board.write("huge.txt", huge);
  huge.clear();
  huge.shrink_to_fit();
  bool told = false;
  board.host.type("huge.txt{Enter}");
  board.host.then([&] {
    told = board.row(2).find("Out of memory reading huge.txt!  Hit a key...") != std::string::npos;
  });
  board.host.type("M");
  ::malloc_trim(0);
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  struct rlimit before;
  ::getrlimit(RLIMIT_AS, &before);
  struct rlimit limit = before;
  limit.rlim_cur =
      static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (512 << 10);  // no room for 1 MB
  ::setrlimit(RLIMIT_AS, &limit);
  CommandEnd end = board.merge("");
  ::setrlimit(RLIMIT_AS, &before);  // room again for the checks
  EXPECT_TRUE(told);
  EXPECT_EQ(end, CommandEnd::prompt);
  EXPECT_EQ(board.lines(), Lines{"a"});
}

TEST(Merge, OutOfMemoryKeepsTheEntry) {
  std::string command = "ORB_MERGE_OOM_CHILD=1 /proc/" + std::to_string(::getpid()) +
                        "/exe --gtest_filter=MergeOutOfMemory.Child >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
}
#endif

struct PlaceCase {
  int place;
  Lines after;
};

TEST(Merge, PutsTheLinesBeforeTheChosenLine) {
  const PlaceCase cases[] = {
      {1, {"one", "two", "a", "b", "c"}},
      {2, {"a", "one", "two", "b", "c"}},
      {3, {"a", "b", "one", "two", "c"}},
      {4, {"a", "b", "c", "one", "two"}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.place);
    MergeBoard board({"a", "b", "c"});
    board.write("two.txt", "one\r\ntwo\r\n");
    board.host.type("two.txt{Enter}");
    board.host.then([&] {
      EXPECT_EQ(board.text(2, 3, 23), "Merge Text Before Line:");
      EXPECT_EQ(board.cursor_col(), 27);
    });
    EXPECT_EQ(board.merge(std::to_string(c.place) + "{Enter}"), CommandEnd::full_redraw);
    EXPECT_EQ(board.lines(), c.after);
    EXPECT_EQ(board.row(2), pad(repeat(' ', 28) + "Merging, please wait...."));
    EXPECT_EQ(board.attr(2, 28), 0x1E);
    EXPECT_EQ(board.attr(2, 29), 0x1C);
  }
}

TEST(Merge, BadPlaceOrEscChangesNothing) {
  for (const char* place : {"0{Enter}", "5{Enter}", "{Enter}", "{Esc}"}) {
    SCOPED_TRACE(place);
    MergeBoard board({"a", "b", "c"});
    board.write("two.txt", "one\r\ntwo\r\n");
    board.host.type("two.txt{Enter}");
    board.host.type(place);
    if (std::string(place) != "{Esc}") {
      board.host.then([&] {
        EXPECT_EQ(board.row(2),
                  pad(repeat(' ', 17) + "Invalid Line Number!  Hit A Key To Continue..."));
      });
      board.host.type("x");
    }
    EXPECT_EQ(editor::merge_command(board.state), CommandEnd::prompt);
    EXPECT_EQ(board.lines(), (Lines{"a", "b", "c"}));
    EXPECT_EQ(board.row(2), kCommandLine);
    EXPECT_EQ(board.state.io.out.top, 3);
  }
}

// Lines end at CR LF or a lone LF, a last line without its end counts, a
// character 26 ends the file, and lines are taken whole however long.
TEST(Merge, ReadsLinesWhole) {
  MergeBoard board({"a"});
  const std::string long_line = repeat('L', 200);
  board.write("mixed.txt", "crlf\r\nlf\nlone\rcr\r\n\r\n  blanks  \r\n" + long_line +
                               "\r\nlast\x1a" + "after\r\n");
  EXPECT_EQ(board.merge("mixed.txt{Enter}2{Enter}"), CommandEnd::full_redraw);
  EXPECT_EQ(board.lines(),
            (Lines{"a", "crlf", "lf", "lone\rcr", "", "  blanks  ", long_line, "last"}));
}

TEST(Merge, FileNameIsTakenAsTyped) {
  MergeBoard board;
  std::filesystem::create_directory(board.path("Sub"));
  board.write("Sub/Notes.TXT", "no end");
  EXPECT_EQ(board.merge("sub\\notes.txt{Enter}1{Enter}"), CommandEnd::full_redraw);
  EXPECT_EQ(board.lines(), Lines{"no end"});
}

TEST(Merge, AtMost99LinesAreRead) {
  MergeBoard board;
  board.write("big.txt", numbered(150));
  EXPECT_EQ(board.merge("big.txt{Enter}1{Enter}"), CommandEnd::full_redraw);
  EXPECT_EQ(board.state.UsedLines, 99);
  EXPECT_EQ(board.lines(), numbered_lines(1, 99));
}

TEST(Merge, WarnsWhenTheFileDoesNotFit) {
  MergeBoard board;
  board.fill(95);
  board.write("ten.txt", numbered(10));
  board.host.type("ten.txt{Enter}");
  board.host.then([&] {
    EXPECT_EQ(board.row(2),
              pad(repeat(' ', 6) +
                  "Only  4 lines of merge file will fit!  Hit Y to continue, A to Abort"));
    EXPECT_EQ(board.attr(2, 6), 0x1E);
    EXPECT_EQ(board.attr(2, 7), 0x1F);
  });
  // Other keys are ignored; y goes on.
  EXPECT_EQ(board.merge("xN{Esc}y3{Enter}"), CommandEnd::full_redraw);
  EXPECT_EQ(board.state.UsedLines, 99);
  Lines lines = board.lines();
  EXPECT_EQ(Lines(lines.begin() + 2, lines.begin() + 6), numbered_lines(1, 4));
  EXPECT_EQ(lines[1], "Line 2");
  EXPECT_EQ(lines[6], "Line 3");
  EXPECT_EQ(lines[98], "Line 95");
}

TEST(Merge, AbortAtTheWarning) {
  MergeBoard board;
  board.fill(95);
  board.write("ten.txt", numbered(10));
  EXPECT_EQ(board.merge("ten.txt{Enter}a"), CommandEnd::prompt);
  EXPECT_EQ(board.state.UsedLines, 95);
  EXPECT_EQ(board.state.EntryText[95], "Line 95");
  EXPECT_EQ(board.state.EntryText[96], "");
  EXPECT_EQ(board.row(2), kCommandLine);
}

// A full text warns with 0; Y still asks for the place and merges nothing.
TEST(Merge, FullTextMergesNothing) {
  MergeBoard board;
  board.fill(99);
  board.write("one.txt", "one\r\n");
  board.host.type("one.txt{Enter}");
  board.host.then([&] { EXPECT_EQ(board.text(2, 7, 8), "Only  0 "); });
  EXPECT_EQ(board.merge("Y5{Enter}"), CommandEnd::full_redraw);
  EXPECT_EQ(board.state.UsedLines, 99);
  EXPECT_EQ(board.state.EntryText[99], "Line 99");
}

TEST(Merge, EmptyFileStillAsksForThePlace) {
  MergeBoard board({"a"});
  board.write("empty.txt", "");
  board.host.type("empty.txt{Enter}");
  board.host.then([&] { EXPECT_EQ(board.text(2, 3, 23), "Merge Text Before Line:"); });
  EXPECT_EQ(board.merge("2{Enter}"), CommandEnd::full_redraw);
  EXPECT_EQ(board.lines(), Lines{"a"});
}

// Empty lines at the end of the text are dropped from the count, those that
// were there before the merge too; empty lines inside it stay.
TEST(Merge, TrailingEmptyLinesAreDropped) {
  MergeBoard board({"a", "", ""});
  board.write("gaps.txt", "\r\nx\r\n\r\n\r\n");
  EXPECT_EQ(board.merge("gaps.txt{Enter}4{Enter}"), CommandEnd::full_redraw);
  EXPECT_EQ(board.lines(), (Lines{"a", "", "", "", "x"}));

  MergeBoard blank({""});
  blank.write("blank.txt", "\r\n\r\n");
  EXPECT_EQ(blank.merge("blank.txt{Enter}1{Enter}"), CommandEnd::full_redraw);
  EXPECT_EQ(blank.state.UsedLines, 0);
}

// M in the command mode: the full redraw shows the merged text from line 1.
TEST(Merge, FromTheCommandMode) {
  MergeBoard board;
  board.fill(30);
  board.write("two.txt", "one\r\ntwo\r\n");
  board.host.type("{End}mtwo.txt{Enter}2{Enter}");
  board.run_command_mode();
  EXPECT_EQ(board.state.TopLine, 1);
  EXPECT_EQ(board.row(2), kCommandLine);
  EXPECT_EQ(board.text(3, 1, 10), " 1 [Line 1");
  EXPECT_EQ(board.text(4, 1, 7), " 2 [one");
  EXPECT_EQ(board.text(5, 1, 7), " 3 [two");
  EXPECT_EQ(board.text(6, 1, 10), " 4 [Line 2");
  EXPECT_EQ(board.state.UsedLines, 32);
  EXPECT_FALSE(board.host.screen().cursor_visible);
}

// A whole run: the merged lines are saved like typed ones, the long one whole.
TEST(Merge, SessionSavesTheMergedText) {
  testing_support::Board b;
  const std::string long_line = repeat('m', 100);
  b.write("add.txt", "merged\r\n" + long_line + "\r\n");
  b.host.type("Title{Enter}typed{Enter}{Enter}Madd.txt{Enter}2{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("news"), testing_support::plain_entry(testing_support::entry_date(12, 11),
                                                         "Title", {"typed", "merged", long_line}));
}

// A UTF-8 file with characters beyond ASCII arrives as code page 437, as
// typed keys do; any other file (code page 437 bytes, invalid UTF-8, plain
// ASCII) is taken byte for byte. A character with no code page 437 form
// becomes "?", and row 2 says how many did.
TEST(Merge, SessionReadsUtf8AsCodePage437) {
  struct Case {
    std::string file;
    Lines saved;
    std::string row2;  // the message before the line prompt, or "" for none
  };
  const std::string e_acute = "\x82", box = "\xC9";  // \u00E9 and \u2554 in code page 437
  const Case cases[] = {
      {"caf\u00E9 \u2554\r\n", {"caf" + e_acute + " " + box}, ""},
      // "\x82" alone is no UTF-8: the bytes are code page 437 already.
      {"caf\x82 \xC9\r\n", {"caf" + e_acute + " " + box}, ""},
      // One line of valid UTF-8 and one that is not: all read as code page 437.
      {"\u00E9\r\n\xE9\r\n", {"\xC3\xA9", "\xE9"}, ""},
      {"snow \u2603 and \U0001F600 \u00E9\r\n",
       {"snow ? and ? " + e_acute},
       pad("        2 characters with no PC form became ?!  Hit a key to continue...")},
      {"\u20AC\r\n",
       {"?"},
       pad("        1 character with no PC form became ?!  Hit a key to continue...")},
  };
  for (const Case& c : cases) {
    testing_support::Board b;
    b.write("add.txt", c.file);
    b.host.type("{Enter}{Enter}Madd.txt{Enter}");
    if (!c.row2.empty()) {
      // A key typed ahead is dropped; the one after the message goes on.
      b.host.type("z");
      b.host.then([&] {
        EXPECT_EQ(b.row(2), c.row2) << c.file;
        EXPECT_EQ(b.attr(2, 8), 0x1F);
      });
      b.host.type("y");
    }
    b.host.type("1{Enter}S");
    EXPECT_EQ(b.run(), 0);
    EXPECT_EQ(b.read("news"),
              testing_support::plain_entry(testing_support::entry_date(12, 11), "", c.saved))
        << c.file;
  }
}

}  // namespace
