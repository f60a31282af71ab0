// The glyph tables of the three output character sets. Nothing here is ever a
// control character: the pictures 1-31 and 127 and, where the terminal has C1
// controls, the characters 0x80-0x9F go out as stand-ins.
#include "platform/terminal/charsets.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/cp437.h"

namespace platform {
namespace {

// The 7-bit stand-in of every code page 437 code. Where kDecGraphics has a
// 'D' the stand-in is a character of the DEC special graphics set: j k l m
// corners, n crossing, q horizontal, t u v w tees, x vertical (double lines
// drawn single), a shade, ` diamond, f degree, g plus-minus, y z less/greater
// or equal, { pi, } pound, ~ centred dot.
constexpr std::string_view kAscii =
    " oov`**~#o#mfdd*><|!PS_|^v><L-^v"   // 0-31
    " !\"#$%&'()*+,-./0123456789:;<=>?"  // 32-63
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"  // 64-95
    "`abcdefghijklmnopqrstuvwxyz{|}~^"   // 96-127
    "CueaaaaceeeiiiAAEaAooouuyOUc}YPf"   // 128-159
    "aiounNao?--%%!<>aaaxuuukkuxkjjjk"   // 160-191
    "mvwtqnttmlvwtqnvvwwmmllnnjla_||-"   // 192-223
    "aBG{SsutFOOd8fen=gzy()/~f~~vn2# ";  // 224-255
constexpr std::string_view kDecGraphics =
    "....D..D........................................................"   // 0-63
    "................................................................"   // 64-127
    "............................D...................DDDDDDDDDDDDDDDD"   // 128-191
    "DDDDDDDDDDDDDDDDDDDDDDDDDDDD.......D.............DDD....DDD.....";  // 192-255
static_assert(kAscii.size() == 256 && kDecGraphics.size() == 256);

bool dec(std::uint8_t code) { return kDecGraphics[code] == 'D'; }

// A stand-in in code page 437 itself, for the few whose 7-bit stand-in is a
// DEC graphic: diamond, centred dot, pound.
char cp437_stand_in(std::uint8_t code) {
  char c = kAscii[code];
  if (!dec(code)) return c;
  return c == '`' ? '*' : c == '~' ? '\xf9' : 'L';
}

struct Table {
  std::array<std::string, 256> bytes;
  std::array<bool, 256> dec_graphics{};
};

Table make_table(Charset charset, bool c1_controls) {
  Table table;
  for (int i = 0; i < 256; ++i) {
    auto code = static_cast<std::uint8_t>(i);
    bool picture = code < 32 || code == 127;
    if (charset == Charset::utf8) {
      table.bytes[i] = cp437_glyph(code);
    } else if (charset == Charset::ascii) {
      table.bytes[i] = std::string(1, kAscii[code]);
      table.dec_graphics[i] = dec(code);
    } else if (code == 0 || code == 255 || picture ||
               (c1_controls && code >= 0x80 && code < 0xA0)) {
      table.bytes[i] = std::string(1, cp437_stand_in(code));
    } else {
      table.bytes[i] = std::string(1, static_cast<char>(code));
    }
  }
  return table;
}

bool contains_nocase(std::string_view text, std::string_view part) {
  auto it = std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
  return it != text.end();
}

}  // namespace

Glyph glyph_for(Charset charset, bool c1_controls, std::uint8_t code) {
  static const std::array<Table, 4> tables = {
      make_table(Charset::utf8, true), make_table(Charset::cp437, false),
      make_table(Charset::cp437, true), make_table(Charset::ascii, true)};
  const Table& table = charset == Charset::utf8    ? tables[0]
                       : charset == Charset::ascii ? tables[3]
                       : c1_controls               ? tables[2]
                                                   : tables[1];
  return Glyph{table.bytes[code], table.dec_graphics[code]};
}

bool is_ansi_bbs(const char* term) {
  if (term == nullptr) return false;
  std::string_view name = term;
  return name.starts_with("syncterm") || name.starts_with("ansi-bbs");
}

const char* character_locale(const char* lc_all, const char* lc_ctype, const char* lang) {
  for (const char* value : {lc_all, lc_ctype, lang})
    if (value != nullptr && *value != '\0') return value;
  return nullptr;
}

Charset choose_charset(const char* override_name, const char* term, const char* locale) {
  if (override_name != nullptr) {
    std::string_view name = override_name;
    if (contains_nocase(name, "utf")) return Charset::utf8;
    if (contains_nocase(name, "437")) return Charset::cp437;
    if (contains_nocase(name, "ascii")) return Charset::ascii;
  }
  if (is_ansi_bbs(term)) return Charset::cp437;
  if (locale != nullptr && !contains_nocase(locale, "utf-8") && !contains_nocase(locale, "utf8"))
    return Charset::ascii;
  return Charset::utf8;
}

}  // namespace platform
