// The marker scan of a news file: the bytes are looked at sixteen at a time
// for the two things that matter, a line end and the last byte of a marker
// ("╣", "[" or "┤"); only there does the scan stop, to end a line or to see
// whether the bytes before make a marker.
#include "news/entries.h"

#include <algorithm>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/files/stream_copy.h"
#include "session/state.h"

namespace news {
namespace {

constexpr std::size_t kBlock = 16;
// How much of the end of a long line is held for its colour sequences.
constexpr std::size_t kEndWindow = 64 * 1024;

// Code page 437: the markers "════╣" (205, 185), "====[" and "────┤" (196,
// 180) are four of one byte and a last byte of their own. The dash form
// "----[" counts only right after the header mark at the start of a line.
bool is_last_byte(char c) { return c == '\xB9' || c == '[' || c == '\xB4'; }
char repeated_byte(char last) { return last == '\xB9' ? '\xCD' : last == '[' ? '=' : '\xC4'; }

// Of 16 bytes, bit i set where byte i is a line feed, and where it is a
// marker's last byte.
struct BlockBits {
  unsigned lf, last;
};

// Of 16 bytes, bit i set where byte i is a line feed, and where it is a CR.
struct LineEndBits {
  unsigned lf, cr;
};

#if defined(__SSE2__)
BlockBits block_bits(const char* p) {
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  auto is = [&](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
  __m128i last = _mm_or_si128(_mm_or_si128(is('\xB9'), is('[')), is('\xB4'));
  return {static_cast<unsigned>(_mm_movemask_epi8(is('\n'))),
          static_cast<unsigned>(_mm_movemask_epi8(last))};
}
LineEndBits line_end_bits(const char* p) {
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return {static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')))),
          static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))))};
}
#else
LineEndBits line_end_bits(const char* p) {
  LineEndBits bits{0, 0};
  for (unsigned i = 0; i < kBlock; ++i) {
    if (p[i] == '\n') bits.lf |= 1u << i;
    if (p[i] == '\r') bits.cr |= 1u << i;
  }
  return bits;
}

BlockBits block_bits(const char* p) {
  BlockBits bits{0, 0};
  for (unsigned i = 0; i < kBlock; ++i) {
    if (p[i] == '\n') bits.lf |= 1u << i;
    if (is_last_byte(p[i])) bits.last |= 1u << i;
  }
  return bits;
}
#endif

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

bool is_marker_line(std::string_view line) {
  EntryScanner scanner;
  scanner.feed(line);
  return !scanner.finish().entries.empty();
}

void EntryScanner::feed(std::string_view bytes) {
  if (!stopped_) {
    std::size_t stop = bytes.find(platform::kEndOfText);
    if (skimming_)
      skim(bytes.substr(0, stop));
    else
      take_text(bytes.substr(0, stop));
    if (!skimming_ && found_ > enough_) {
      // The line in progress is no longer one an entry is looked for in.
      skimming_ = true;
      marked_ = false;
      held_.clear();
      end_window_.clear();
    }
    if (stop != bytes.npos) {
      stopped_ = true;
      scan_.text_end = offset_ + static_cast<std::int64_t>(stop);
    }
  }
  offset_ += static_cast<std::int64_t>(bytes.size());
}

void EntryScanner::take_text(std::string_view text) {
  const char* s = text.data();
  std::size_t i = 0;
  for (; i + kBlock <= text.size(); i += kBlock) {
    BlockBits bits = block_bits(s + i);
    for (unsigned todo = bits.lf | bits.last; todo != 0; todo &= todo - 1) {
      auto at = static_cast<unsigned>(__builtin_ctz(todo));
      if (bits.lf >> at & 1)
        plain_line_end_at(text, i + at);
      else if (!marked_)
        marked_ = marker_ends_at(text, i + at);
    }
  }
  for (; i < text.size(); ++i) {
    if (s[i] == '\n')
      plain_line_end_at(text, i);
    else if (!marked_ && is_last_byte(s[i]))
      marked_ = marker_ends_at(text, i);
  }
  // The line in progress goes on in the next bytes.
  std::int64_t from = std::max<std::int64_t>(line_start_ - offset_, 0);
  if (from < static_cast<std::int64_t>(text.size()))
    hold(text.substr(static_cast<std::size_t>(from)));
  for (char c : text.substr(text.size() - std::min(text.size(), sizeof recent_))) {
    std::memmove(recent_, recent_ + 1, sizeof recent_ - 1);
    recent_[sizeof recent_ - 1] = c;
  }
}

