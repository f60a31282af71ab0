// Reading an entry back for editing: its header found as the save lays it out
// (header lines 1 and 3 begin with the header mark), its text lines, and the
// offsets that bound what the save replaces. Lines are read in pieces and at
// most kKeptLines are kept, so memory stays small.
#include "news/posted_entry.h"

#include <algorithm>

#include "news/header.h"
#include "platform/files/stream_copy.h"
#include "session/state.h"

namespace news {
namespace {

bool starts_with(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

bool is_header_line(std::string_view line) {
  return !line.empty() && line[0] == session::kHeaderMark;
}

// Where a header line that starts at offset at begins: at its header mark, or
// after the ANSI body start that an entry without text above left in front of
// it (that stays with the entry above). -1 for a line that is no header line.
std::int64_t header_start(std::string_view line, std::int64_t at) {
  if (is_header_line(line)) return at;
  if (starts_with(line, kAnsiBodyStart) && is_header_line(line.substr(kAnsiBodyStart.size())))
    return at + static_cast<std::int64_t>(kAnsiBodyStart.size());
  return -1;
}

// A plain body line as the editor holds it: the save's two leading blanks
// taken off, the rest (trailing blanks too) byte for byte.
std::string plain_text(std::string_view line) {
  std::size_t lead = 0;
  while (lead < 2 && lead < line.size() && line[lead] == ' ') ++lead;
  return std::string(line.substr(lead));
}

bool is_blank(std::string_view text) { return text.find_first_not_of(' ') == text.npos; }

// The text lines after the header, from line (when have) on. Returns where the
// last line that is not blank ends, line end included; at_end when there is none.
std::int64_t read_text(RangeLines& lines, std::string& line, bool have, bool ansi,
                       std::int64_t at_end, PostedEntry& entry) {
  long count = 0;
  bool cut = false;
  for (; have; have = lines.next(line)) {
    std::string text = ansi ? body_text(line) : plain_text(line);
    ++count;
    cut = cut || lines.cut();
    bool blank = is_blank(text);
    if (entry.lines.size() < kKeptLines) entry.lines.push_back(std::move(text));
    if (blank) continue;
    entry.line_count = count;
    entry.line_cut = cut;
    at_end = lines.offset();
  }
  entry.lines.resize(std::min(entry.lines.size(), static_cast<std::size_t>(entry.line_count)));
  return at_end;
}

// An entry without text ends with the ANSI body start the save writes after
// its header, when the bytes at offset at are that.
std::int64_t after_body_start(const platform::Files& files, std::string_view name,
                              std::int64_t at) {
  platform::ByteReader in(files, name);
  char bytes[16] = {};
  std::size_t got = in.read_at(at, bytes, kAnsiBodyStart.size());
  if (std::string_view(bytes, got) != kAnsiBodyStart) return at;
  return at + static_cast<std::int64_t>(got);
}

}  // namespace

PostedEntry read_posted_entry(const platform::Files& files, std::string_view name,
                              const FoundEntry& found, bool ansi) {
  const Entry& marker = found.entry;
  const ByteRange& extent = found.extent;
  PostedEntry entry;
  entry.header = read_header(marker.marker_line);
  RangeLines lines(files, name, extent);
  std::string line;
  std::int64_t begin = -1;
  // Header line 1, when the line before the marker line is one.
  if (extent.begin < marker.marker_offset && lines.next(line))
    begin = header_start(line, extent.begin);
  lines.next(line);  // the marker line
  if (begin < 0) begin = std::max(header_start(line, marker.marker_offset), marker.marker_offset);
  std::int64_t header_end = lines.offset();
  bool have = lines.next(line);
  if (have && is_header_line(line)) {  // header line 3
    header_end = lines.offset();
    have = lines.next(line);
  }
  std::int64_t end = read_text(lines, line, have, ansi, -1, entry);
  if (end < 0) end = ansi ? after_body_start(files, name, header_end) : header_end;
  entry.bytes = ByteRange{begin, end};
  return entry;
}

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The plain text of a line as the ANSI file shows it: cut at the line width,
// trailing blanks gone.
std::string as_shown(const std::string& plain) {
  std::string cut = plain.substr(0, session::kLineWidth);
  cut.erase(cut.find_last_not_of(' ') + 1);
  return cut;
}

}  // namespace

std::string entry_difference(const PostedEntry& plain, const PostedEntry& ansi) {
  const HeaderFields &p = plain.header, &a = ansi.header;
  if (p.date != a.date) return "the date (" + quoted(p.date) + " and " + quoted(a.date) + ")";
  if (p.title != a.title) return "the title (" + quoted(p.title) + " and " + quoted(a.title) + ")";
  if (plain.line_count != ansi.line_count)
    return "the number of text lines (" + std::to_string(plain.line_count) + " and " +
           std::to_string(ansi.line_count) + ")";
  std::size_t shared = std::min(plain.lines.size(), ansi.lines.size());
  for (std::size_t i = 0; i < shared; ++i)
    if (as_shown(plain.lines[i]) != ansi.lines[i]) return "text line " + std::to_string(i + 1);
  return "";
}

}  // namespace news
