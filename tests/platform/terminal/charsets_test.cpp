/*
 * Checks how code page 437 codes become terminal output. glyph_for gives each code's bytes per
 * charset and C1 setting, and marks those drawn with DEC special graphics. choose_charset picks
 * the charset from an override name, the terminal type and the locale. The Renderer switches DEC
 * graphics in and out on a 7-bit terminal. terminal_profile gives each terminal's charset, key
 * layout and flags, and terminal_setup and terminal_release produce the mode strings sent at start
 * and end for that profile.
 */
#include "platform/terminal/charsets.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/render.h"
#include "platform/terminal/terminal_modes.h"

namespace platform {
namespace {

// No glyph is ever a control: no C0 byte, no DEL, no 0x80-0x9F on a terminal
// that takes them as C1 controls, and nothing above 0x7F in 7 bits.
TEST(Charsets, NoGlyphIsEverAControl) {
  // cp437 is checked both with and without C1 controls, since only then may 0x80-0x9F be sent.
  struct Row {
    Charset charset;
    bool c1_controls;
  } rows[] = {{Charset::utf8, true},
              {Charset::cp437, false},
              {Charset::cp437, true},
              {Charset::ascii, true}};
  for (const Row& row : rows) {
    // All 256 codes are checked, and every one must give at least one byte.
    for (int code = 0; code < 256; ++code) {
      Glyph glyph = glyph_for(row.charset, row.c1_controls, static_cast<std::uint8_t>(code));
      ASSERT_FALSE(glyph.bytes.empty()) << code;
      for (char c : glyph.bytes) {
        auto b = static_cast<unsigned char>(c);
        // Each byte must be printable: at least 0x20 and never DEL.
        EXPECT_TRUE(b >= 0x20 && b != 0x7F) << "code " << code << " byte " << int(b);
        // A UTF-8 terminal reads 0x80-0xBF as parts of characters.
        if (row.charset != Charset::utf8 && row.c1_controls) {
          EXPECT_FALSE(b >= 0x80 && b < 0xA0) << "code " << code << " byte " << int(b);
        }
        if (row.charset == Charset::ascii) {
          EXPECT_LT(b, 0x80) << "code " << code;
        }
      }
    }
  }
}

// UTF-8 gets the character's own encoding. ASCII draws box parts, shade and ± as DEC letters with
// the dec flag set, while é falls back to a plain 'e'. cp437 without C1 controls sends the byte
// itself. With C1 controls, codes 128-159 are replaced, yet 201 is still sent raw.
TEST(Charsets, GlyphsOfEachCharset) {
  struct Row {
    Charset charset;
    bool c1_controls;
    int code;
    std::string bytes;
    bool dec;
  } rows[] = {
      {Charset::utf8, true, 201, "\xe2\x95\x94", false},  // ╔
      {Charset::ascii, true, 201, "l", true},             // ╔ as a DEC corner
      {Charset::ascii, true, 187, "k", true},             // ╗
      {Charset::ascii, true, 200, "m", true},             // ╚
      {Charset::ascii, true, 188, "j", true},             // ╝
      {Charset::ascii, true, 205, "q", true},             // ═
      {Charset::ascii, true, 186, "x", true},             // ║
      {Charset::ascii, true, 197, "n", true},             // ┼
      {Charset::ascii, true, 195, "t", true},             // ├
      {Charset::ascii, true, 180, "u", true},             // ┤
      {Charset::ascii, true, 193, "v", true},             // ┴
      {Charset::ascii, true, 194, "w", true},             // ┬
      {Charset::ascii, true, 176, "a", true},             // ░
      {Charset::ascii, true, 241, "g", true},             // ±
      {Charset::ascii, true, 130, "e", false},            // é
      {Charset::ascii, true, 'A', "A", false},
      {Charset::ascii, true, 255, " ", false},
      {Charset::ascii, true, 16, ">", false},       // ►
      {Charset::cp437, false, 201, "\xc9", false},  // SyncTERM: the byte itself
      {Charset::cp437, false, 130, "\x82", false},
      {Charset::cp437, false, 1, "o", false},  // a picture: a stand-in
      {Charset::cp437, false, 127, "^", false},
      {Charset::cp437, true, 130, "e", false},  // 0x82 would be a C1 control
      {Charset::cp437, true, 155, "c", false},  // 0x9B would be CSI
      {Charset::cp437, true, 201, "\xc9", false},
  };
  // The dec flag is checked too: a DEC letter sent without switching sets would print as the
  // letter itself.
  for (const Row& row : rows) {
    Glyph glyph = glyph_for(row.charset, row.c1_controls, static_cast<std::uint8_t>(row.code));
    EXPECT_EQ(glyph.bytes, row.bytes) << "code " << row.code;
    EXPECT_EQ(glyph.dec_graphics, row.dec) << "code " << row.code;
  }
}

// An override wins in any case of letters, and an unknown one leaves the choice to the terminal
// and locale. syncterm and ansi-bbs get cp437 even under a UTF-8 locale. Otherwise a UTF-8 locale
// in either spelling, or xterm-256color with no locale, gives utf8, while C or ISO-8859-1 gives
// ascii.
TEST(Charsets, ChosenByOrbCharsetTheTerminalOrTheLocale) {
  struct Row {
    const char* override_name;
    const char* term;
    const char* locale;
    Charset expected;
  } rows[] = {
      {nullptr, "xterm-256color", "en_US.UTF-8", Charset::utf8},
      {nullptr, "xterm-256color", "C.utf8", Charset::utf8},
      {nullptr, "xterm-256color", nullptr, Charset::utf8},
      {nullptr, "xterm", "C", Charset::ascii},
      {nullptr, "linux", "en_US.ISO-8859-1", Charset::ascii},
      {nullptr, "syncterm", "en_US.UTF-8", Charset::cp437},
      {nullptr, "ansi-bbs", nullptr, Charset::cp437},
      {"cp437", "putty", "en_US.UTF-8", Charset::cp437},
      {"ASCII", "xterm", "en_US.UTF-8", Charset::ascii},
      {"utf8", "syncterm", "C", Charset::utf8},
      {"nonsense", "xterm", "C", Charset::ascii},
  };
  for (const Row& row : rows)
    EXPECT_EQ(choose_charset(row.override_name, row.term, row.locale), row.expected)
        << (row.override_name ? row.override_name : "-") << " " << (row.term ? row.term : "-")
        << " " << (row.locale ? row.locale : "-");
  // character_locale returns the first argument that is set and non-empty, and nullptr when none
  // is.
  EXPECT_STREQ(character_locale(nullptr, "", "C"), "C");
  EXPECT_STREQ(character_locale("en_US.UTF-8", "C", "C"), "en_US.UTF-8");
  EXPECT_EQ(character_locale(nullptr, nullptr, ""), nullptr);
}

// A 7-bit terminal gets its line drawing from DEC special graphics, switched
// in and out around it, and never a byte above 0x7F.
TEST(Charsets, SevenBitScreenSwitchesToLineDrawingAndBack) {
  Renderer renderer(true, Charset::ascii);
  Screen screen;
  const std::uint8_t row[] = {201, 205, 187, ' ', 130, ' ', 176};  // ╔═╗ é ░
  // The seven codes go into row 1, columns 1 to 7.
  for (int i = 0; i < 7; ++i) screen.at(1, i + 1) = Cell{row[i], 0x07};
  std::string out = renderer.frame(screen);
  // ESC ( 0 selects DEC graphics for lqk, ESC ( B returns to ASCII for " e ", and ESC ( 0 again
  // draws the shade.
  auto shade = out.find("\x1b(0lqk\x1b(B e \x1b(0a");
  ASSERT_NE(shade, std::string::npos);
  // The last switch back comes after the shade, so the rest of the line is sent in ASCII.
  EXPECT_GT(out.rfind("\x1b(B"), shade) << "the blanks after it are ASCII again";
  for (char c : out) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
  // After the terminal was reset the set in use is sent again before any glyph.
  renderer.invalidate();
  out = renderer.frame(screen);
  EXPECT_LT(out.find("\x1b(B"), out.find("\x1b(0"));
}

// Only xterm names set the xterm flag, xterm-sco adding the sco layout. syncterm and ansi-bbs get
// the ansi_bbs layout, cp437 high bytes and no C1 controls. xterm under the C locale takes high
// bytes as meta.
TEST(TerminalModes, ProfileOfEachTerminal) {
  using Layout = TerminalKeys::Layout;
  using High = TerminalKeys::HighBytes;
  struct Row {
    const char* term;
    const char* locale;
    Charset charset;
    Layout layout;
    High high;
    bool xterm, c1_controls, linux_console;
  } rows[] = {
      {"xterm", "en_US.UTF-8", Charset::utf8, Layout::standard, High::utf8, true, true, false},
      {"xterm", "C", Charset::ascii, Layout::standard, High::meta, true, true, false},
      {"xterm-sco", "C.UTF-8", Charset::utf8, Layout::sco, High::utf8, true, true, false},
      {"syncterm", nullptr, Charset::cp437, Layout::ansi_bbs, High::cp437, false, false, false},
      {"ansi-bbs", "C", Charset::cp437, Layout::ansi_bbs, High::cp437, false, false, false},
      {"putty-256color", "C.UTF-8", Charset::utf8, Layout::standard, High::utf8, false, true,
       false},
      {"linux", "C.UTF-8", Charset::utf8, Layout::standard, High::utf8, false, true, true},
      {"rxvt-unicode", "C.UTF-8", Charset::utf8, Layout::standard, High::utf8, false, true, false},
  };
  for (const Row& row : rows) {
    // Only the terminal type and the locale are given; the other two fields stay null.
    TerminalProfile p = terminal_profile({row.term, nullptr, nullptr, row.locale});
    EXPECT_EQ(p.charset, row.charset) << row.term;
    EXPECT_EQ(p.keys.layout, row.layout) << row.term;
    EXPECT_EQ(p.keys.high, row.high) << row.term;
    EXPECT_FALSE(p.keys.application_cursor) << row.term;
    EXPECT_EQ(p.xterm, row.xterm) << row.term;
    EXPECT_EQ(p.c1_controls, row.c1_controls) << row.term;
    EXPECT_EQ(p.linux_console, row.linux_console) << row.term;
  }
}

// Every mode orb's drawing relies on is set; xterm's own Alt and paste
// settings are saved before orb changes them and given back after.
TEST(TerminalModes, SetupResetsEveryModeAndReleaseGivesTheTerminalsOwnBack) {
  TerminalProfile xterm = terminal_profile({"xterm", nullptr, nullptr, nullptr});
  TerminalProfile console = terminal_profile({"linux", nullptr, nullptr, nullptr});
  // Both profiles must get every common mode; mode + 1 skips the ESC when a missing mode is
  // printed.
  for (const TerminalProfile& p : {xterm, console}) {
    std::string setup = terminal_setup(p);
    for (const char* mode : {"\x1b[?1049l", "\x1b[r", "\x1b[4l", "\x1b[?6l", "\x1b[?7l", "\x1b[?1l",
                             "\x1b>", "\x0f", "\x1b(B", "\x1b[?2004h"})
      EXPECT_NE(setup.find(mode), std::string::npos) << mode + 1;
    // Every mouse reporting mode is switched off in one sequence.
    EXPECT_NE(setup.find("1000;1001;1002;1003;1004;1005;1006;1015l"), std::string::npos);
    std::string release = terminal_release(p);
    for (const char* mode : {"\x1b[?2004l", "\x1b[?7h", "\x1b(B"})
      EXPECT_NE(release.find(mode), std::string::npos) << mode + 1;
  }
  std::string setup = terminal_setup(xterm);
  // xterm saves 1036, 1039 and 2004 with 's' before setting them. Its 'r' restore comes after
  // 2004l in the release, so the saved paste setting has the last word.
  EXPECT_LT(setup.find("\x1b[?1036;1039;2004s"), setup.find("\x1b[?1036h"));
  EXPECT_NE(setup.find("\x1b[?1039h"), std::string::npos);
  std::string release = terminal_release(xterm);
  EXPECT_GT(release.find("\x1b[?1036;1039;2004r"), release.find("\x1b[?2004l"));
  // The Linux console gets neither the save nor the restore of 1036.
  EXPECT_EQ(terminal_setup(console).find("1036"), std::string::npos);
  // SyncTERM would show SI as a glyph.
  TerminalProfile syncterm = terminal_profile({"syncterm", nullptr, nullptr, nullptr});
  EXPECT_EQ(terminal_setup(syncterm).find('\x0f'), std::string::npos);
  EXPECT_EQ(terminal_release(console).find("1036"), std::string::npos);
}

}  // namespace
}  // namespace platform
