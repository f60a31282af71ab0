/*
 * Tests KeyDecoder by feeding it terminal bytes and comparing the DecodedKey list it emits against
 * keys built with helpers from the keys header. Most cases are Rows run through check, which
 * decodes each row twice: once in a single feed call and once a byte at a time. That second pass
 * proves the decoder keeps partial sequences across calls. decode requires nothing to be pending
 * afterwards, so a row passes only if its bytes end on a complete key. The remaining tests drive
 * one decoder by hand to check pending(), expire() and clear(), the calls a host makes when its
 * wait for more bytes runs out.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// A refused character: the host beeps.
const DecodedKey kRefused{Key{}, true};

// Wraps a key as accepted: the flag that kRefused sets to mark a beep stays false.
DecodedKey k(Key key) { return DecodedKey{key, false}; }
// Marks a key as arriving inside a bracketed paste; the const char* overload further down does the
// same for named keys.
Key pasted(Key key) {
  key.pasted = true;
  return key;
}
// The name must be one key_by_name knows, because its result is dereferenced without a check.
DecodedKey named(const char* name) { return DecodedKey{*key_by_name(name), false}; }
// Builds an expected key from a scan code plus modifier bits through extended_key; shift defaults
// to no modifiers, so ext(68, kCtrlBit) is scan code 68 with Ctrl.
DecodedKey ext(std::uint8_t scan_code, std::uint8_t shift = 0) {
  return k(extended_key(scan_code, shift));
}

// Decodes bytes fed all at once, or one at a time: both give the same keys.
std::vector<DecodedKey> decode(std::string_view bytes, TerminalKeys terminal = {},
                               bool byte_by_byte = false) {
  // A fresh decoder per call, so no held bytes carry over between rows or between the two feeding
  // modes.
  KeyDecoder decoder(terminal);
  std::vector<DecodedKey> out;
  // One byte per feed splits every escape sequence and UTF-8 character across calls, so the
  // decoder itself must hold the partial input between them.
  if (byte_by_byte)
    for (char c : bytes) decoder.feed(std::string_view(&c, 1), out);
  else
    decoder.feed(bytes, out);
  // A row whose last key is still held until expire() fails here, even if the keys already emitted
  // look right.
  EXPECT_EQ(decoder.pending(), KeyDecoder::Pending::nothing) << "bytes held back";
  return out;
}

// One case: a label for failure messages, the input bytes, the keys expected in order, and the
// terminal settings, defaulting to TerminalKeys{}.
struct Row {
  const char* what;
  std::string bytes;
  std::vector<DecodedKey> keys;
  TerminalKeys terminal{};
};

// Runs every row in both feeding modes and compares the keys in order; the label gains " (byte by
// byte)" for the second pass.
void check(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    for (bool byte_by_byte : {false, true}) {
      auto got = decode(row.bytes, row.terminal, byte_by_byte);
      std::string what = std::string(row.what) + (byte_by_byte ? " (byte by byte)" : "");
      // ASSERT_EQ returns from check, so a count mismatch also skips every later row; it comes
      // before the loop so that indexing never runs past the shorter list.
      ASSERT_EQ(got.size(), row.keys.size()) << what;
      for (std::size_t i = 0; i < got.size(); ++i) {
        // key_name turns both keys into readable names in the failure message.
        EXPECT_EQ(got[i], row.keys[i]) << what << ": key " << i << " is " << key_name(got[i].key)
                                       << ", expected " << key_name(row.keys[i].key);
      }
    }
  }
}

// Single bytes and UTF-8. CR is Enter, but LF is Ctrl-J with the J scan code; DEL and BS are both
// Backspace; NUL gives no key at all. UTF-8 characters map to code page 437 values. A character
// with no such value gives one refused key, and each broken byte is refused on its own before
// decoding resumes at x.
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

// Cursor and editing keys in CSI, SS3 and tilde forms. Modifiers arrive as a ;5 (Ctrl) or ;2
// (Shift) parameter, a digit after SS3, a lowercase final, a ^ final or a doubled ESC for Alt. Two
// spellings of Shift-Up give the same key. Keypad SS3 codes decode to Enter and the plain
// characters they stand for.
TEST(KeyDecoder, CursorAndEditingKeysOfEveryTerminal) {
  check({
      {"xterm normal mode",
       "\x1b[A\x1b[B\x1b[C\x1b[D\x1b[H\x1b[F",
       {named("Up"), named("Down"), named("Right"), named("Left"), named("Home"), named("End")}},
      {"xterm application mode",
       "\x1bOA\x1bOB\x1bOC\x1bOD\x1bOH\x1bOF",
       {named("Up"), named("Down"), named("Right"), named("Left"), named("Home"), named("End")},
       {.application_cursor = true}},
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

// Function keys from SS3, tilde and doubled-bracket forms. A tilde code takes Shift, Ctrl or Alt
// from a ;2, ;5 or ;3 parameter, and Ctrl or Shift from a ^ or $ final. Modified F1 keeps scan
// code 59 in the same way that F10 keeps 68.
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

// ESC followed by a character is Alt with that character's scan code, and an uppercase letter adds
// Shift. ESC 0 decodes to F10, while ESC 1 stays Alt-1. An ESC followed by something with no Alt
// form (a comma, CR or a multi-byte character) is dropped together with it. A doubled ESC before x
// yields Esc and then Alt-X.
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

// An unknown sequence yields no key; decoding resumes after its final byte. A control byte inside
// one ends it early and is then decoded itself, as the CR here becomes Enter.
TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  check({
      {"unknown tilde code", "\x1b[99~a", {k(ordinary_key('a'))}},
      {"device attributes reply", "\x1b[?1;2ca", {k(ordinary_key('a'))}},
      {"SGR mouse report", "\x1b[<0;12;5Ma", {k(ordinary_key('a'))}},
      {"unknown SS3", "\x1bOza", {k(ordinary_key('a'))}},
      {"unknown Linux console key", "\x1b[[Za", {k(ordinary_key('a'))}},
      {"cut short by a control byte", "\x1b[1;\rx", {named("Enter"), k(ordinary_key('x'))}},
      {"back to back", "\x1b[A\x1b[Bx", {named("Up"), named("Down"), k(ordinary_key('x'))}},
      {"endless junk up to its final byte",
       "\x1b[" + std::string(40, '1') + "ax",
       {k(ordinary_key('x'))}},
  });
}

constexpr TerminalKeys kNormalCursor{};
constexpr TerminalKeys kApplicationCursor{.application_cursor = true};
// ANSI-BBS layout with high bytes read as code page 437 characters rather than as UTF-8.
constexpr TerminalKeys kAnsiBbs{.layout = TerminalKeys::Layout::ansi_bbs,
                                .high = TerminalKeys::HighBytes::cp437};
constexpr TerminalKeys kSco{.layout = TerminalKeys::Layout::sco};

// Each terminal's keys as it sends them, row by row.
TEST(KeyDecoder, KeyTableOfEachTerminal) {
  // Listed in the same order as the byte strings in the editing-key rows below.
  std::vector<DecodedKey> editing = {named("Home"), named("End"),  named("Ins"),
                                     named("Del"),  named("PgUp"), named("PgDn")};
  std::vector<DecodedKey> arrows = {named("Up"), named("Down"), named("Right"), named("Left")};
  // Same order as arrows (Up, Down, Right, Left); the first two are given by scan code with Ctrl.
  std::vector<DecodedKey> ctrl_arrows = {ext(141, kCtrlBit), ext(145, kCtrlBit),
                                         named("Ctrl-Right"), named("Ctrl-Left")};
  // The same bytes can mean different keys by settings. Plain SS3 arrows are Ctrl-arrows in normal
  // cursor mode and plain arrows in application mode, and the reverse holds for CSI arrows. In
  // ANSI-BBS, DEL is Del and BS is Backspace. In the SCO layout CSI M through X are F1 to F12.
  check({
      // PuTTY: Ctrl with an arrow sends the arrow of the other cursor keys mode.
      {"PuTTY arrows, normal mode", "\x1b[A\x1b[B\x1b[C\x1b[D", arrows, kNormalCursor},
      {"PuTTY Ctrl-arrows, normal mode", "\x1bOA\x1bOB\x1bOC\x1bOD", ctrl_arrows, kNormalCursor},
      {"PuTTY arrows, application mode", "\x1bOA\x1bOB\x1bOC\x1bOD", arrows, kApplicationCursor},
      {"PuTTY Ctrl-arrows, application mode", "\x1b[A\x1b[B\x1b[C\x1b[D", ctrl_arrows,
       kApplicationCursor},
      {"PuTTY editing keys", "\x1b[1~\x1b[4~\x1b[2~\x1b[3~\x1b[5~\x1b[6~", editing},
      {"PuTTY Ctrl-Home/Ctrl-End with Xterm 216+ function keys",
       "\x1b[1;5~\x1b[4;5~",
       {named("Ctrl-Home"), named("Ctrl-End")}},
      {"PuTTY F1-F4 and F10",
       "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[21~",
       {named("F1"), named("F2"), named("F3"), named("F4"), named("F10")}},
      {"PuTTY Backspace and Alt-Q", "\x7f\x1bq", {named("Backspace"), named("Alt-Q")}},
      // SyncTERM in its ANSI-BBS mode.
      {"SyncTERM arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", arrows, kAnsiBbs},
      {"SyncTERM editing keys", "\x1b[H\x1b[K\x1b[@\x7f\x1b[V\x1b[U", editing, kAnsiBbs},
      {"SyncTERM Backspace", "\x08", {named("Backspace")}, kAnsiBbs},
      {"SyncTERM F1-F4 and F10",
       "\x1bOP\x1bOQ\x1bOR\x1bOS\x1b[21~",
       {named("F1"), named("F2"), named("F3"), named("F4"), named("F10")},
       kAnsiBbs},
      {"SyncTERM code page 437 characters",
       "\x82\xa4\xc9",
       {k(ordinary_key(130)), k(ordinary_key(164)), k(ordinary_key(201))},
       kAnsiBbs},
      {"ANSI-BBS editing keys elsewhere too",
       "\x1b[K\x1b[@\x1b[V\x1b[U",
       {named("End"), named("Ins"), named("PgUp"), named("PgDn")}},
      // xterm's VT220 keyboard sends no modifiers: Ctrl-Left arrives as Left.
      {"xterm VT220 arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", arrows},
      {"xterm VT220 editing keys", "\x1b[1~\x1b[4~\x1b[2~\x1b[3~\x1b[5~\x1b[6~", editing},
      {"xterm VT220 F1 and F10", "\x1bOP\x1b[21~", {named("F1"), named("F10")}},
      // xterm's SCO keyboard.
      {"xterm SCO F1-F12",
       "\x1b[M\x1b[N\x1b[O\x1b[P\x1b[Q\x1b[R\x1b[S\x1b[T\x1b[U\x1b[V\x1b[W\x1b[X",
       {named("F1"), named("F2"), named("F3"), named("F4"), named("F5"), named("F6"), named("F7"),
        named("F8"), named("F9"), named("F10"), named("F11"), named("F12")},
       kSco},
      {"xterm SCO Shift-F10 and Ctrl-F10",
       "\x1b[h\x1b[t",
       {ext(scan::kF10, kShiftBits), ext(scan::kF10, kCtrlBit)},
       kSco},
      {"xterm SCO arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", arrows, kSco},
      {"xterm SCO editing keys",
       "\x1b[H\x1b[F\x1b[L\x1b[I\x1b[G",
       {named("Home"), named("End"), named("Ins"), named("PgUp"), named("PgDn")},
       kSco},
      // The Linux console.
      {"Linux console editing keys", "\x1b[1~\x1b[4~\x1b[2~\x1b[3~\x1b[5~\x1b[6~", editing},
      {"Linux console F1 and F10", "\x1b[[A\x1b[21~", {named("F1"), named("F10")}},
      {"Linux console Backspace and Alt-Q", "\x7f\x1bq", {named("Backspace"), named("Alt-Q")}},
      // rxvt.
      {"rxvt editing keys", "\x1b[7~\x1b[8~\x1b[2~\x1b[3~\x1b[5~\x1b[6~", editing},
      {"rxvt Ctrl keys",
       "\x1bOd\x1bOc\x1b[7^\x1b[8^",
       {named("Ctrl-Left"), named("Ctrl-Right"), named("Ctrl-Home"), named("Ctrl-End")}},
      {"rxvt Alt-Q and Alt-0",
       "\x1bq\x1b"
       "0",
       {named("Alt-Q"), named("F10")}},
      // VTE (GNOME Terminal and its kind).
      {"VTE editing keys", "\x1b[H\x1b[F\x1b[2~\x1b[3~\x1b[5~\x1b[6~", editing},
      {"VTE Ctrl keys",
       "\x1b[1;5D\x1b[1;5C\x1b[1;5H\x1b[1;5F",
       {named("Ctrl-Left"), named("Ctrl-Right"), named("Ctrl-Home"), named("Ctrl-End")}},
      {"VTE F1 and F10", "\x1bOP\x1b[21~", {named("F1"), named("F10")}},
      // xterm once orb has asked it to send Alt as ESC.
      {"xterm Alt-Q and Alt-0",
       "\x1bq\x1b"
       "0",
       {named("Alt-Q"), named("F10")}},
  });
}

// A 7-bit terminal's meta key sets the eighth bit: Alt with the low seven.
// Elsewhere the same bytes are characters.
TEST(KeyDecoder, EightBitMetaOnlyWhereTheTerminalSendsIt) {
  // With meta high bytes, a byte with the top bit set is Alt plus its low seven bits: 0xf1 & 0x7f
  // is 'q', giving Alt-Q, and 0xb0 & 0x7f is '0', giving F10.
  constexpr TerminalKeys kMeta{.high = TerminalKeys::HighBytes::meta};
  check({
      {"meta Alt-Q and Alt-0", "\xf1\xb0", {named("Alt-Q"), named("F10")}, kMeta},
      {"meta with a key that means nothing",
       "\xac"
       "x",
       {k(ordinary_key('x'))},
       kMeta},
      {"the same bytes in UTF-8", "\xc3\xb1\xc2\xb0", {k(ordinary_key(164)), k(ordinary_key(248))}},
      {"the same bytes in code page 437",
       "\xf1\xb0",
       {k(ordinary_key(241)), k(ordinary_key(176))},
       kAnsiBbs},
  });
}

// A sequence that runs on past any key is dropped up to its final byte, and
// nothing of it arrives as typed keys.
TEST(KeyDecoder, OverlongSequencesAreSwallowedWhole) {
  std::string digits(40, '1');
  check({
      {"CSI with 40 digits", "\x1b[1" + digits + "~t", {k(ordinary_key('t'))}},
      {"CSI with 200 parameters", "\x1b[" + std::string(400, ';') + "2~t", {k(ordinary_key('t'))}},
      {"CSI with long intermediates",
       "\x1b[1" + std::string(40, ' ') + "qt",
       {k(ordinary_key('t'))}},
      {"SS3 with 40 digits", "\x1bO" + digits + "At", {k(ordinary_key('t'))}},
      {"cut short by ESC", "\x1b[" + digits + "\x1b[A", {named("Up")}},
      {"cut short by Enter", "\x1b[" + digits + "\r", {named("Enter")}},
      {"mouse report", "\x1b[M !!t", {k(ordinary_key('t'))}},
      {"SGR mouse report", "\x1b[<0;12;5Mt", {k(ordinary_key('t'))}},
      {"sub-parameters", "\x1b[1:5At", {k(ordinary_key('t'))}},
  });
  // An overlong sequence whose end never comes holds nothing back for ever.
  KeyDecoder decoder;
  std::vector<DecodedKey> out;
  // Forty digits without a final byte keep the decoder in a sequence; only expire() gets it out.
  decoder.feed("\x1b[" + digits, out);
  EXPECT_EQ(decoder.pending(), KeyDecoder::Pending::sequence);
  // Expiring an unfinished sequence emits nothing, and the a that follows decodes as a plain key.
  decoder.expire(out);
  decoder.feed("a", out);
  EXPECT_EQ(out, std::vector<DecodedKey>{k(ordinary_key('a'))});
}

// Named-key form of pasted, for the expectations in the paste test.
DecodedKey pasted(const char* name) {
  DecodedKey key = named(name);
  key.key.pasted = true;
  return key;
}

// Pasted text is text: line ends are Enter, a Tab is a blank, control bytes
// and sequences inside it mean nothing, and every key is marked pasted.
TEST(KeyDecoder, BracketedPasteIsText) {
  // CR LF counts as one Enter, while CR CR or LF LF give two. Tab becomes Space. Control bytes,
  // ESC and DEL are dropped, but printable bytes that follow an ESC are typed as text. A character
  // with no code page 437 value is dropped without a refusal. An end marker with no start is
  // swallowed like any unknown sequence.
  check({
      {"two lines",
       "\x1b[200~ab\r\ncd\x1b[201~x",
       {pasted("a"), pasted("b"), pasted("Enter"), pasted("c"), pasted("d"), k(ordinary_key('x'))}},
      {"an empty line between LF ends",
       "\x1b[200~a\n\nb\x1b[201~",
       {pasted("a"), pasted("Enter"), pasted("Enter"), pasted("b")}},
      {"CR line ends",
       "\x1b[200~a\r\rb\x1b[201~",
       {pasted("a"), pasted("Enter"), pasted("Enter"), pasted("b")}},
      {"Tab, controls and sequences",
       "\x1b[200~a\tb\x01\x1b[A\x1bq\x7f\x1b[201~",
       {pasted("a"), pasted("Space"), pasted("b"), pasted("["), pasted("A"), pasted("q")}},
      {"UTF-8 in a paste",
       "\x1b[200~\xc3\xa9\xe2\x82\xac\x1b[201~",
       {k(pasted(ordinary_key(130)))}},
      {"code page 437 in a paste",
       "\x1b[200~\x82\x1b[201~",
       {k(pasted(ordinary_key(130)))},
       kAnsiBbs},
      {"an end without a start", "\x1b[201~x", {k(ordinary_key('x'))}},
  });
  // A paste whose end never comes is over when the host's wait runs out.
  KeyDecoder decoder;
  std::vector<DecodedKey> out;
  // A paste start with no end leaves the decoder in paste state after the pasted a.
  decoder.feed("\x1b[200~a", out);
  EXPECT_EQ(decoder.pending(), KeyDecoder::Pending::paste);
  // A partial end marker is held in the paste; expire() ends the paste and drops those bytes, so b
  // arrives unpasted.
  decoder.feed("\x1b[20", out);
  decoder.expire(out);
  decoder.feed("b", out);
  EXPECT_EQ(out, (std::vector<DecodedKey>{pasted("a"), k(ordinary_key('b'))}));
}

// Bytes that may be the start of something more are held back until the rest
// comes or the host's timeout expires them.
TEST(KeyDecoder, HeldBytesWaitForTheRestOrTheTimeout) {
  KeyDecoder decoder;
  std::vector<DecodedKey> out;

  // A lone ESC may be Esc, Alt or a sequence start, so it is held as escape.
  decoder.feed("\x1b", out);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(decoder.pending(), KeyDecoder::Pending::escape);
  // Once [ follows, the held bytes are a sequence.
  decoder.feed("[", out);
  EXPECT_EQ(decoder.pending(), KeyDecoder::Pending::sequence);
  decoder.feed("1;5D", out);
  ASSERT_EQ(out, std::vector<DecodedKey>{named("Ctrl-Left")});

  out.clear();
  decoder.feed("\x1b", out);
  // On timeout a held lone ESC becomes the Esc key and the decoder is empty again.
  decoder.expire(out);
  EXPECT_EQ(out, std::vector<DecodedKey>{named("Esc")});
  EXPECT_EQ(decoder.pending(), KeyDecoder::Pending::nothing);

  out.clear();
  // The second ESC may still start an Alt or sequence, so it stays held; expiring then gives two
  // Esc keys.
  decoder.feed("\x1b\x1b", out);
  EXPECT_EQ(decoder.pending(), KeyDecoder::Pending::escape);
  decoder.expire(out);
  EXPECT_EQ(out, (std::vector<DecodedKey>{named("Esc"), named("Esc")}));

  out.clear();
  // On timeout an unfinished CSI yields no key, unlike a lone ESC.
  decoder.feed("\x1b[1;", out);
  decoder.expire(out);
  EXPECT_TRUE(out.empty()) << "an unfinished sequence is dropped";
  // ESC O could begin an SS3 key, but on timeout it is Alt-O.
  decoder.feed("\x1bO", out);
  decoder.expire(out);
  EXPECT_EQ(out, std::vector<DecodedKey>{named("Alt-O")});

  out.clear();
  // A UTF-8 lead byte is held as a sequence until its continuation bytes arrive.
  decoder.feed("\xc3", out);
  EXPECT_EQ(decoder.pending(), KeyDecoder::Pending::sequence);
  decoder.feed("\xb1", out);
  // Two bytes of a three-byte character, expired, give one refused key.
  decoder.feed("\xe2\x82", out);
  decoder.expire(out);
  EXPECT_EQ(out, (std::vector<DecodedKey>{k(ordinary_key(164)), kRefused}));

  out.clear();
  // clear() drops the held ESC [ with no key and no expire, so the A after it is a plain letter.
  decoder.feed("\x1b[", out);
  decoder.clear();
  decoder.feed("A", out);
  EXPECT_EQ(out, std::vector<DecodedKey>{k(ordinary_key('A'))});
}

}  // namespace
}  // namespace platform
