// Comparing names without regard to the case of a-z: DOS file names and key
// names. Other bytes, code page 437 letters included, compare as they are.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

inline char ascii_lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool equal_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

}  // namespace platform