// Past the entries looked for: only whether every line ends in CR LF, and
// where the last line starts, sixteen bytes at a time.
void EntryScanner::skim(std::string_view text) {
  const char* s = text.data();
  unsigned cr_before = recent_[sizeof recent_ - 1] == '\r' ? 1u : 0u;
  std::size_t i = 0;
  auto last_line_starts = [&](std::size_t lf_at) {
    line_start_ = offset_ + static_cast<std::int64_t>(lf_at) + 1;
  };
  for (; i + kBlock <= text.size(); i += kBlock) {
    LineEndBits bits = line_end_bits(s + i);
    if (bits.lf == 0) {
      cr_before = bits.cr >> (kBlock - 1);
      continue;
    }
    if ((bits.lf & ~((bits.cr << 1) | cr_before)) != 0) scan_.crlf_only = false;
    last_line_starts(i + 31 - static_cast<std::size_t>(__builtin_clz(bits.lf)));
    cr_before = bits.cr >> (kBlock - 1);
  }
  for (; i < text.size(); ++i) {
    if (s[i] != '\n') continue;
    if ((i > 0 ? s[i - 1] == '\r' : cr_before != 0) == false) scan_.crlf_only = false;
    last_line_starts(i);
  }
  for (char c : text.substr(text.size() - std::min(text.size(), sizeof recent_))) {
    std::memmove(recent_, recent_ + 1, sizeof recent_ - 1);
    recent_[sizeof recent_ - 1] = c;
  }
}

// The byte back bytes before position at of text, from the bytes before it
// where it reaches back past its start.
char EntryScanner::byte_before(std::string_view text, std::size_t at, std::size_t back) const {
  return at >= back ? text[at - back] : recent_[sizeof recent_ - (back - at)];
}

// Whether the last byte of a marker at position at has the marker's four
// bytes before it: anywhere in a line, or for the dash form as the line's
// start after the header mark.
bool EntryScanner::marker_ends_at(std::string_view text, std::size_t at) const {
  char repeated = repeated_byte(text[at]);
  if (repeated == '=' && byte_before(text, at, 1) == '-') return dash_form_ends_at(text, at);
  for (std::size_t back = 1; back <= 4; ++back)
    if (byte_before(text, at, back) != repeated) return false;
  return true;
}

bool EntryScanner::dash_form_ends_at(std::string_view text, std::size_t at) const {
  if (offset_ + static_cast<std::int64_t>(at) - 5 != line_start_) return false;
  for (std::size_t back = 1; back <= 4; ++back)
    if (byte_before(text, at, back) != '-') return false;
  return byte_before(text, at, 5) == session::kHeaderMark;
}

// Most lines hold no marker and lie within one piece: their end only moves
// the counts on.
inline void EntryScanner::plain_line_end_at(std::string_view text, std::size_t at) {
  if (marked_ || !held_.empty()) return line_end_at(text, at);
  if (byte_before(text, at, 1) != '\r') scan_.crlf_only = false;
  previous_start_ = line_start_;
  line_start_ = offset_ + static_cast<std::int64_t>(at) + 1;
  ++line_number_;
}

void EntryScanner::line_end_at(std::string_view text, std::size_t at) {
  auto from = static_cast<std::size_t>(std::max<std::int64_t>(line_start_ - offset_, 0));
  end_line(text.substr(from, at - from), offset_ + static_cast<std::int64_t>(at),
           byte_before(text, at, 1) == '\r');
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
    found({std::move(text), line_number_, previous_start_, line_start_});
  }
  if (!crlf) scan_.crlf_only = false;
  previous_start_ = line_start_;
  line_start_ = end + 1;
  ++line_number_;
  marked_ = false;
  held_.clear();
  end_window_.clear();
}

void EntryScanner::found(Entry&& entry) {
  ++found_;
  if (take_)
    take_(std::move(entry));
  else
    scan_.entries.push_back(std::move(entry));
}

NewsScan EntryScanner::finish() {
  scan_.size = offset_;
  if (!stopped_) scan_.text_end = offset_;
  // A last line without a line end.
  if (scan_.text_end > line_start_) {
    scan_.crlf_only = false;
    if (marked_) found({held_text(), line_number_, previous_start_, line_start_});
  }
  return std::move(scan_);
}

NewsScan scan_news_file(const platform::Files& files, std::string_view name, std::size_t enough,
                        std::function<void(Entry&&)> take) {
  platform::ByteReader in(files, name);
  std::vector<char> chunk(platform::kMiB);
  EntryScanner scanner(enough, std::move(take));
  for (std::int64_t offset = 0;;) {
    std::size_t n = in.read_at(offset, chunk.data(), chunk.size());
    if (n == 0) break;
    scanner.feed(std::string_view(chunk.data(), n));
    offset += static_cast<std::int64_t>(n);
  }
  return scanner.finish();
}

ByteRange entry_extent(const NewsScan& scan, int n) {
  auto index = static_cast<std::size_t>(n - 1);
  ByteRange range{scan.entries[index].header_offset, scan.text_end};
  if (index + 1 < scan.entries.size()) range.end = scan.entries[index + 1].header_offset;
  return range;
}

FoundEntry find_entry(const platform::Files& files, std::string_view name, long n) {
  FoundEntry found;
  std::optional<std::int64_t> next_header;  // where entry n + 1 begins
  NewsScan scan = scan_news_file(files, name, static_cast<std::size_t>(n), [&](Entry&& entry) {
    ++found.count;
    if (found.count == n) found.entry = std::move(entry);
    if (found.count == n + 1) next_header = entry.header_offset;
  });
  found.extent = {found.entry.header_offset, next_header.value_or(scan.text_end)};
  return found;
}

}  // namespace news
