// Blank stripping at both ends of a text.
#pragma once

#include <string>

namespace services {

// Removes blanks at both ends; a text shorter than 2 characters stays as it is.
void STRIPBLK(std::string& text);

}  // namespace services
