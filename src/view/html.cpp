// The page: one <pre> of rows, each a run of spans by attribute. Nothing of
// the file reaches the page but escaped characters.
#include "view/html.h"

#include "platform/cp437.h"

namespace view {

// Indexed by PC colour number, the same number pc_attribute packs into an attribute's low four
// bits; backgrounds use only the first eight entries.
const char* const kPcColours[16] = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};

namespace {

// Class fN sets foreground N (0-15), bN background N (0-7), and k blinks by making the text
// transparent for half of each second.
std::string style() {
  std::string css =
      "body{margin:0;padding:16px;background:#000000}"
      "pre{margin:0;font-family:\"DejaVu Sans Mono\",\"Liberation Mono\",\"Noto Mono\","
      "Menlo,Consolas,\"Courier New\",monospace;font-size:16px;line-height:20px;"
      "color:#aaaaaa;background:#000000}"
      "@keyframes blink{50%{color:transparent}}.k{animation:blink 1s step-end infinite}";
  for (int c = 0; c < 16; ++c) css += ".f" + std::to_string(c) + "{color:" + kPcColours[c] + "}";
  for (int c = 0; c < 8; ++c)
    css += ".b" + std::to_string(c) + "{background:" + kPcColours[c] + "}";
  return css;
}

// Only the background bits (0x70) are tested, because the foreground and blink of a blank never
// show.
bool blank_on_black(const platform::Cell& cell) {
  return (cell.ch == ' ' || cell.ch == 0) && (cell.attr & 0x70) == 0;
}

std::string span_open(std::uint8_t attr) {
  std::string open =
      "<span class=\"f" + std::to_string(attr & 15) + " b" + std::to_string((attr >> 4) & 7);
  if (attr & 0x80) open += " k";
  return open + "\">";
}

// Trailing blank-on-black cells are dropped, so an all-blank row becomes a bare newline. Each run
// of one attribute is one span; for example, attr 0x1E opens class "f14 b1".
void write_row(const Row& row, std::string& out) {
  int end = kCols;
  while (end > 0 && blank_on_black(row[end - 1])) --end;
  int c = 0;
  while (c < end) {
    std::uint8_t attr = row[c].attr;
    out += span_open(attr);
    std::string run;
    for (; c < end && row[c].attr == attr; ++c)
      run += row[c].ch == 0 ? std::string(" ") : platform::cp437_glyph(row[c].ch);
    out += escape_html(run) + "</span>";
  }
  out += "\n";
}

}  // namespace

// Each UTF-8 continuation or lead byte is 0x80 or above, so multibyte characters pass through byte
// for byte.
std::string escape_html(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

// The title's bytes are code page 437 like the file, so they become glyphs before escaping. Rows
// build up in chunk and go to out whenever it passes 64 KiB; the last chunk carries the closing
// tags.
void write_html(Document& doc, const std::string& title,
                const std::function<void(std::string_view)>& out) {
  std::string title_text;
  for (char c : title) title_text += platform::cp437_glyph(static_cast<std::uint8_t>(c));
  out("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
      escape_html(title_text) + "</title>\n<style>" + style() + "</style>\n</head>\n<body>\n<pre>");
  std::string chunk;
  doc.each_row([&](const Row& row) {
    write_row(row, chunk);
    if (chunk.size() > 64 * 1024) {
      out(chunk);
      chunk.clear();
    }
  });
  out(chunk + "</pre>\n</body>\n</html>\n");
}

}  // namespace view
