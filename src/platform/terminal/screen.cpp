// Text read-back of the cell screen.
#include "platform/terminal/screen.h"

namespace platform {

std::string Screen::row_text(int row) const {
  std::string text(kCols, ' ');
  for (int col = 1; col <= kCols; ++col) text[col - 1] = static_cast<char>(at(row, col).ch);
  return text;
}

}  // namespace platform
