// Finding the file a mode reads and its entries: ORB.CFG's news file, the
// backup while a session has the news files emptied, and the checks that a
// news file is there and is a regular file.
#include "modes/news_source.h"

#include "platform/cp437.h"
#include "platform/error.h"
#include "platform/files/emptied_news.h"
#include "platform/files/file_kind.h"

namespace modes {
namespace status = platform::exit_status;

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
  std::optional<platform::EmptiedNews> emptied = platform::emptied_news(files, news_name);
  if (!emptied) return news_name;
  say(context, news_name + " is emptied while a session edits it (since " + emptied->since +
                   "): reading its backup " + emptied->backup);
  return emptied->backup;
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
