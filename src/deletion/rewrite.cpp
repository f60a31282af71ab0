// Deleting an entry: the parts of the work copy before and after the entry,
// and the bytes after its end-of-text mark, go into one new file that replaces
// the news file.
#include "deletion/rewrite.h"

#include <algorithm>
#include <vector>

#include "platform/files/replacement.h"
#include "platform/files/stream_copy.h"

namespace deletion {
namespace {

// Copies bytes from..to - 1 of the text, a lone LF made CR LF and a last line
// left open at the end of the text closed with CR LF. from is a line's start.
void copy_lines(const platform::ByteReader& in, platform::Replacement& out, ByteRange range,
                const NewsScan& scan) {
  if (range.begin >= range.end) return;
  if (scan.crlf_only) return out.copy(in, range.begin, range.end - range.begin);
  std::vector<char> chunk(platform::kMiB);
  char before = 0;  // the byte before the piece
  for (std::int64_t offset = range.begin; offset < range.end;) {
    auto want = static_cast<std::size_t>(
        std::min<std::int64_t>(range.end - offset, static_cast<std::int64_t>(chunk.size())));
    std::size_t n = in.read_at(offset, chunk.data(), want);
    if (n == 0) break;
    std::string_view piece(chunk.data(), n);
    std::size_t done = 0;
    for (std::size_t nl = piece.find('\n'); nl != piece.npos; nl = piece.find('\n', nl + 1)) {
      if ((nl > 0 ? piece[nl - 1] : before) == '\r') continue;
      out.write(piece.substr(done, nl - done));
      out.write("\r\n");
      done = nl + 1;
    }
    out.write(piece.substr(done));
    before = piece.back();
    offset += static_cast<std::int64_t>(n);
  }
  if (range.end == scan.text_end && before != '\n') out.write("\r\n");
}

}  // namespace

void rewrite_news(platform::Files& files, std::string_view news_name, std::string_view work_copy,
                  const NewsScan& scan, const std::vector<ByteRange>& dropped) {
  platform::ByteReader in(files, work_copy);
  platform::Replacement out(files, news_name);
  std::int64_t kept = 0;  // the start of the text not yet written
  for (const ByteRange& range : dropped) {
    copy_lines(in, out, {kept, range.begin}, scan);
    kept = std::max(kept, range.end);
  }
  copy_lines(in, out, {kept, scan.text_end}, scan);
  out.copy(in, scan.text_end, scan.size - scan.text_end);
  out.commit();
}

// The index of the entry's first line, from 0: its header line, or the marker
// line itself when that is the file's first line.
long first_line_index(const news::Entry& entry) {
  return entry.header_offset < entry.marker_offset ? entry.line_number - 2 : entry.line_number - 1;
}

std::optional<NewsScan> scan_without_entry(NewsScan scan, int n) {
  if (!scan.crlf_only) return std::nullopt;
  ByteRange cut = news::entry_extent(scan, n);
  std::int64_t bytes = cut.end - cut.begin;
  auto index = static_cast<std::size_t>(n - 1);
  long lines = index + 1 < scan.entries.size() ? first_line_index(scan.entries[index + 1]) -
                                                     first_line_index(scan.entries[index])
                                               : 0;
  NewsScan after = std::move(scan);
  after.entries.erase(after.entries.begin() + static_cast<std::ptrdiff_t>(index));
  if (index < after.entries.size()) {
    for (auto entry = after.entries.begin() + static_cast<std::ptrdiff_t>(index);
         entry != after.entries.end(); ++entry) {
      entry->line_number -= lines;
      entry->header_offset -= bytes;
      entry->marker_offset -= bytes;
    }
  }
  after.text_end -= bytes;
  after.size -= bytes;
  return after;
}

}  // namespace deletion
