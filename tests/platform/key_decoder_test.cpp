/*
 * Checks that KeyDecoder turns terminal input bytes into keys with scan codes and shift bits, and
 * refuses what it cannot type. The helpers k, named and ext build the expected keys. decode feeds
 * one byte string to a fresh decoder and insists nothing is held back, and check compares each
 * table row key by key. The tables cover control bytes, UTF-8 into code page 437, and the cursor,
 * function and Alt sequences of several terminal families. They also cover unknown sequences,
 * which are swallowed. The last test feeds bytes in parts to follow the pending state through
 * expire and clear.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// A refused character: the host beeps.
const DecodedKey kRefused{Key{}, true};

// An accepted key: the refused flag is false, unlike kRefused.
DecodedKey k(Key key) { return DecodedKey{key, false}; }
// Builds the expected key from its name, so a table row reads as the key it means.
DecodedKey named(const char* name) { return DecodedKey{*key_by_name(name), false}; }
// With no shift given the extended key carries no shift bits.
DecodedKey ext(std::uint8_t scan_code, std::uint8_t shift = 0) {
  return k(extended_key(scan_code, shift));
}

// Everything arrives in one feed, so a row whose bytes end inside a sequence shows up as held
// bytes rather than as silently missing keys.
std::vector<DecodedKey> decode(std::string_view bytes) {
  KeyDecoder decoder;
  std::vector<DecodedKey> out;
  decoder.feed(bytes, out);
  EXPECT_EQ(decoder.pending(), KeyDecoder::Pending::nothing) << "bytes held back";
  return out;
}

struct Row {
  const char* what;
  std::string bytes;
  std::vector<DecodedKey> keys;
};

// The size check is an ASSERT inside a helper, so a count mismatch returns from check and skips
// the rows after it.
void check(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    auto got = decode(row.bytes);
    ASSERT_EQ(got.size(), row.keys.size()) << row.what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i], row.keys[i]) << row.what << ": key " << i << " is " << key_name(got[i].key)
                                     << ", expected " << key_name(row.keys[i].key);
    }
  }
}

// LF is Ctrl-J (letter scan code of J plus the Ctrl bit), not Enter; DEL and BS both give
// Backspace; NUL yields no key. The four UTF-8 characters become codes 130, 164, 176 and 201. Each
// broken byte is refused on its own while the x after them still comes, but an overlong three-byte
// form is one refusal.
TEST(KeyDecoder, ControlBytesAndCharacters) {
  check({
      {"letters",
       "aZ~ ",
       {k(ordinary_key('a')), k(ordinary_key('Z')), k(ordinary_key('~')), named("Space")}},
      {"Enter is CR", "\r", {named("Enter")}},
      {"LF is Ctrl-J", "\n", {k(Key{10, letter_scan_code('J'), kCtrlBit})}},
      {"Backspace from ^? and ^H", "\x7f\x08", {named("Backspace"), named("Backspace")}},
      {"Tab", "\t", {named("Tab")}},
      {"Ctrl-letters",
       std::string("\x01\x11\x1a", 3),
       {named("Ctrl-A"), named("Ctrl-Q"), named("Ctrl-Z")}},
      {"NUL means nothing", std::string("\0", 1), {}},
      {"UTF-8 into code page 437",
       "\xc3\xa9\xc3\xb1\xe2\x96\x91\xe2\x95\x94",
       {k(ordinary_key(130)), k(ordinary_key(164)), k(ordinary_key(176)), k(ordinary_key(201))}},
      {"not in code page 437", "\xe2\x82\xac", {kRefused}},
      {"pictures are not typed", "\xe2\x98\xba", {kRefused}},
      {"broken UTF-8", "\xff\x80x", {kRefused, kRefused, k(ordinary_key('x'))}},
      {"overlong UTF-8", "\xe0\x81\xa9", {kRefused}},
  });
}

// One key arrives in several forms: CSI or SS3, tilde codes, xterm's ";5" for Ctrl and ";2" for
// Shift, and rxvt's lowercase letters, '^' and "\x1b[a". A doubled ESC adds Alt. Shift-Tab is scan
// 15 with Shift bits, and the application keypad's M, p and k give Enter, '0' and '+'.
TEST(KeyDecoder, CursorAndEditingKeysOfEveryTerminal) {
  check({
      {"xterm normal mode",
       "\x1b[A\x1b[B\x1b[C\x1b[D\x1b[H\x1b[F",
       {named("Up"), named("Down"), named("Right"), named("Left"), named("Home"), named("End")}},
      {"xterm application mode",
       "\x1bOA\x1bOB\x1bOC\x1bOD\x1bOH\x1bOF",
       {named("Up"), named("Down"), named("Right"), named("Left"), named("Home"), named("End")}},
      {"editing block",
       "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {named("Ins"), named("Del"), named("PgUp"), named("PgDn")}},
      {"tmux and the Linux console Home/End", "\x1b[1~\x1b[4~", {named("Home"), named("End")}},
      {"rxvt Home/End", "\x1b[7~\x1b[8~", {named("Home"), named("End")}},
      {"xterm Ctrl",
       "\x1b[1;5D\x1b[1;5C\x1b[1;5H\x1b[1;5F",
       {named("Ctrl-Left"), named("Ctrl-Right"), named("Ctrl-Home"), named("Ctrl-End")}},
      {"xterm Ctrl-PgUp/PgDn", "\x1b[5;5~\x1b[6;5~", {named("Ctrl-PgUp"), named("Ctrl-PgDn")}},
      {"old xterm SS3 modifier", "\x1bO5D", {named("Ctrl-Left")}},
      {"rxvt Ctrl",
       "\x1bOd\x1bOc\x1b[7^\x1b[8^",
       {named("Ctrl-Left"), named("Ctrl-Right"), named("Ctrl-Home"), named("Ctrl-End")}},
      {"Shift", "\x1b[1;2A\x1b[a", {ext(scan::kUp, kShiftBits), ext(scan::kUp, kShiftBits)}},
      {"Alt (rxvt Meta)", "\x1b\x1b[A", {ext(scan::kUp, kAltBit)}},
      {"Shift-Tab", "\x1b[Z", {ext(15, kShiftBits)}},
      {"keypad in application mode",
       "\x1bOM\x1bOp\x1bOk",
       {named("Enter"), k(ordinary_key('0')), k(ordinary_key('+'))}},
  });
}

// Tilde codes skip 16 and 22, so F6 is 17 and F11 is 23. After the code, ";2", ";5" and ";3" add
// Shift, Ctrl and Alt, and rxvt's '^' and '$' stand for Ctrl and Shift. F1 keeps scan 59 under its
// modifiers.
TEST(KeyDecoder, FunctionKeysOfEveryTerminal) {
  check({
      {"xterm F1-F4",
       "\x1bOP\x1bOQ\x1bOR\x1bOS",
       {named("F1"), named("F2"), named("F3"), named("F4")}},
      {"rxvt F1-F4",
       "\x1b[11~\x1b[12~\x1b[13~\x1b[14~",
       {named("F1"), named("F2"), named("F3"), named("F4")}},
      {"Linux console F1-F5",
       "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {named("F1"), named("F2"), named("F3"), named("F4"), named("F5")}},
      {"F5-F12",
       "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
       {named("F5"), named("F6"), named("F7"), named("F8"), named("F9"), named("F10"), named("F11"),
        named("F12")}},
      // The F10 hot key catches F10 in every shift state: the scan code stays 68.
      {"modified F10",
       "\x1b[21;2~\x1b[21;5~\x1b[21;3~\x1b[21^\x1b[21$",
       {ext(68, kShiftBits), ext(68, kCtrlBit), ext(68, kAltBit), ext(68, kCtrlBit),
        ext(68, kShiftBits)}},
      {"modified F1", "\x1b[1;2P\x1bO5P", {ext(59, kShiftBits), ext(59, kCtrlBit)}},
  });
}

// ESC plus a letter is Alt with the letter's scan code: q and Q both give 16, the capital adding
// Shift bits. Alt-0 comes out as F10 while Alt-1 stays itself. ESC before a comma, CR or é gives
// no key at all, and in ESC ESC x the first ESC stands alone as Esc.
TEST(KeyDecoder, AltKeys) {
  check({
      {"Alt-Q, and with Shift", "\x1bq\x1bQ", {ext(16, kAltBit), ext(16, kAltBit | kShiftBits)}},
      {"Alt-letters",
       "\x1b"
       "a\x1bz",
       {named("Alt-A"), named("Alt-Z")}},
      {"Alt-0 is F10",
       "\x1b"
       "0",
       {named("F10")}},
      {"Alt-1",
       "\x1b"
       "1",
       {named("Alt-1")}},
      {"Alt with a key that means nothing", "\x1b,\x1b\r\x1b\xc3\xa9x", {k(ordinary_key('x'))}},
      {"Esc before Alt", "\x1b\x1bx", {named("Esc"), named("Alt-X")}},
  });
}

// An unknown sequence yields nothing and the byte after it decodes normally. A control byte inside
// a sequence ends it and is itself decoded, so CR still gives Enter. Forty parameter digits are
// swallowed like any other.
TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  check({
      {"unknown tilde code", "\x1b[99~a", {k(ordinary_key('a'))}},
      {"device attributes reply", "\x1b[?1;2ca", {k(ordinary_key('a'))}},
      {"bracketed paste marks",
       "\x1b[200~hi\x1b[201~",
       {k(ordinary_key('h')), k(ordinary_key('i'))}},
      {"SGR mouse report", "\x1b[<0;12;5Ma", {k(ordinary_key('a'))}},
      {"unknown SS3", "\x1bOza", {k(ordinary_key('a'))}},
      {"unknown Linux console key", "\x1b[[Za", {k(ordinary_key('a'))}},
      {"cut short by a control byte", "\x1b[1;\rx", {named("Enter"), k(ordinary_key('x'))}},
      {"back to back", "\x1b[A\x1b[Bx", {named("Up"), named("Down"), k(ordinary_key('x'))}},
      {"endless junk", "\x1b[" + std::string(40, '1') + "a", {k(ordinary_key('a'))}},
  });
}

// Bytes that may be the start of something more are held back until the rest
// comes or the host's timeout expires them.
TEST(KeyDecoder, HeldBytesWaitForTheRestOrTheTimeout) {
  // One decoder is kept through all the steps, so each step starts from the state the previous one
  // left.
  KeyDecoder decoder;
  std::vector<DecodedKey> out;

  // A lone ESC may begin a sequence, so nothing comes out yet; after '[' the state moves from
  // escape to sequence until the final byte.
  decoder.feed("\x1b", out);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(decoder.pending(), KeyDecoder::Pending::escape);
  decoder.feed("[", out);
  EXPECT_EQ(decoder.pending(), KeyDecoder::Pending::sequence);
  decoder.feed("1;5D", out);
  ASSERT_EQ(out, std::vector<DecodedKey>{named("Ctrl-Left")});

  out.clear();
  decoder.feed("\x1b", out);
  // expire turns the held ESC into an Esc key and leaves nothing pending.
  decoder.expire(out);
  EXPECT_EQ(out, std::vector<DecodedKey>{named("Esc")});
  EXPECT_EQ(decoder.pending(), KeyDecoder::Pending::nothing);

  out.clear();
  // Between the feed and the expire the two ESCs give two Esc keys.
  decoder.feed("\x1b\x1b", out);
  EXPECT_EQ(decoder.pending(), KeyDecoder::Pending::escape);
  decoder.expire(out);
  EXPECT_EQ(out, (std::vector<DecodedKey>{named("Esc"), named("Esc")}));

  out.clear();
  // An unfinished CSI vanishes on expiry, while ESC O expires as Alt-O because ESC plus a letter
  // is an Alt key.
  decoder.feed("\x1b[1;", out);
  decoder.expire(out);
  EXPECT_TRUE(out.empty()) << "an unfinished sequence is dropped";
  decoder.feed("\x1bO", out);
  decoder.expire(out);
  EXPECT_EQ(out, std::vector<DecodedKey>{named("Alt-O")});

  out.clear();
  // A UTF-8 lead byte is held as a sequence; its second byte completes code 164. A three-byte
  // character cut after two bytes expires as one refused key.
  decoder.feed("\xc3", out);
  EXPECT_EQ(decoder.pending(), KeyDecoder::Pending::sequence);
  decoder.feed("\xb1", out);
  decoder.feed("\xe2\x82", out);
  decoder.expire(out);
  EXPECT_EQ(out, (std::vector<DecodedKey>{k(ordinary_key(164)), kRefused}));

  out.clear();
  decoder.feed("\x1b[", out);
  // clear drops the held ESC [, so the A after it is a plain letter and not the end of Up.
  decoder.clear();
  decoder.feed("A", out);
  EXPECT_EQ(out, std::vector<DecodedKey>{k(ordinary_key('A'))});
}

}  // namespace
}  // namespace platform
