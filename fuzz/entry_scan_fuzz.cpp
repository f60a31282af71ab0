// The deletion tool's scan of a news file for its entries, on any bytes fed
// whole and in pieces: the same entries either way, each a marker line,
// numbered in file order, its header starting inside the text.
#include "deletion/entry_scan.h"
#include "fuzz_support.h"

namespace {

deletion::NewsScan scan(std::string_view text, std::size_t piece) {
  deletion::EntryScanner scanner;
  for (std::size_t pos = 0; pos < text.size(); pos += piece) scanner.feed(text.substr(pos, piece));
  return scanner.finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::Bytes in(data, size);
  const std::size_t piece = 1 + in.take() % 17;
  const std::string_view text = in.rest();
  deletion::NewsScan whole = scan(text, text.size() + 1);
  deletion::NewsScan pieces = scan(text, piece);
  FUZZ_CHECK(whole.entries.size() == pieces.entries.size());
  long previous = 0;
  for (std::size_t i = 0; i < whole.entries.size(); ++i) {
    const deletion::Entry& entry = whole.entries[i];
    FUZZ_CHECK(entry.marker_line == pieces.entries[i].marker_line);
    FUZZ_CHECK(entry.line_number == pieces.entries[i].line_number);
    FUZZ_CHECK(entry.line_number > previous);
    FUZZ_CHECK(entry.header_offset >= 0 && entry.header_offset <= whole.text_end);
    previous = entry.line_number;
  }
  FUZZ_CHECK(whole.text_end <= static_cast<std::int64_t>(text.size()));
  return 0;
}
