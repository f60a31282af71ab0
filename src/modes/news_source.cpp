// Finding the file a mode reads and its entries: ORB.CFG's news file, the
// backup while a session has the news files emptied, and the checks that a
// news file is there and is a regular file.
#include "modes/news_source.h"

#include "platform/cp437.h"
#include "platform/error.h"
#include "platform/files/board_lock.h"
#include "platform/files/file_kind.h"

namespace modes {
namespace {

namespace status = platform::exit_status;

// The lock file in the folder of a DOS name: "C:\PCB\NEWS" gives "C:\PCB\ORB-ID.LCK".
std::string lock_beside(const std::string& name) {
  std::size_t cut = name.find_last_of("\\/");
  std::string folder = cut == std::string::npos ? "" : name.substr(0, cut + 1);
  if (cut == std::string::npos && name.size() >= 2 && name[1] == ':') folder = name.substr(0, 2);
  return folder + platform::kBoardLockName;
}

// What the lock beside a news file says; an incomplete record when there is none.
platform::LockRecord lock_record(platform::Files& files, const std::string& news_name) {
  std::string lock = lock_beside(news_name);
  if (platform::file_kind(files, lock) != platform::FileKind::regular) return {};
  platform::LineReader reader = files.open_read(lock);
  std::string text, line;
  for (int n = 0; n < 64 && reader.next(line, 4096); ++n) text += line + "\n";
  return platform::parse_lock(text);
}

}  // namespace

std::string configured_news_file(Context& context) {
  session::Settings settings = context.settings();
  if (settings.EditPlain) return settings.PlainName;
  if (settings.EditGraphics) return settings.GraphicsName;
  throw Failure{status::kConfig, "ORB.CFG edits no news file"};
}

std::string readable_news_file(Context& context, const std::string& news_name) {
  platform::Files& files = context.machine.files();
  platform::FileKind kind = platform::file_kind(files, news_name);
  if (platform::refused_kind(kind))
    throw Failure{status::kFileRefused, platform::refusal_text(news_name, kind)};
  if (kind == platform::FileKind::absent)
    throw Failure{status::kNotFound, news_name + " does not exist"};
  platform::LockRecord lock = lock_record(files, news_name);
  if (!lock.complete || lock.session != "editor" || lock.phase != "open") return news_name;
  for (const auto& [news, backup] : lock.files) {
    if (!files.same_file(news, news_name)) continue;
    say(context, news_name + " is emptied while a session edits it (since " +
                     lock.holder.time_text + "): reading its backup " + backup);
    return backup;
  }
  return news_name;
}

void check_entry_number(const news::NewsScan& scan, const std::string& news_name, long n) {
  auto count = static_cast<long>(scan.entries.size());
  if (n >= 1 && n <= count) return;
  std::string has = count == 1 ? "1 entry" : std::to_string(count) + " entries";
  throw Failure{status::kNoSuchEntry,
                news_name + " has " + has + ": there is no entry " + std::to_string(n)};
}

std::string utf8_text(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) {
    auto code = static_cast<std::uint8_t>(c);
    if (code < 0x80)
      out += c;
    else
      out += platform::cp437_glyph(code);
  }
  return out;
}

}  // namespace modes
