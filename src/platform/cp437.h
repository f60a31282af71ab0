// Code page 437, the PC's character set, against Unicode: every cell's
// character is drawn as its Unicode glyph, and UTF-8 text (a typed key, a
// merged file, a posted entry) becomes code page 437 by one mapping.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The glyph of a code page 437 code: 0 is a blank, 1-31 and 127 are the PC's
// pictures (a smiley for 1, a house for 127), 255 is the no-break space.
char32_t cp437_to_unicode(std::uint8_t code);

// The code page 437 code for a typed character, for the codes 128-255 only
// (ASCII arrives as itself; the pictures 1-31 and 127 are not typed).
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point);

// The code page 437 code of a character of UTF-8 text: ASCII as itself,
// the rest as unicode_to_cp437 gives it.
std::optional<std::uint8_t> text_to_cp437(char32_t code_point);

// One UTF-8 character at the front of bytes. complete: the bytes hold all of
// it (else more are needed); valid: it is well formed (no overlong form, no
// surrogate); length: the bytes it takes, or those up to the first byte that
// cannot belong to it when it is not valid.
struct Utf8Char {
  bool complete = true;
  bool valid = true;
  std::size_t length = 1;
  char32_t code_point = 0;
};
Utf8Char decode_utf8(std::string_view bytes);

// Whether text is whole, well-formed UTF-8.
bool is_utf8(std::string_view text);
// Whether text holds a byte beyond ASCII.
bool beyond_ascii(std::string_view text);

// UTF-8 text as code page 437: a character with no code page 437 form
// becomes "?", and is counted in unmapped.
std::string utf8_to_cp437(std::string_view text, int& unmapped);

// The UTF-8 bytes of a code point.
void append_utf8(std::string& out, char32_t code_point);

// The UTF-8 bytes of the glyph of a code page 437 code.
const std::string& cp437_glyph(std::uint8_t code);

}  // namespace platform
