// ORB.CFG: where it is found, each of its six lines, the configuration error
// screen, the short file, and the backup names.
#include "control/config.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "control/startup.h"
#include "news/header.h"
#include "platform/error.h"
#include "services/text_output.h"
#include "session/defaults.h"
#include "support/board.h"

namespace {

using testing_support::Board;
using testing_support::pad;

constexpr const char* kColours = "1,0\r\n6,0\r\n2,0\r\n3,0\r\n";

class ConfigTest : public ::testing::Test {
 protected:
  ConfigTest() {
    // Each test starts from the session defaults, with the cursor at row 3 of a cleared text area.
    session::set_global_values(b.state);
    // Start-up leaves the text cursor at the top of the text area, rows 3-24.
    services::set_text_area(b.state.io, 3, 24);
    services::clear_text_area(b.state.io);
  }

  // Settings are not reset here, so a test that needs fresh defaults clears b.state.settings
  // itself before it calls read.
  void read(const std::string& cfg) {
    b.write("ORB.CFG", cfg);
    control::read_config(b.state);
  }

  Board b;
  // A reference to the live settings, so it shows the result of the latest read_config.
  const session::Settings& s = b.state.settings;
};

TEST_F(ConfigTest, FoundThroughTheOrbVariable) {
  std::filesystem::create_directory(b.path("cfgdir"));
  // The two files give different plain names, so PlainName shows which ORB.CFG was read.
  b.write("cfgdir/orb.cfg", std::string("1,HERE,0\r\n1,HEREG,0\r\n") + kColours);
  b.write("ORB.CFG", std::string("1,CWD,0\r\n1,CWDG,0\r\n") + kColours);
  struct Row {
    const char* orb;  // nullptr: not set
    const char* plain_name;
  };
  // An unset or empty ORB falls back to the working folder; a folder name in other case or with
  // either kind of trailing slash still finds cfgdir/orb.cfg.
  for (Row row : {Row{nullptr, "CWD"}, Row{"", "CWD"}, Row{"cfgdir", "HERE"},
                  Row{"CFGDIR\\", "HERE"}, Row{"cfgdir/", "HERE"}}) {
    b.host.environment.erase("ORB");
    if (row.orb) b.host.environment["ORB"] = row.orb;
    // Clearing the settings stops the previous row's name from passing for this one.
    b.state.settings = {};
    control::read_config(b.state);
    EXPECT_EQ(s.PlainName, row.plain_name) << (row.orb ? row.orb : "(unset)");
  }
}

TEST_F(ConfigTest, MissingFileGivesDefaultsAndKeepsColours) {
  b.state.settings.EditPlain = 0;
  b.state.settings.PlainName = "OLD";
  news::set_header_colour(b.state, session::kLine, 4, 7);
  control::read_config(b.state);
  EXPECT_EQ(s.EditPlain, 1);
  EXPECT_EQ(s.PlainName, "news");
  EXPECT_EQ(s.PlainBackup, "news.bak");
  EXPECT_EQ(s.EditGraphics, 1);
  EXPECT_EQ(s.GraphicsName, "newsg");
  EXPECT_EQ(s.GraphicsBackup, "newsg.bak");
  EXPECT_EQ(s.PlainPreamble, 0);
  EXPECT_EQ(s.GraphicsPreamble, 0);
  EXPECT_EQ(s.NoUpper, 0);
  EXPECT_EQ(b.state.HeaderSequences[session::kLine], "\x1b[1;31;47m");
  // A missing file is no error, so nothing beeps.
  EXPECT_EQ(b.host.beeps(), 0);
}

TEST_F(ConfigTest, PlainNewsFileLine) {
  b.write("TOP.TXT", "top\r\n");
  struct Row {
    const char* line;
    int edit;
    const char* name;
    const char* backup;
    int preamble;
    const char* preamble_name;
    int no_upper;
  };
  // The flag must be 0 or 1, and the name is upper-cased. A preamble counts only if its file
  // exists: GONE.TXT is recorded with preamble 0. NOUPPER is matched in any case, after either
  // flag.
  const Row rows[] = {
      {"1,news,0", 1, "NEWS", "NEWS.bak", 0, "", 0},
      {"1xNEWS,0", 1, "NEWS", "NEWS.bak", 0, "", 0},  // position 2 is not examined
      {"1,NEWS.TXT,1,TOP.TXT,NOUPPER", 1, "NEWS.TXT", "NEWS.bak", 1, "TOP.TXT", 1},
      {"1,NEWS,1,GONE.TXT,NOUPPER", 1, "NEWS", "NEWS.bak", 0, "GONE.TXT", 1},
      {"1,NEWS,1;top.txt", 1, "NEWS", "NEWS.bak", 1, "TOP.TXT", 0},
      {"1,NEWS,0,noupper", 1, "NEWS", "NEWS.bak", 0, "", 1},
      {"1,NEWS,0,JUNK,1", 1, "NEWS", "NEWS.bak", 0, "", 0},  // nothing read after a 0 flag
      {"0,NOUPPER", 0, "news", "news.bak", 0, "", 0},
      {"0", 0, "news", "news.bak", 0, "", 0},
  };
  for (const Row& row : rows) {
    b.state.settings = {};
    read(std::string(row.line) + "\r\n1,NEWSG,0\r\n" + kColours);
    SCOPED_TRACE(row.line);
    EXPECT_EQ(s.EditPlain, row.edit);
    EXPECT_EQ(s.PlainName, row.name);
    EXPECT_EQ(s.PlainBackup, row.backup);
    EXPECT_EQ(s.PlainPreamble, row.preamble);
    EXPECT_EQ(s.PlainPreambleName, row.preamble_name);
    EXPECT_EQ(s.NoUpper, row.no_upper);
  }
}

TEST_F(ConfigTest, AnsiNewsFileLine) {
  b.write("topg", "top\r\n");
  // topg exists on disk under a lower-case name, so TOPG is found and the preamble is set.
  read(std::string("0\r\n1,newsg.ans,1,TOPG,NOUPPER\r\n") + kColours);
  EXPECT_EQ(s.EditPlain, 0);
  EXPECT_EQ(s.EditGraphics, 1);
  EXPECT_EQ(s.GraphicsName, "NEWSG.ANS");
  EXPECT_EQ(s.GraphicsBackup, "NEWSG.bak");
  EXPECT_EQ(s.GraphicsPreamble, 1);
  EXPECT_EQ(s.GraphicsPreambleName, "TOPG");
  EXPECT_EQ(s.NoUpper, 0);  // looked for on line 1 only

  b.state.settings = {};
  // A 0 flag followed by other text still turns the graphics file off.
  read(std::string("1,NEWS,0\r\n0,X\r\n") + kColours);
  EXPECT_EQ(s.EditGraphics, 0);
}

TEST_F(ConfigTest, ColourLinesSetPairsAndSequences) {
  read("1,NEWS,0\r\n1,NEWSG,0\r\n4,7\r\n7,0 and any other text\r\n0,6\r\n5,3\r\n");
  const auto& c = b.state.HeaderColors;
  EXPECT_EQ(c[session::kLine].fg, 4);
  EXPECT_EQ(c[session::kLine].bg, 7);
  EXPECT_EQ(c[session::kDate].fg, 7);
  EXPECT_EQ(c[session::kDate].bg, 0);
  const auto& seq = b.state.HeaderSequences;
  EXPECT_EQ(seq[session::kLine], "\x1b[1;31;47m");
  EXPECT_EQ(seq[session::kDate], "\x1b[1;37;40m");
  EXPECT_EQ(seq[session::kTitle], "\x1b[1;30;43m");
  EXPECT_EQ(seq[session::kText], "\x1b[1;35;46m");
}

TEST_F(ConfigTest, EveryPcColourHasItsAnsiDigit) {
  // For example, pc 1 on 6 gives digits 4 and 3, so the sequence is "\x1b[1;34;43m".
  const char ansi[] = "04261537";  // ANSI digit of PC colours 0-7
  for (int pc = 0; pc < 8; ++pc) {
    news::set_header_colour(b.state, session::kText, pc, 7 - pc);
    std::string expected = std::string("\x1b[1;3") + ansi[pc] + ";4" + ansi[7 - pc] + "m";
    EXPECT_EQ(b.state.HeaderSequences[session::kText], expected) << pc;
    EXPECT_EQ(b.state.HeaderColors[session::kText].fg, pc);
    EXPECT_EQ(b.state.HeaderColors[session::kText].bg, 7 - pc);
  }
}

TEST_F(ConfigTest, LinuxLineEndsAndLinesAfterTheSixthAreIgnored) {
  read("1,NEWS,0,NOUPPER\n1,NEWSG,0\n1,0\n6,0\n2,0\n3,0\nthis is no config line\n2,NEWS\n");
  EXPECT_EQ(s.PlainName, "NEWS");
  EXPECT_EQ(s.NoUpper, 1);
  EXPECT_EQ(s.GraphicsName, "NEWSG");
  EXPECT_EQ(b.host.beeps(), 0);
}

TEST_F(ConfigTest, UnusableLinesEndWithTheErrorScreen) {
  const std::string good1 = "1,NEWS,0", good2 = "1,NEWSG,0", colour = "1,0";
  struct Row {
    std::string l1, l2, colour_line;
  };
  // Each row breaks one field: a missing or bad separator, a flag other than 0 or 1, a colour
  // outside 0-7, an empty value, or a leading space.
  const Row rows[] = {
      {"1,NEWS", good2, colour},                                // no comma after the name
      {"1,NEWS,2", good2, colour}, {"1,NEWS,", good2, colour},  // no flag at all
      {"2,NEWS,0", good2, colour}, {"", good2, colour},        {good1, "x,NEWSG,0", colour},
      {good1, "1,NEWSG", colour},  {good1, good2, "8,0"},      {good1, good2, "1;0"},
      {good1, good2, "1,"},        {good1, good2, " 1,0"},     {good1, good2, "1,9"},
  };
  for (const Row& row : rows) {
    // Each row gets its own board, so the screen and the beep count start fresh.
    Board board;
    session::set_global_values(board.state);
    services::set_text_area(board.state.io, 3, 24);
    services::clear_text_area(board.state.io);
    // The current colour is set to 14 so the test can show that the message sets its own attribute
    // of 12.
    services::set_colour(board.state.io, 14);
    // The same colour line fills the third and the sixth line, so the bad pair sits in the first
    // and the last colour position.
    board.write("ORB.CFG", row.l1 + "\r\n" + row.l2 + "\r\n" + row.colour_line +
                               "\r\n6,0\r\n2,0\r\n" + row.colour_line + "\r\n");
    SCOPED_TRACE(row.l1 + " | " + row.l2 + " | " + row.colour_line);
    EXPECT_THROW(control::read_config(board.state), platform::EndProgram);
    EXPECT_EQ(board.row(3), pad(""));
    EXPECT_EQ(board.row(4), pad("Configuration File Error!"));
    EXPECT_EQ(board.attr(4, 1), 12);  // light red on black
    EXPECT_EQ(board.host.beeps(), 1);
    // The cursor is left on the row under the message.
    EXPECT_EQ(board.host.screen().cursor_row, 5);
  }
}

TEST_F(ConfigTest, ShortFileIsError62) {
  for (const char* cfg : {"", "1,NEWS,0\r\n1,NEWSG,0\r\n1,0\r\n6,0\r\n2,0",
                          "1,NEWS,0\r\n1,NEWSG,0\r\n1,0\r\n6,0\r\n2,0\r\n\x1a"
                          "3,0\r\n"}) {
    b.write("ORB.CFG", cfg);
    try {
      control::read_config(b.state);
      // Reached only when read_config returns without throwing.
      ADD_FAILURE() << "no error for: " << cfg;
    } catch (const platform::OrbError& e) {
      EXPECT_EQ(e.code, 62);
    }
  }
  // A short file throws error 62 without the error screen's beep.
  EXPECT_EQ(b.host.beeps(), 0);
}

TEST(BackupName, FromTheNewsFileName) {
  struct Row {
    const char* name;
    const char* backup;
  };
  // The name is cut at its first dot, so "A.B.C" gives "A.bak". Dots in folder names are skipped
  // under both slash styles.
  for (Row row : {Row{"NEWS", "NEWS.bak"}, Row{"news", "news.bak"}, Row{"NEWS.TXT", "NEWS.bak"},
                  Row{"A.B.C", "A.bak"}, Row{"NEWS.", "NEWS.bak"},
                  // Only the file's own name counts, never a folder's.
                  Row{"..\\NEWS", "..\\NEWS.bak"}, Row{"BBS.DIR\\NEWS.TXT", "BBS.DIR\\NEWS.bak"},
                  Row{"../bbs/news", "../bbs/news.bak"}})
    EXPECT_EQ(control::backup_name(row.name), row.backup) << row.name;
}

// NEWS.TXT and NEWS.ANS would both back up to NEWS.bak, and the second copy
// would destroy the only copy of the first file.
TEST_F(ConfigTest, TwoNewsFilesNeverShareABackup) {
  // NEWS.ANS would also back up to NEWS.bak, so the second file keeps its full name and adds
  // ".bak".
  read(std::string("1,NEWS.TXT,0\r\n1,NEWS.ANS,0\r\n") + kColours);
  EXPECT_EQ(s.PlainBackup, "NEWS.bak");
  EXPECT_EQ(s.GraphicsBackup, "NEWS.ANS.bak");

  // NEWS.BAK would back up onto itself, regardless of case, so its full name gains ".bak".
  read(std::string("1,NEWS.BAK,0\r\n1,NEWSG,0\r\n") + kColours);
  EXPECT_EQ(s.PlainBackup, "NEWS.BAK.bak");  // never the news file itself
  EXPECT_EQ(s.GraphicsBackup, "NEWSG.bak");

  read(std::string("0\r\n1,NEWS.TXT,0\r\n") + kColours);
  EXPECT_EQ(s.GraphicsBackup, "NEWS.bak");  // only edited files count
}

}  // namespace
