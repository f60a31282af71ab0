#include "platform/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <clocale>
#include <cwchar>
#include <string>

namespace platform {
namespace {

// The system's own converter, for the printable codes 32-126 and 128-255.
std::string iconv_glyph(std::uint8_t code) {
  iconv_t cd = iconv_open("UTF-8", "CP437");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "";
  char in_byte = static_cast<char>(code);
  char out[8] = {};
  char* in_ptr = &in_byte;
  char* out_ptr = out;
  std::size_t in_left = 1, out_left = sizeof out;
  std::size_t done = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1)) return "";
  return std::string(out, sizeof out - out_left);
}

TEST(Cp437, AgreesWithTheSystemsIconv) {
  if (iconv_glyph('A').empty()) GTEST_SKIP() << "iconv has no CP437";
  for (int code = 32; code < 256; ++code) {
    if (code == 127) continue;  // a control code to iconv, the house picture to the PC
    EXPECT_EQ(cp437_glyph(static_cast<std::uint8_t>(code)),
              iconv_glyph(static_cast<std::uint8_t>(code)))
        << "code " << code;
  }
}

TEST(Cp437, ControlCodesAreThePcsPictures) {
  EXPECT_EQ(cp437_to_unicode(0), U' ');
  EXPECT_EQ(cp437_to_unicode(1), U'\u263A');    // smiley
  EXPECT_EQ(cp437_to_unicode(3), U'\u2665');    // heart
  EXPECT_EQ(cp437_to_unicode(13), U'\u266A');   // note
  EXPECT_EQ(cp437_to_unicode(27), U'\u2190');   // arrow left
  EXPECT_EQ(cp437_to_unicode(31), U'\u25BC');   // triangle down
  EXPECT_EQ(cp437_to_unicode(127), U'\u2302');  // house
  EXPECT_EQ(cp437_to_unicode(255), U'\u00A0');  // no-break space
  // No glyph is ever a control character for the terminal (C0, DEL or C1).
  for (int code = 0; code < 256; ++code) {
    char32_t cp = cp437_to_unicode(static_cast<std::uint8_t>(code));
    EXPECT_FALSE(cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) << "code " << code;
  }
}

// A glyph two columns wide would push the rest of its row out of place.
TEST(Cp437, EveryGlyphIsOneColumnWide) {
  std::string saved = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int code = 0; code < 256; ++code)
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(cp437_to_unicode(static_cast<std::uint8_t>(code)))), 1)
        << "code " << code;
  std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(Cp437, TypedCharactersFindTheirCodes) {
  EXPECT_EQ(unicode_to_cp437(U'é'), 130);
  EXPECT_EQ(unicode_to_cp437(U'ñ'), 164);
  EXPECT_EQ(unicode_to_cp437(U'\u2554'), 201);  // double box corner
  EXPECT_EQ(unicode_to_cp437(U'\u00A0'), 255);
  EXPECT_FALSE(unicode_to_cp437(U'€'));
  EXPECT_FALSE(unicode_to_cp437(U'\u263A')) << "pictures are not typed";
  EXPECT_FALSE(unicode_to_cp437(U'A')) << "ASCII arrives as itself";
  for (int code = 128; code < 256; ++code)
    EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<std::uint8_t>(code))), code);
}

TEST(Cp437, Utf8Encoding) {
  std::string out;
  for (char32_t cp : {U'A', U'\u00E9', U'\u2554', U'\U0001F600'}) append_utf8(out, cp);
  EXPECT_EQ(out, "A\xc3\xa9\xe2\x95\x94\xf0\x9f\x98\x80");
}

}  // namespace
}  // namespace platform
