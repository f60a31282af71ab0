// The deletion tool's scan of a news file for its entries, on any bytes: each
// entry found is a marker line, numbered in file order within the file.
#include "deletion/entry_list.h"
#include "fuzz_support.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz_support::TempDir dir;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  dir.write("news", text);
  platform::Files files(dir.path());
  deletion::EntryList entries = deletion::scan_entries(files, "news");
  long previous = 0;
  for (const deletion::Entry& entry : entries) {
    FUZZ_CHECK(deletion::is_marker_line(entry.marker_line));
    FUZZ_CHECK(entry.line_number > previous);
    FUZZ_CHECK(static_cast<std::size_t>(entry.line_number) <= size + 1);
    previous = entry.line_number;
  }
  return 0;
}
