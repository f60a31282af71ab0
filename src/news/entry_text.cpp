// Reading an entry back: the header's date and title out of its marker line
// in any of its forms, and the text lines with the frame, the leading blanks
// and the colours taken off, streamed from the entry's bytes.
#include "news/entry_text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "session/state.h"

namespace news {
namespace {

constexpr std::size_t kPiece = 64 * 1024;

// The markers after which a header's text stands, and the bytes that fill and
// close line 2 after it: ═ (205), "-", "=", ─ (196); ╠ (204), "]", ├ (195).
constexpr std::array<std::string_view, 4> kMarkers = {"\xCD\xCD\xCD\xCD\xB9", "\xFF----[", "====[",
                                                      "\xC4\xC4\xC4\xC4\xB4"};
bool is_fill(char c) { return c == '\xCD' || c == '-' || c == '=' || c == '\xC4'; }
bool is_close(char c) { return c == '\xCC' || c == ']' || c == '\xC3'; }

// The text after the first marker of a visible line; the whole line when it has none.
std::string_view after_marker(std::string_view line) {
  std::size_t best = line.npos, length = 0;
  for (std::string_view marker : kMarkers) {
    std::size_t at = line.find(marker);
    if (at < best) best = at, length = marker.size();
  }
  return best == line.npos ? line : line.substr(best + length);
}

std::string_view trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string without_sequences(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] != '\x1b') {
      std::size_t next = std::min(line.find('\x1b', i), line.size());
      out.append(line.substr(i, next - i));
      i = next;
      continue;
    }
    ++i;  // ESC: "[", parameters and one final letter, or one other character
    if (i < line.size() && line[i] == '[') {
      for (++i; i < line.size() && line[i] >= 0x20 && line[i] <= 0x3F;) ++i;
      if (i < line.size() && line[i] >= 0x40 && line[i] <= 0x7E) ++i;
    } else if (i < line.size() && line[i] >= 0x20 && line[i] <= 0x7E) {
      ++i;
    }
  }
  return out;
}

HeaderFields read_header(std::string_view marker_line) {
  std::string visible = without_sequences(marker_line);
  std::string_view rest = after_marker(visible);
  while (!rest.empty() && is_fill(rest.back())) rest.remove_suffix(1);
  if (!rest.empty() && is_close(rest.back())) rest.remove_suffix(1);
  // " December 11:  Title ": one blank on each side of the header's text.
  if (rest.size() >= 2 && rest.front() == ' ' && rest.back() == ' ')
    rest = rest.substr(1, rest.size() - 2);
  else
    rest = trimmed(rest);
  HeaderFields fields;
  std::size_t colon = rest.find(':');
  if (colon == rest.npos) {
    fields.date = std::string(rest);
    return fields;
  }
  fields.date = std::string(trimmed(rest.substr(0, colon)));
  std::string_view title = rest.substr(colon + 1);
  for (int blank = 0; blank < 2 && !title.empty() && title.front() == ' '; ++blank)
    title.remove_prefix(1);
  fields.title = std::string(title);
  return fields;
}

std::string body_text(std::string_view line) {
  std::string text = without_sequences(line);
  std::size_t lead = 0;
  while (lead < 2 && lead < text.size() && text[lead] == ' ') ++lead;
  std::size_t last = text.find_last_not_of(' ');
  if (last == text.npos || last < lead) return "";
  return text.substr(lead, last + 1 - lead);
}

// --- RangeLines ---

RangeLines::RangeLines(const platform::Files& files, std::string_view name, ByteRange range)
    : in_(files, name), range_(range), buf_(new char[kPiece]) {}

// Moves what is left to the front and reads on; false when nothing more came.
bool RangeLines::fill() {
  std::memmove(buf_.get(), buf_.get() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  auto want = static_cast<std::size_t>(
      std::min<std::int64_t>(static_cast<std::int64_t>(kPiece - end_), range_.end - range_.begin));
  if (want == 0) return false;
  std::size_t n = in_.read_at(range_.begin, buf_.get() + end_, want);
  range_.begin += static_cast<std::int64_t>(n);
  end_ += n;
  return n > 0;
}

bool RangeLines::next(std::string& line) {
  line.clear();
  bool any = false;
  std::size_t length = 0;  // of the whole line, cut or not
  char last = 0;           // its last byte
  for (;;) {
    std::string_view held(buf_.get() + begin_, end_ - begin_);
    std::size_t lf = held.find('\n');
    std::string_view piece = held.substr(0, lf);
    if (line.size() < platform::kLongestLine)
      line.append(piece.substr(0, platform::kLongestLine - line.size()));
    length += piece.size();
    if (!piece.empty()) last = piece.back();
    any = any || !held.empty();
    if (lf != held.npos) {
      begin_ += lf + 1;
      // The CR of a CR LF, when the line was kept whole.
      if (last == '\r' && length == line.size()) line.pop_back();
      cut_ = length - (last == '\r' ? 1 : 0) > platform::kLongestLine;
      return true;
    }
    begin_ = end_;
    if (!fill()) {
      cut_ = length > platform::kLongestLine;
      return any;
    }
  }
}

// --- EntryBody ---

EntryBody::EntryBody(const platform::Files& files, std::string_view name, const NewsScan& scan,
                     int n)
    : lines_(files, name,
             {scan.entries[static_cast<std::size_t>(n - 1)].marker_offset,
              entry_extent(scan, n).end}) {}

// The next line after the header as body_text() gives it.
bool EntryBody::next_shown(std::string& text) {
  std::string raw;
  if (!started_) {
    started_ = true;
    if (!lines_.next(raw) || !lines_.next(raw)) return false;  // the marker line, then one more
    // Header line 3, unless the entry has none.
    if (raw.empty() || raw[0] != session::kHeaderMark) {
      text = body_text(raw);
      return true;
    }
  }
  if (!lines_.next(raw)) return false;
  text = body_text(raw);
  return true;
}

bool EntryBody::next(std::string& line) {
  if (empty_waiting_ > 0) {
    --empty_waiting_;
    line.clear();
    return true;
  }
  if (has_after_) {
    has_after_ = false;
    line = std::move(after_empty_);
    return true;
  }
  long empties = 0;
  std::string text;
  while (next_shown(text)) {
    if (text.empty()) {
      ++empties;
      continue;
    }
    if (empties == 0) {
      line = std::move(text);
      return true;
    }
    empty_waiting_ = empties - 1;
    after_empty_ = std::move(text);
    has_after_ = true;
    line.clear();
    return true;
  }
  return false;
}

}  // namespace news
