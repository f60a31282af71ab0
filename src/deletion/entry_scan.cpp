// The marker scan of the deletion tool: the line ends of each piece are found
// with one search apiece, and each line is searched for the markers once,
// looking at every fifth byte (no marker fits between two of them) until one
// of the markers' own bytes turns up.
#include "deletion/entry_scan.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/stream_copy.h"

namespace deletion {
namespace {

constexpr std::size_t kMarkerLength = 5;
// How much of the end of a long line is held for its colour sequences.
constexpr std::size_t kEndWindow = 64 * 1024;

// The bytes markers are made of, in code page 437: "════╣" (205, 185),
// "====[", "────┤" (196, 180).
constexpr std::array<bool, 256> marker_bytes() {
  std::array<bool, 256> table{};
  for (int c : {0xCD, 0xB9, int{'='}, int{'['}, 0xC4, 0xB4}) table[static_cast<std::size_t>(c)] = true;
  return table;
}
constexpr std::array<bool, 256> kMarkerByte = marker_bytes();

bool marker_at(const char* s) {
  switch (static_cast<unsigned char>(s[4])) {
    case 0xB9: return std::memcmp(s, "\xCD\xCD\xCD\xCD", 4) == 0;
    case '[': return std::memcmp(s, "====", 4) == 0;
    case 0xB4: return std::memcmp(s, "\xC4\xC4\xC4\xC4", 4) == 0;
    default: return false;
  }
}

bool has_marker(const char* s, std::size_t n) {
  // Every marker covers exactly one of the positions 4, 9, 14, ...
  for (std::size_t i = kMarkerLength - 1; i < n; i += kMarkerLength) {
    if (!kMarkerByte[static_cast<unsigned char>(s[i])]) continue;
    std::size_t last = std::min(i, n - kMarkerLength);
    for (std::size_t start = i - (kMarkerLength - 1); start <= last; ++start)
      if (marker_at(s + start)) return true;
  }
  return false;
}

// The colour sequences in bytes, from the first ESC on: each ESC with "[",
// its parameters and its final letter, or with one other character.
std::string colour_sequences(std::string_view bytes) {
  std::string out;
  auto within = [&](std::size_t i, int low, int high) {
    return i < bytes.size() && bytes[i] >= low && bytes[i] <= high;
  };
  for (std::size_t i = bytes.find('\x1b'); i != bytes.npos; i = bytes.find('\x1b', i)) {
    std::size_t start = i++;
    if (within(i, '[', '[')) {
      for (++i; within(i, 0x20, 0x3F);) ++i;
      if (within(i, 0x40, 0x7E)) ++i;
    } else if (within(i, 0x20, 0x7E)) {
      ++i;
    }
    out.append(bytes.substr(start, i - start));
  }
  return out;
}

}  // namespace

bool is_marker_line(std::string_view line) { return has_marker(line.data(), line.size()); }

void EntryScanner::feed(std::string_view bytes) {
  if (!stopped_) {
    std::size_t stop = bytes.find(platform::kEndOfText);
    take_text(bytes.substr(0, stop));
    if (stop != bytes.npos) {
      stopped_ = true;
      scan_.text_end = offset_ + static_cast<std::int64_t>(stop);
    }
  }
  offset_ += static_cast<std::int64_t>(bytes.size());
}

void EntryScanner::take_text(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const void* nl = std::memchr(text.data() + pos, '\n', text.size() - pos);
    std::size_t end = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - text.data())
                         : text.size();
    std::string_view piece = text.substr(pos, end - pos);
    if (!marked_) look_for_marker(piece);
    if (!nl) {
      hold(piece);  // the line goes on in the next piece
      break;
    }
    char before = end > 0 ? text[end - 1] : last_byte_;
    end_line(piece, offset_ + static_cast<std::int64_t>(end), before == '\r');
    pos = end + 1;
  }
  if (!text.empty()) last_byte_ = text.back();
}

void EntryScanner::look_for_marker(std::string_view piece) {
  if (carried_ > 0 && !piece.empty()) {
    // A marker that began in the piece before.
    char window[2 * kMarkerLength];
    std::size_t more = std::min(piece.size(), kMarkerLength - 1);
    std::memcpy(window, carry_, carried_);
    std::memcpy(window + carried_, piece.data(), more);
    if (has_marker(window, carried_ + more)) {
      marked_ = true;
      return;
    }
  }
  if (has_marker(piece.data(), piece.size())) {
    marked_ = true;
    return;
  }
  if (piece.size() >= sizeof carry_) {
    std::memcpy(carry_, piece.data() + piece.size() - sizeof carry_, sizeof carry_);
    carried_ = sizeof carry_;
    return;
  }
  for (char c : piece) {
    if (carried_ == sizeof carry_) std::memmove(carry_, carry_ + 1, --carried_);
    carry_[carried_++] = c;
  }
}

// Keeps a piece of the line in progress: whole up to kWholeMarkerText, after
// that only the last kEndWindow bytes or so.
void EntryScanner::hold(std::string_view piece) {
  if (held_.size() < kWholeMarkerText) {
    std::size_t whole = std::min(piece.size(), kWholeMarkerText - held_.size());
    held_.append(piece.substr(0, whole));
    piece.remove_prefix(whole);
  }
  if (piece.size() >= kEndWindow) {
    end_window_.assign(piece.substr(piece.size() - kEndWindow));
    return;
  }
  end_window_.append(piece);
  if (end_window_.size() > 2 * kEndWindow) end_window_.erase(0, end_window_.size() - kEndWindow);
}

// The held line as an entry keeps it: its beginning and the colour sequences
// near its end, which decide the colours the next row starts in.
std::string EntryScanner::held_text() const { return held_ + colour_sequences(end_window_); }

// The line in progress ends at end (where its LF stands); piece is its part in
// the current bytes.
void EntryScanner::end_line(std::string_view piece, std::int64_t end, bool crlf) {
  if (marked_) {
    std::string text;
    if (held_.empty() && piece.size() <= kWholeMarkerText) {
      text.assign(piece);
    } else {
      hold(piece);
      text = held_text();
    }
    if (crlf && end - line_start_ <= static_cast<std::int64_t>(kWholeMarkerText)) text.pop_back();
    scan_.entries.push_back({std::move(text), line_number_, previous_start_});
  }
  if (!crlf) scan_.crlf_only = false;
  previous_start_ = line_start_;
  line_start_ = end + 1;
  ++line_number_;
  marked_ = false;
  held_.clear();
  end_window_.clear();
  carried_ = 0;
}

NewsScan EntryScanner::finish() {
  scan_.size = offset_;
  if (!stopped_) scan_.text_end = offset_;
  // A last line without a line end.
  if (scan_.text_end > line_start_) {
    scan_.crlf_only = false;
    if (marked_) scan_.entries.push_back({held_text(), line_number_, previous_start_});
  }
  return std::move(scan_);
}

bool copy_and_scan(platform::Files& files, std::string_view news_name, std::string_view work_copy,
                   NewsScan& scan) {
  EntryScanner scanner;
  int result = platform::copy_looking(files, news_name, work_copy,
                                      [&](std::string_view bytes) { scanner.feed(bytes); });
  if (result != 0) return false;
  scan = scanner.finish();
  return true;
}

}  // namespace deletion
