// The deletion tool's listing pass: one copy, the scanner looking at each piece.
#include "deletion/entry_scan.h"

#include "platform/files/stream_copy.h"

namespace deletion {

bool copy_and_scan(platform::Files& files, std::string_view news_name, std::string_view work_copy,
                   news::NewsScan& scan) {
  news::EntryScanner scanner;
  int result = platform::copy_looking(files, news_name, work_copy,
                                      [&](std::string_view bytes) { scanner.feed(bytes); });
  if (result != 0) return false;
  scan = scanner.finish();
  return true;
}

}  // namespace deletion
