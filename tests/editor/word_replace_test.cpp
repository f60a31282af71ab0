// A word replaced in the entry: a line that grows past 74 characters breaks
// where WORDWRAP breaks it, and its last words flow on into its paragraph.
#include "editor/word_replace.h"

#include <gtest/gtest.h>

#include "editor/editor_board.h"
#include "editor/wordwrap.h"

namespace {

using testing_support::EditorBoard;
using testing_support::repeat;
using Lines = std::vector<std::string>;

// Joins n copies of piece; n of zero or less gives an empty string.
std::string times(const std::string& piece, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += piece;
  return text;
}

// The break a text gets when typed into WORDWRAP itself: the line it returns
// is the kept part, and the rest is its carry followed by what was not typed.
TEST(TypedBreak, BreaksWhereWordwrapBreaks) {
  // Each text crosses the limit in a different way: a word at the edge, a blank past the
  // threshold, no blank at all, a long word after a short one, and several blanks before the
  // carried part.
  const std::string texts[] = {
      repeat('a', 70) + " bcd efg",
      repeat('a', 71) + " xyz",
      repeat('a', 80),
      "a " + repeat('b', 72) + "cc dd",
      times("word ", 15) + "tail",
      times("ab ", 24) + "  next",
      repeat('x', 60) + " " + repeat('y', 14) + " z",
      repeat('a', 74),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EditorBoard board;
    board.start_typing();
    board.host.type(text + "{Enter}");
    std::string line;
    std::string carry;
    // WORDWRAP reads the typed keys and returns when it wraps, so `line` is the kept part and
    // `carry` is the word moved on.
    editor::WORDWRAP(board.state.io, line, session::kLineWidth, carry);
    // typed_break must find the same break from the text alone, without a screen or keys.
    auto [kept, rest] = editor::typed_break(text);
    EXPECT_EQ(kept, line);
    // The kept part is a prefix of the text, and rest is everything after it.
    EXPECT_EQ(rest, text.substr(line.size()));
    // Rest begins with the carry; what follows it is the keys WORDWRAP never read.
    EXPECT_EQ(rest.substr(0, carry.size()), carry);
  }
  EXPECT_EQ(editor::typed_break("short line"),
            (std::pair<std::string, std::string>{"short line", ""}));
}

// `line` counts from 1 and `start` from 0; length characters at start are replaced.
struct Case {
  const char* what;
  Lines before;
  int line;
  std::size_t start, length;
  std::string replacement;
  Lines after;  // empty: refused
  editor::TextPlace place;
};

// 70 characters ending with a blank, as a line that wrapped before "bbbb".
const std::string kWrapped = times("aaaa ", 14);

// kWrapped ends with a blank, so it counts as wrapped, and the words carried off it join the next
// line. Replacing its first four letters with nine makes 75 characters; the break keeps 10 + 12 ×
// 5 = 70, and "aaaa " moves in front of "bbbb cc". A 69-character line without a trailing blank
// was ended with Enter, so the carried word gets a line of its own.
TEST(ReplaceInEntry, CarriesWordsOnAsTyped) {
  // 84 characters, already past a row; replacing at column 81 must not break it.
  const std::string long_line = repeat('m', 80) + " teh";
  const Case cases[] = {
      {"same length", {"x teh y"}, 1, 2, 3, "the", {"x the y"}, {1, 5}},
      {"still fits",
       {kWrapped, "bbbb"},
       1,
       0,
       4,
       "aaaaaaa",
       {"aaaaaaa" + kWrapped.substr(4), "bbbb"},
       {1, 7}},
      {"into the wrapped line after it",
       {kWrapped, "bbbb cc"},
       1,
       0,
       4,
       "aaaaaaaaa",
       {"aaaaaaaaa " + times("aaaa ", 12), "aaaa bbbb cc"},
       {1, 9}},
      {"a line ended with Enter: onto a line of its own",
       {kWrapped.substr(0, 69), "bbbb"},
       1,
       0,
       4,
       "aaaaaaaaaa",
       {"aaaaaaaaaa " + times("aaaa ", 12), "aaaa", "bbbb"},
       {1, 10}},
      {"the last line",
       {kWrapped},
       1,
       0,
       4,
       "aaaaaaaaa",
       {"aaaaaaaaa " + times("aaaa ", 12), "aaaa "},
       {1, 9}},
      {"on down the paragraph",
       {kWrapped, kWrapped, "cc"},
       1,
       0,
       4,
       "aaaaaaaaa",
       {"aaaaaaaaa " + times("aaaa ", 12), times("aaaa ", 14), "aaaa cc"},
       {1, 9}},
      {"the replacement itself carried on",
       {kWrapped, "bbbb"},
       1,
       65,
       4,
       "zzzzzzzzz",
       {times("aaaa ", 13), "zzzzzzzzz bbbb"},
       {2, 9}},
      {"trailing blanks carry nothing",
       {"x teh" + std::string(69, ' '), "bbbb"},
       1,
       2,
       3,
       "these",
       {"x these" + std::string(65, ' '), "bbbb"},
       {1, 7}},
      {"a merged line longer than a row stays whole",
       {long_line},
       1,
       81,
       3,
       "the quick",
       {repeat('m', 80) + " the quick"},
       {1, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorBoard board;
    // EntryText counts lines from 1, so element 0 is left unused.
    for (std::size_t i = 0; i < c.before.size(); ++i) board.state.EntryText[i + 1] = c.before[i];
    board.state.UsedLines = static_cast<int>(c.before.size());
    auto place = editor::replace_in_entry(board.state, c.line, c.start, c.length, c.replacement);
    ASSERT_TRUE(place);
    EXPECT_EQ(*place, c.place);
    Lines got(board.state.EntryText.begin() + 1,
              board.state.EntryText.begin() + 1 + board.state.UsedLines);
    EXPECT_EQ(got, c.after);
  }
}

TEST(ReplaceInEntry, RefusesToPass99Lines) {
  for (int used : {98, 99}) {
    EditorBoard board;
    board.fill(used);
    // The last line ends without a blank, so the longer word forces a new line after it.
    board.state.EntryText[used] = kWrapped.substr(0, 69);
    auto place = editor::replace_in_entry(board.state, used, 0, 4, "aaaaaaaaaa");
    // From 98 lines the new line makes 99 and is allowed; from 99 it would make 100 and is
    // refused.
    EXPECT_EQ(place.has_value(), used == 98);
    EXPECT_EQ(board.state.UsedLines, 99);
    // On refusal the line keeps its old text and no line is added.
    EXPECT_EQ(board.state.EntryText[used].substr(0, 5), used == 98 ? "aaaaa" : "aaaa ");
    EXPECT_EQ(board.state.EntryText[99], used == 98 ? "aaaa" : kWrapped.substr(0, 69));
  }
}

}  // namespace
