// The character sets orb draws its code page 437 cells in: UTF-8, the raw
// code page 437 bytes of a PC-style terminal, or 7-bit ASCII with line drawing
// from the DEC special graphics set. Chosen by the terminal's name and locale,
// or by ORB_CHARSET.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class Charset {
  utf8,   // every glyph as its Unicode character
  cp437,  // the PC's own bytes (SyncTERM, PuTTY or a console with a code page 437 font)
  ascii,  // 7-bit: line drawing from DEC special graphics, readable stand-ins for the rest
};

// One cell's character as the terminal is sent it.
struct Glyph {
  std::string_view bytes;
  bool dec_graphics = false;  // from the DEC special graphics set (G0 designated ESC ( 0)
};

// c1_controls: the terminal takes the bytes 0x80-0x9F as C1 controls, so code
// page 437's characters there are sent as their stand-ins.
Glyph glyph_for(Charset charset, bool c1_controls, std::uint8_t code);

// The charset ORB_CHARSET names ("utf8", "cp437", "ascii"), else the one the
// terminal needs: code page 437 for SyncTERM and ANSI-BBS terminals, ASCII
// under a locale that is not UTF-8, UTF-8 otherwise. Null pointers are unset.
Charset choose_charset(const char* override_name, const char* term, const char* locale);

// The locale in force for characters: the first set of LC_ALL, LC_CTYPE, LANG.
const char* character_locale(const char* lc_all, const char* lc_ctype, const char* lang);

// True for TERM names of SyncTERM and other ANSI-BBS terminals.
bool is_ansi_bbs(const char* term);

}  // namespace platform
