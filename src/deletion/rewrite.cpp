// Deleting an entry: the news file is written again from the work copy, minus
// the entry's lines. The new content is first made complete and flushed under a
// name of its own next to the news file, so a full disk stops the deletion
// before the news file is touched; then it is copied into the news file itself,
// which keeps the file's links, owner and permissions.
#include "deletion/rewrite.h"

#include <cerrno>
#include <string>

#include "platform/error.h"

namespace deletion {
namespace {

// The new file's name: in the news file's own folder, on the same disk.
std::string replacement_name(const platform::Files& files, std::string_view news_name) {
  std::string_view::size_type cut = news_name.find_last_of("\\/:");
  std::string folder(cut == news_name.npos ? std::string_view() : news_name.substr(0, cut + 1));
  std::string name = folder + "ORB-ID.NEW";
  if (files.same_file(name, news_name)) name = folder + "ORB-ID.TMP";
  return name;
}


// Starts the new file as a copy of the news file, so that it has the news
// file's permissions: a news file that may not be written gives a new file
// that may not be written either, and the rewrite fails before anything moves.
void start_replacement(platform::Files& files, std::string_view news_name,
                       const std::string& replacement) {
  errno = 0;
  int result = files.copy(news_name, replacement);
  if (result != 0) throw platform::OrbError(platform::copy_error_code(result, errno), replacement);
}

void copy_without(platform::LineReader& in, platform::Writer& out, LineRange dropped) {
  std::string_view line;
  long number = 0;
  // Line by line up to the last dropped line (or the end).
  while ((dropped.last < 0 || number < dropped.last) && in.next(line)) {
    ++number;
    if (number < dropped.first) out.write_line(line);
  }
  if (dropped.last < 0) return;
  // The rest as it stands: whole runs of CR LF lines, any other line by itself.
  for (;;) {
    if (std::string_view run = in.take_run(); !run.empty())
      out.write(run);
    else if (in.next(line))
      out.write_line(line);
    else
      break;
  }
}

void discard(platform::Files& files, const std::string& name) {
  try {
    files.remove(name);
  } catch (const platform::OrbError&) {
    // Not made at all; or the first failure is the one the operator hears of.
  }
}

}  // namespace

LineRange entry_extent(const EntryList& entries, int n) {
  auto index = static_cast<std::size_t>(n - 1);
  LineRange range{entries[index].line_number - 1, -1};
  if (index + 1 < entries.size()) range.last = entries[index + 1].line_number - 2;
  return range;
}

void rewrite_news(platform::Files& files, std::string_view news_name, std::string_view work_copy,
                  LineRange dropped) {
  std::string replacement = replacement_name(files, news_name);
  try {
    start_replacement(files, news_name, replacement);
    {
      platform::LineReader in = files.open_read(work_copy);
      platform::Writer out = files.open_write(replacement);
      copy_without(in, out, dropped);
      out.close();  // flushed to the disk before it replaces anything
    }
  } catch (...) {
    discard(files, replacement);
    throw;
  }
  // From here the news file is being written: should that fail, the complete
  // new content stays on the disk beside it (and the old in the work copy).
  errno = 0;
  if (int result = files.copy(replacement, news_name); result != 0)
    throw platform::OrbError(platform::copy_error_code(result, errno), std::string(news_name));
  files.remove(replacement);
}

}  // namespace deletion
