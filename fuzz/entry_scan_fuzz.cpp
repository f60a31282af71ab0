// The one reading of a news file's entries on any bytes fed whole and in
// pieces: the same entries either way, each a marker line, numbered in file
// order, its header starting inside the text before its marker line; and the
// header's date and title read back from every marker line without a fault.
#include "fuzz_support.h"
#include "news/entries.h"
#include "news/entry_text.h"

namespace {

news::NewsScan scan(std::string_view text, std::size_t piece) {
  news::EntryScanner scanner;
  for (std::size_t pos = 0; pos < text.size(); pos += piece) scanner.feed(text.substr(pos, piece));
  return scanner.finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::Bytes in(data, size);
  const std::size_t piece = 1 + in.take() % 17;
  const std::string_view text = in.rest();
  news::NewsScan whole = scan(text, text.size() + 1);
  news::NewsScan pieces = scan(text, piece);
  FUZZ_CHECK(whole.entries.size() == pieces.entries.size());
  long previous = 0;
  for (std::size_t i = 0; i < whole.entries.size(); ++i) {
    const news::Entry& entry = whole.entries[i];
    FUZZ_CHECK(entry.marker_line == pieces.entries[i].marker_line);
    FUZZ_CHECK(entry.line_number == pieces.entries[i].line_number);
    FUZZ_CHECK(entry.marker_offset == pieces.entries[i].marker_offset);
    FUZZ_CHECK(entry.line_number > previous);
    FUZZ_CHECK(entry.header_offset >= 0 && entry.header_offset <= entry.marker_offset);
    FUZZ_CHECK(entry.marker_offset <= whole.text_end);
    news::HeaderFields fields = news::read_header(entry.marker_line);
    FUZZ_CHECK(fields.date.size() + fields.title.size() <= entry.marker_line.size());
    FUZZ_CHECK(news::without_sequences(fields.title).size() == fields.title.size());
    previous = entry.line_number;
  }
  FUZZ_CHECK(whole.text_end <= static_cast<std::int64_t>(text.size()));
  return 0;
}
