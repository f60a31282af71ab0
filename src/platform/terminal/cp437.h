// Code page 437, the PC's character set, against Unicode: every cell's
// character is drawn as its Unicode glyph, and a typed UTF-8 character becomes
// its code page 437 code when it has one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The glyph of a code page 437 code: 0 is a blank, 1-31 and 127 are the PC's
// pictures (a smiley for 1, a house for 127), 255 is the no-break space.
char32_t cp437_to_unicode(std::uint8_t code);

// The code page 437 code for a typed character, for the codes 128-255 only
// (ASCII arrives as itself; the pictures 1-31 and 127 are not typed).
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point);

// The UTF-8 bytes of a code point.
void append_utf8(std::string& out, char32_t code_point);

// The UTF-8 bytes of the glyph of a code page 437 code.
const std::string& cp437_glyph(std::uint8_t code);

}  // namespace platform
