// The code page 437 table: Unicode's mapping of the PC character set, with the
// IBM video pictures for the control codes 1-31 and 127.
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform {
namespace {

// Code 0 shows as a blank; 255 is the no-break space.
constexpr std::array<char32_t, 256> kUnicode = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0-7
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8-15
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16-23
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24-31
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 32-39
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 40-47
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 48-55
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 56-63
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 64-71
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 72-79
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 80-87
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 88-95
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 96-103
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 104-111
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 112-119
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 120-127
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128-135
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136-143
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144-151
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152-159
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160-167
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168-175
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176-183
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184-191
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192-199
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200-207
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208-215
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216-223
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224-231
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232-239
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240-247
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248-255
};

// Code points 128 and up with their codes, sorted for the reverse look-up.
std::array<std::pair<char32_t, std::uint8_t>, 128> make_reverse() {
  // Holds only codes 128-255, since codes below 128 reach text_to_cp437 as themselves; so the
  // smiley U+263A, found only at code 1, has no reverse entry.
  std::array<std::pair<char32_t, std::uint8_t>, 128> reverse{};
  for (int code = 128; code < 256; ++code)
    reverse[code - 128] = {kUnicode[code], static_cast<std::uint8_t>(code)};
  // Pairs sort by code point first, then by code, which is the order the lower_bound in
  // unicode_to_cp437 needs.
  std::sort(reverse.begin(), reverse.end());
  return reverse;
}

// Every code's glyph is encoded once here; code 0 becomes a single blank, because the table maps
// it to U+0020.
std::array<std::string, 256> make_glyphs() {
  std::array<std::string, 256> glyphs;
  for (int code = 0; code < 256; ++code) append_utf8(glyphs[code], kUnicode[code]);
  return glyphs;
}

}  // namespace

// A uint8_t can only index 0-255, so every code has a table entry and no range check is needed.
char32_t cp437_to_unicode(std::uint8_t code) { return kUnicode[code]; }

std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point) {
  // Built on the first call only, as a function-local static.
  static const auto reverse = make_reverse();
  // Searching with code 0, the smallest code, lands on the first pair with that code point: U+00E9
  // finds {0xE9, 130}.
  auto it = std::lower_bound(reverse.begin(), reverse.end(),
                             std::pair<char32_t, std::uint8_t>{code_point, 0});
  if (it == reverse.end() || it->first != code_point) return std::nullopt;
  return it->second;
}

std::optional<std::uint8_t> text_to_cp437(char32_t code_point) {
  // ASCII code points, control codes included, map to the same code, so U+0001 gives 1 rather than
  // the smiley's picture.
  if (code_point < 0x80) return static_cast<std::uint8_t>(code_point);
  return unicode_to_cp437(code_point);
}

// bytes must not be empty: the lead byte is read without a size check.
Utf8Char decode_utf8(std::string_view s) {
  auto lead = static_cast<unsigned char>(s[0]);
  if (lead < 0x80) return {true, true, 1, lead};
  // Leads C0 and C1 could only start an overlong form of ASCII.
  std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
  // Continuation bytes 80-BF, leads C0-C1 and leads F5-FF all end up here: one invalid byte,
  // skipped alone.
  if (length == 0) return {true, false, 1, 0};
  // Keeps the lead's payload bits: the mask is 0x1F for 2 bytes, 0x0F for 3 and 0x07 for 4, so
  // lead C3 gives 0x03.
  char32_t cp = lead & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    // The bytes end mid-character: length counts the bytes present, and the caller can wait for
    // more.
    if (i == s.size()) return {false, true, i, 0};
    auto byte = static_cast<unsigned char>(s[i]);
    // A byte that is not 10xxxxxx ends the character before it, so that byte is decoded next as a
    // lead of its own.
    if ((byte & 0xC0) != 0x80) return {true, false, i, 0};
    // For C3 A9: (0x03 << 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (byte & 0x3F);
  }
  // Two-byte overlongs are already excluded by the lead range; a three-byte form below U+0800,
  // such as E0 80 80, fails here.
  bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  // A surrogate, or a code point past U+10FFFF from an F4 lead, is invalid yet keeps its full
  // length, so the whole sequence is skipped at once.
  bool valid = !overlong && !(cp >= 0xD800 && cp <= 0xDFFF) && cp <= 0x10FFFF;
  return {true, valid, length, cp};
}

// Empty text counts as UTF-8; an incomplete character at the end makes it fail.
bool is_utf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    Utf8Char c = decode_utf8(text.substr(at));
    if (!c.complete || !c.valid) return false;
    at += c.length;
  }
  return true;
}

// False for empty text.
bool beyond_ascii(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// unmapped is added to, never reset. Each invalid or unmappable character becomes one "?": C3 A9
// becomes code 130, and a lone trailing C3 becomes "?".
std::string utf8_to_cp437(std::string_view text, int& unmapped) {
  std::string out;
  // Every character takes at least one input byte and gives exactly one output byte, so the output
  // is never longer than the input.
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    Utf8Char c = decode_utf8(text.substr(at));
    auto code = c.complete && c.valid ? text_to_cp437(c.code_point) : std::nullopt;
    if (!code) ++unmapped;
    out += code ? static_cast<char>(*code) : '?';
    at += c.length;
  }
  return out;
}

// The form is chosen by range alone, with no validity check: U+263A becomes E2 98 BA.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The reference points into a static array that is built on the first call.
const std::string& cp437_glyph(std::uint8_t code) {
  static const auto glyphs = make_glyphs();
  return glyphs[code];
}

}  // namespace platform
