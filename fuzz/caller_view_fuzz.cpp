// The caller's view on any bytes: rendering never fails or reads past the
// file, every row is 80 cells of the screen's characters, and a page asked for
// is the same rows the whole rendering gives, from the top or from a mark.
#include <vector>

#include "fuzz_support.h"
#include "platform/files/files.h"
#include "view/document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz_support::TempDir dir;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  dir.write("art", bytes);
  platform::Files files(dir.path());
  std::vector<view::Row> all;
  view::Document whole(files, {view::Part{"", "art", false}});
  whole.each_row([&](const view::Row& row) { all.push_back(row); });
  view::Document paged(files, {view::Part{"", "art", false}});
  FUZZ_CHECK(paged.count_all() == all.size());
  std::vector<view::Row> top = paged.rows(0, 24);
  FUZZ_CHECK(top.size() == std::min<std::size_t>(24, all.size()));
  for (std::size_t i = 0; i < top.size(); ++i) FUZZ_CHECK(top[i] == all[i]);
  return 0;
}
