// The three-line entry header in its three forms and the body lines of both
// news files, byte for byte. Every header line starts with the header mark
// (character 255); the box characters are code page 437 bytes.
#include "news/header.h"

#include <algorithm>

namespace news {
namespace {

using session::kDate;
using session::kLine;
using session::kText;
using session::kTitle;

constexpr char kTopLeft = static_cast<char>(201);      // ╔
constexpr char kTopRight = static_cast<char>(187);     // ╗
constexpr char kBottomLeft = static_cast<char>(200);   // ╚
constexpr char kBottomRight = static_cast<char>(188);  // ╝
constexpr char kDouble = static_cast<char>(205);       // ═
constexpr char kLeftBranch = static_cast<char>(185);   // ╣
constexpr char kRightBranch = static_cast<char>(204);  // ╠

// A body line of the ANSI file shows the typed line padded to the full line width.
constexpr std::size_t kAnsiTextWidth = session::kLineWidth;

std::string month_and_day(const session::State& state, platform::Date date) {
  return state.MonthNames[date.month] + " " + std::to_string(date.day);
}

std::string repeat(char c, std::size_t n) { return std::string(n, c); }

// 71 - W: the fill that brings line 2 to 78 columns.
std::size_t fill_width(std::size_t w) { return w < 71 ? 71 - w : 0; }

// ════╣: four double lines and the left branch that opens the text on line 2.
std::string box_lead() { return repeat(kDouble, 4) + kLeftBranch; }

std::array<std::string, 3> box_form(const std::string& text) {
  std::size_t w = text.size();
  const std::string mark(1, session::kHeaderMark);
  return {mark + "    " + kTopLeft + repeat(kDouble, w) + kTopRight,
          mark + box_lead() + text + kRightBranch + repeat(kDouble, fill_width(w)),
          mark + "    " + kBottomLeft + repeat(kDouble, w) + kBottomRight};
}

// NOUPPER: nothing above 127 but the header mark.
std::array<std::string, 3> dash_form(const std::string& text) {
  const std::string mark(1, session::kHeaderMark);
  return {mark, mark + "----[" + text + "]" + repeat('-', fill_width(text.size())), mark};
}

}  // namespace

std::string header_text(const session::State& state, platform::Date date) {
  if (state.EntryTitle.empty()) return " " + month_and_day(state, date) + " ";
  return " " + month_and_day(state, date) + ":  " + state.EntryTitle + " ";
}

std::string ansi_header_text(const session::State& state, platform::Date date) {
  const auto& seq = state.HeaderSequences;
  if (state.EntryTitle.empty())
    return seq[kDate] + " " + month_and_day(state, date) + " " + seq[kLine];
  // The TITLE colour starts between the two blanks after the colon.
  return seq[kDate] + " " + month_and_day(state, date) + ": " + seq[kTitle] + " " +
         state.EntryTitle + " " + seq[kLine];
}

std::optional<platform::Date> date_of_header(const session::State& state,
                                             std::string_view date_text) {
  std::size_t blank = date_text.find(' ');
  if (blank == date_text.npos) return std::nullopt;
  std::string_view month = date_text.substr(0, blank), day = date_text.substr(blank + 1);
  // The day as the header writes it: one or two digits, no leading zero.
  if (day.empty() || day.size() > 2 || day[0] < '1' || day[0] > '9' ||
      day.find_first_not_of("0123456789") != day.npos)
    return std::nullopt;
  int d = std::stoi(std::string(day));
  for (int m = 1; m <= 12; ++m)
    if (state.MonthNames[m] == month && d <= 31) return platform::Date{0, m, d};
  return std::nullopt;
}

std::array<std::string, 3> plain_header(const session::State& state, platform::Date date) {
  std::string text = header_text(state, date);
  return state.settings.NoUpper ? dash_form(text) : box_form(text);
}

std::array<std::string, 3> ansi_header(const session::State& state, platform::Date date) {
  std::size_t w = header_text(state, date).size();
  std::size_t fill = fill_width(w);
  const std::string start = std::string(1, session::kHeaderMark) + state.HeaderSequences[kLine];
  const std::string reset = kReset;
  return {
      start + "    " + kTopLeft + repeat(kDouble, w) + kTopRight + repeat(' ', fill) + reset,
      start + box_lead() + ansi_header_text(state, date) + kRightBranch + repeat(kDouble, fill) +
          reset,
      start + "    " + kBottomLeft + repeat(kDouble, w) + kBottomRight + repeat(' ', fill) + reset};
}

void set_header_colour(session::State& state, int item, int fg, int bg) {
  std::string_view digits = kColorDigits;
  fg &= 7;
  bg &= 7;
  state.HeaderColors[item] = session::ColourPair{fg, bg};
  // ESC [1;3F;4Bm: F and B are the ANSI digits, the positions of the PC colours in ColorDigits.
  std::string sequence = "\x1b[1;30;40m";
  sequence[5] = static_cast<char>('0' + digits.find(static_cast<char>('0' + fg)));
  sequence[8] = static_cast<char>('0' + digits.find(static_cast<char>('0' + bg)));
  state.HeaderSequences[item] = sequence;
}

void use_config(session::State& state, const board::Config& config) {
  state.settings = config.settings;
  if (!config.colours) return;
  for (int item : {session::kLine, session::kDate, session::kTitle, session::kText}) {
    const session::ColourPair& pair = (*config.colours)[static_cast<std::size_t>(item)];
    set_header_colour(state, item, pair.fg, pair.bg);
  }
}

std::string plain_body_line(const std::string& text) { return "  " + text; }

std::string ansi_body_line(const session::State& state, const std::string& text) {
  std::string shown = text.substr(0, std::min(text.size(), kAnsiTextWidth));
  shown.resize(kAnsiTextWidth, ' ');
  return " " + state.HeaderSequences[kText] + " " + shown + "  " + kReset;
}

}  // namespace news
