// Posted text into entry lines: wrapping as typing wraps, line ends, Tabs,
// empty lines, the refusals with their places, and the same entry a whole
// typing session saves for the same text.
#include "editor/typed_text.h"

#include <gtest/gtest.h>

#include "editor/editor_board.h"
#include "support/entries.h"

namespace {

using Lines = std::vector<std::string>;
using testing_support::repeat;

// Builds a run of n letters 'a' for measuring lines against the wrap: a(70) leaves room for a
// short word, and a(74) is one letter past the 73 a line keeps without a blank.
std::string a(std::size_t n) { return repeat('a', n); }
// Joins n copies of text; for n of zero or less the loop never runs and the result is empty.
std::string times(const std::string& text, int n) {
  std::string all;
  for (int i = 0; i < n; ++i) all += text;
  return all;
}

// One text and the entry lines it must make; `what` labels the failure message.
struct Case {
  const char* what;
  std::string text;
  Lines lines;
};

TEST(TypedText, TypesLinesAsAnOperatorWould) {
  // Worked Tab cases: in "ab\tc" the Tab pads columns 3 to 8, so c lands in column 9. After a(70)
  // the Tab goes to column 72, the next multiple of 8, giving two blanks; the second stands past
  // 71 and ends the line, so "z" starts the next one. times("word ", 15) is 75 characters; the
  // break falls after the fourteenth blank, at 70, so the last word moves whole.
  const Case cases[] = {
      {"empty text", "", {}},
      {"LF ends", "one\ntwo\n", {"one", "two"}},
      {"CR LF ends, last line without one", "one\r\ntwo", {"one", "two"}},
      {"empty lines inside stay, trailing ones go",
       "\none\n\n\ntwo\n\n\n",
       {"", "one", "", "", "two"}},
      {"a word reaching the end is carried", a(70) + " bcd\n", {a(70) + " ", "bcd"}},
      {"74 letters: the last one carried", a(74) + "\n", {a(73), "a"}},
      {"a blank past 71 ends the line, Enter then types an empty one",
       a(71) + " \nnext\n",
       {a(71) + " ", "", "next"}},
      {"a blank past 71 ends the line; the text goes on on the next",
       a(71) + " rest\n",
       {a(71) + " ", "rest"}},
      {"a carried word goes on",
       "a " + repeat('b', 72) + "cc\n",
       {"a ", repeat('b', 72) + "c", "c"}},
      {"a word is carried after the last blank",
       times("word ", 15) + "\n",
       {times("word ", 14), "word "}},
      {"Tab to the next multiple of 8",
       "\tx\nab\tc\n1234567\t8\n",
       {"        x", "ab      c", "1234567 8"}},
      {"a Tab's blanks near the limit end the line as typed blanks do",
       a(70) + "\tz\n",
       {a(70) + "  ", "z"}},
      {"UTF-8 to code page 437",
       "caf\u00E9 \u2554\u2550\u2557 \u00A0\n",
       {"caf\x82 \xC9\xCD\xBB \xFF"}},
  };
  for (const Case& c : cases) {
    // False reads the text as UTF-8 and converts it to code page 437.
    editor::TypedText typed = editor::type_text(c.text, false);
    // An empty error means the text was accepted.
    EXPECT_EQ(typed.error, "") << c.what;
    EXPECT_EQ(typed.lines, c.lines) << c.what;
  }
}

TEST(TypedText, Cp437BytesAreTakenAsTheyAre) {
  // True takes every byte as a code page 437 character, yet CR LF still ends the line.
  editor::TypedText typed = editor::type_text("caf\x82 \xC9\xFF\r\n", true);
  EXPECT_EQ(typed.error, "");
  EXPECT_EQ(typed.lines, (Lines{"caf\x82 \xC9\xFF"}));
  // The same bytes are no UTF-8.
  EXPECT_EQ(editor::type_text("caf\x82\n", false).error,
            "line 1, column 4: not UTF-8 (--cp437 takes code page 437)");
}

TEST(TypedText, RefusesWithLineAndColumn) {
  struct Refusal {
    std::string text;
    std::string error;
  };
  // Columns count characters, not bytes: the emoji comes after two two-byte letters but is column
  // 3. A lone CR, Esc, Ctrl-Z and DEL are all refused. Counting: 99 "x" lines plus trailing empty
  // lines still make 99, because trailing empty lines are dropped. An 80-letter line after 98
  // lines wraps into two lines, making 100.
  const Refusal cases[] = {
      {"ok\nsnow \u2603\n", "line 2, column 6: U+2603 has no code page 437 form"},
      {"\u00E9\u00E9\U0001F600", "line 1, column 3: U+1F600 has no code page 437 form"},
      {"a\x01", "line 1, column 2: control character 0x01"},
      {"a\x1b[0m\n", "line 1, column 2: control character 0x1B"},
      {"a\rb\n", "line 1, column 2: control character 0x0D"},
      {"end\r", "line 1, column 4: control character 0x0D"},
      {"x\x1a\n", "line 1, column 2: control character 0x1A"},
      {"x\x7f", "line 1, column 2: control character 0x7F"},
      {"\xC3(\n", "line 1, column 1: not UTF-8 (--cp437 takes code page 437)"},
      {"ab\xE2\x94", "line 1, column 3: not UTF-8 (--cp437 takes code page 437)"},
      {"\xED\xA0\x80", "line 1, column 1: not UTF-8 (--cp437 takes code page 437)"},
      {times("x\n", 98) + "x\n\n\n", ""},
      {times("x\n", 100), "the text makes 100 lines after wrapping; an entry holds at most 99"},
      {times("x\n", 98) + a(80) + "\n",
       "the text makes 100 lines after wrapping; an entry holds at most 99"},
  };
  for (const Refusal& c : cases) {
    // Only the first 20 characters label a failure, which keeps the 100-line texts readable.
    EXPECT_EQ(editor::type_text(c.text, false).error, c.error) << c.text.substr(0, 20);
    if (!c.error.empty()) {
      // A refused text yields no lines at all, not the lines before the fault.
      EXPECT_TRUE(editor::type_text(c.text, false).lines.empty());
    }
  }
}

// Pieces of any size give the same entry: a UTF-8 character or a CR LF may
// be cut between two pieces.
TEST(TypedText, PiecesOfAnySize) {
  // The text holds a two-byte é, a three-byte box character, CR LF pairs, a Tab and an 80-letter
  // word that wraps, so each piece size cuts them at different bytes.
  const std::string text = "caf\u00E9\r\n\t\u2554 " + a(80) + "\r\n\r\nend";
  const editor::TypedText whole = editor::type_text(text, false);
  for (std::size_t size : {1u, 2u, 3u, 7u}) {
    // A fresh typer for each size; it is fed pieces with add, closed with finish, and then read
    // through lines().
    editor::TextTyper typer(false);
    for (std::size_t at = 0; at < text.size(); at += size)
      ASSERT_TRUE(typer.add(std::string_view(text).substr(at, size)));
    // The text ends in "end" without a line end, so that last line must still be there after
    // finish for the comparison to pass.
    ASSERT_TRUE(typer.finish());
    EXPECT_EQ(typer.lines(), whole.lines) << size;
  }
}

TEST(TypedText, Title) {
  struct Title {
    std::string text;
    bool cp437;
    std::string title;
    std::string error;
  };
  const Title cases[] = {
      {"", false, "", ""},
      {"  Meeting tonight   ", false, "  Meeting tonight", ""},
      {"Caf\u00E9", false, "Caf\x82", ""},
      {"Caf\x82", true, "Caf\x82", ""},
      {repeat('t', 50) + "  ", false, repeat('t', 50), ""},
      {repeat('t', 51), false, "", "the title holds 51 characters; the title field holds 50"},
      {"a\tb", false, "", "title, column 2: control character 0x09"},
      {"Caf\x82", false, "", "title, column 4: not UTF-8 (--cp437 takes code page 437)"},
      {"\u2603", false, "", "title, column 1: U+2603 has no code page 437 form"},
  };
  for (const Title& c : cases) {
    std::string error;
    // The title comes back empty-handed on refusal, with the reason written into `error`.
    auto title = editor::type_title(c.text, c.cp437, error);
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_EQ(title.value_or(""), c.title) << c.text;
    // A title is returned exactly when no error was set.
    EXPECT_EQ(title.has_value(), c.error.empty()) << c.text;
  }
}

// Byte for byte what typing saves: the same text pasted into a whole editing
// session (typed in one go, as a paste types it) makes the same entry.
TEST(TypedText, SameEntryAsAWholeTypingSession) {
  // The third text is already code page 437 bytes; the other two are ASCII, so typing all of them
  // with cp437 true reads each as pasted.
  const std::string texts[] = {
      "Sysop meeting on Friday.\nBring your own disks.\n\nSnacks are on the board.\n",
      times("Long words wander past the edge of the line ", 6) + "\n" + a(71) + " \n" + a(74) +
          "\n" + "a " + repeat('b', 80) + "\n\n\n",
      "caf\x82 \xC9\xCD\xBB and \x9C 5\n" + a(72) + "  two blanks\n",
  };
  for (const std::string& text : texts) {
    testing_support::Board b;
    // Title, then Enter to leave the title field, before the paste types into the text.
    b.host.type("Title{Enter}");
    b.host.paste(text);
    b.host.type("{Enter}S");
    // Zero means the session ended with the save.
    ASSERT_EQ(b.run(), 0);
    editor::TypedText typed = editor::type_text(text, true);
    ASSERT_EQ(typed.error, "");
    // The plain news file must hold exactly the entry that the title and type_text's lines make.
    EXPECT_EQ(b.read("news"), testing_support::plain_entry(testing_support::entry_date(12, 11),
                                                           "Title", typed.lines))
        << text;
  }
}

}  // namespace
