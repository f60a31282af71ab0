// NUMFORM: a number written into the "#" digit positions of a picture template.
#include "services/numform.h"

#include <algorithm>
#include <cmath>

namespace services {
namespace {

// The formatting goes through a scratch area of 128 characters.
constexpr std::size_t kScratch = 127;

}  // namespace

// The number is rounded to a whole number and right-aligned in the "#"
// positions, blanks before its first digit; other template characters stand as
// they are. A number too wide for the template comes out whole after a "%", as
// the usual picture rules show an overflow ("%100" for "##").
void NUMFORM(std::string_view tmpl, double number, std::string& result) {
  std::string digits =
      std::isfinite(number) ? std::to_string(std::llround(std::clamp(number, -9e18, 9e18))) : "0";
  std::size_t positions = 0;
  for (char c : tmpl) positions += c == '#';
  if (digits.size() > positions) {
    result = "%" + digits;
  } else {
    result.assign(tmpl);
    std::size_t next = digits.size();
    for (std::size_t i = result.size(); i-- > 0;) {
      if (result[i] != '#') continue;
      result[i] = next > 0 ? digits[--next] : ' ';
    }
  }
  if (result.size() > kScratch) result.resize(kScratch);
}

}  // namespace services
