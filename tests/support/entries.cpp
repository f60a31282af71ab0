/*
 * Builds expected news-file bytes for tests: dates in the entries' "Month day" form, old entries
 * padded to a size, and the three header lines of plain and ANSI entries. Every header line starts
 * with kMark and ends with kCrLf. The width of the header text sets the border lengths.
 */
#include "support/entries.h"

#include <ctime>

#include "support/board.h"

namespace testing_support {
namespace {

std::string rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

}  // namespace

std::string entry_date(int month, int day) {
  static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
  // month runs 1-12; e.g. entry_date(3, 7) gives "March 7", with no leading zero.
  return std::string(kMonths[month - 1]) + " " + std::to_string(day);
}

std::string today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_mon counts months from 0, hence the + 1.
  return entry_date(local.tm_mon + 1, local.tm_mday);
}

std::string old_entries(std::size_t bytes, bool ansi) {
  std::string text = ansi ? "\x1b[2J\r\n" : "Old preamble\r\n";
  // Whole entries are added until the text reaches bytes, so the result is at least that long and
  // usually longer; with bytes 0 only the preamble is left.
  for (int k = 1; text.size() < bytes; ++k) {
    text += kMark + "header of old entry " + std::to_string(k) + "\r\n";
    for (int i = 0; i < 6; ++i)
      text += (ansi ? "\x1b[1;36;40m" : "  ") + std::string("old text line ") + std::to_string(i) +
              " of entry " + std::to_string(k) + "\r\n";
  }
  if (ansi) text += kResetSeq + "\r\n";
  return text;
}

// Drops the preamble, keeping everything from the first kMark.
std::string from_first_entry(const std::string& old) { return old.substr(old.find(kMark)); }

std::string plain_entry(const std::string& date, const std::string& title,
                        const std::vector<std::string>& lines) {
  // Without a title the text is just the date between blanks; e.g. " March 7 " is 9 wide, so the
  // top border has 9 fill characters.
  std::string text = " " + date + (title.empty() ? " " : ":  " + title + " ");
  int w = static_cast<int>(text.size());
  std::string out = kMark + "    \xC9" + rep("\xCD", w) + "\xBB" + kCrLf;
  // The middle line is 4 + 1 + w + 1 + (71 - w) = 77 characters after kMark, whatever the header's
  // width.
  out += kMark + "\xCD\xCD\xCD\xCD\xB9" + text + "\xCC" + rep("\xCD", 71 - w) + kCrLf;
  out += kMark + "    \xC8" + rep("\xCD", w) + "\xBC" + kCrLf;
  for (const auto& line : lines) out += "  " + line + kCrLf;
  return out;
}

std::string ansi_entry(const std::string& date, const std::string& title,
                       const std::vector<std::string>& lines) {
  std::string visible = " " + date + (title.empty() ? " " : ":  " + title + " ");
  // w counts only the visible text, since the colour sequences take up no columns.
  int w = static_cast<int>(visible.size());
  std::string coloured = kDateSeq + " " + date +
                         (title.empty() ? " " : ": " + kTitleSeq + " " + title + " ") + kLineSeq;
  // The top and bottom lines are padded with 71 - w blanks, making them as wide as the middle
  // line.
  std::string out = kMark + kLineSeq + "    \xC9" + rep("\xCD", w) + "\xBB" +
                    std::string(71 - w, ' ') + kResetSeq + kCrLf;
  out += kMark + kLineSeq + "\xCD\xCD\xCD\xCD\xB9" + coloured + "\xCC" + rep("\xCD", 71 - w) +
         kResetSeq + kCrLf;
  out += kMark + kLineSeq + "    \xC8" + rep("\xCD", w) + "\xBC" + std::string(71 - w, ' ') +
         kResetSeq + kCrLf;
  out += kDateSeq;
  for (const auto& line : lines)
    out += " " + kTextSeq + " " + pad(line, 74) + "  " + kResetSeq + kCrLf;
  return out;
}

}  // namespace testing_support
