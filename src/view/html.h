// orb html: a rendered news file as one standalone HTML page in UTF-8: code
// page 437 glyphs as their Unicode characters, the 16 PC colours exactly, a
// monospace font stack, no script and nothing fetched from elsewhere. Every
// character of the file is escaped; the page is written as it is rendered.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "view/document.h"

namespace view {

// The 16 PC colours as CSS colours, by PC colour number.
extern const char* const kPcColours[16];

// Writes the page of doc, titled title, piece by piece to out.
void write_html(Document& doc, const std::string& title,
                const std::function<void(std::string_view)>& out);

// Text made safe for HTML: & < > " ' as character references.
std::string escape_html(std::string_view utf8);

}  // namespace view
