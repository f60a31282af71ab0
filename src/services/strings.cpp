// In-place string services: upper-casing, reversing and trimming of blanks,
// where a blank is any character of code 32 or less.
#include "services/strings.h"

#include <algorithm>

namespace services {
namespace {

bool is_blank(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

void UPCASE(std::string& text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
}

void REVERSE(std::string& text) { std::reverse(text.begin(), text.end()); }

void TRIMSTR(std::string& text, int which, int& length) {
  length = static_cast<int>(text.size());
  if (length == 0) return;
  if (which & 2) {
    while (length > 0 && is_blank(text[length - 1])) --length;
    if (length == 0) return;
  }
  if (which & 1) {
    int first = 0;
    while (first < length && is_blank(text[first])) ++first;
    if (first == length) {
      length = 0;
      return;
    }
    std::copy(text.begin() + first, text.begin() + length, text.begin());
    length -= first;
  }
}

}  // namespace services
