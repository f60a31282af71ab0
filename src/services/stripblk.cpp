// STRIPBLK: the blanks at both ends of a text removed, by TRIMSTR.
#include "services/stripblk.h"

#include "services/strings.h"

namespace services {

void STRIPBLK(std::string& text) {
  if (text.size() < 2) return;
  int length = 0;
  TRIMSTR(text, 3, length);
  text.resize(static_cast<std::size_t>(length));
}

}  // namespace services
