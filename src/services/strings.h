// In-place string services. A blank, for trimming, is any character of code 32 or less.
#pragma once

#include <string>

namespace services {

// Letters a-z become A-Z; every other byte stays.
void UPCASE(std::string& text);
// The characters in reverse order.
void REVERSE(std::string& text);
// which: 2 leaves trailing blanks out of the length, 1 removes leading blanks
// (moving the kept text to the front), 3 both. The text's own length is kept;
// the caller keeps its first `length` characters.
void TRIMSTR(std::string& text, int which, int& length);

}  // namespace services
