// Words cross between code page 437 and the dictionary through Unicode: each
// character becomes its code point, and the code point its bytes in the other
// encoding. The dictionary names its encoding in its .aff file (SET).
#include "spell/encoding.h"

#include <cstdint>
#include <vector>

#include "platform/cp437.h"

namespace spell {
namespace {

enum class Kind { utf8, latin1, latin9, ascii };

// ISO8859-15 differs from ISO8859-1 in eight places.
struct Latin9Difference {
  std::uint8_t byte;
  char32_t code_point;
};
constexpr Latin9Difference kLatin9[] = {{0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161},
                                        {0xB4, 0x017D}, {0xB8, 0x017E}, {0xBC, 0x0152},
                                        {0xBD, 0x0153}, {0xBE, 0x0178}};

Kind kind_of(const std::string& encoding) {
  std::string name;
  for (char c : encoding)
    if (c != '-' && c != '_') name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  if (name == "UTF8") return Kind::utf8;
  if (name == "ISO88591") return Kind::latin1;
  if (name == "ISO885915") return Kind::latin9;
  return Kind::ascii;
}

// The code points of a word in the dictionary's encoding; none for a broken one.
std::optional<std::vector<char32_t>> decode(std::string_view word, Kind kind) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < word.size();) {
    auto byte = static_cast<std::uint8_t>(word[i]);
    if (kind != Kind::utf8 || byte < 0x80) {
      char32_t cp = byte;
      if (kind == Kind::latin9)
        for (const auto& d : kLatin9)
          if (d.byte == byte) cp = d.code_point;
      if (kind == Kind::ascii && byte >= 0x80) return std::nullopt;
      out.push_back(cp);
      ++i;
      continue;
    }
    // UTF-8: a lead byte 110xxxxx, 1110xxxx or 11110xxx, then 10xxxxxx bytes.
    int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= word.size()) return std::nullopt;
    char32_t cp = byte & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<std::uint8_t>(word[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (next & 0x3F);
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// The bytes of one code point in the dictionary's encoding.
bool encode(char32_t cp, Kind kind, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
    return true;
  }
  switch (kind) {
    case Kind::utf8:
      platform::append_utf8(out, cp);
      return true;
    case Kind::latin9:
      for (const auto& d : kLatin9) {
        if (d.code_point == cp) {
          out += static_cast<char>(d.byte);
          return true;
        }
        if (d.byte == cp) return false;  // that byte holds another character here
      }
      [[fallthrough]];
    case Kind::latin1:
      if (cp > 0xFF) return false;
      out += static_cast<char>(cp);
      return true;
    case Kind::ascii:
      break;
  }
  return false;
}

}  // namespace

std::optional<std::string> to_dictionary(std::string_view cp437, const std::string& encoding) {
  Kind kind = kind_of(encoding);
  std::string out;
  for (char c : cp437) {
    auto code = static_cast<std::uint8_t>(c);
    char32_t cp = code < 0x80 ? code : platform::cp437_to_unicode(code);
    if (!encode(cp, kind, out)) return std::nullopt;
  }
  return out;
}

std::optional<std::string> from_dictionary(std::string_view word, const std::string& encoding) {
  auto code_points = decode(word, kind_of(encoding));
  if (!code_points) return std::nullopt;
  std::string out;
  for (char32_t cp : *code_points) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      continue;
    }
    auto code = platform::unicode_to_cp437(cp);
    if (!code) return std::nullopt;
    out += static_cast<char>(*code);
  }
  return out;
}

}  // namespace spell
