// orb list: the entries found by the one reading of entries, printed as
// "number TAB date TAB title" with the colour sequences removed.
#include "modes/list.h"

#include "modes/news_source.h"
#include "news/entry_text.h"
#include "platform/error.h"

namespace modes {

int list(Context& context, const ListOptions& options) {
  return run_mode(context, [&] {
    std::string news_name = options.file.empty() ? configured_news_file(context) : options.file;
    std::string name = readable_news_file(context, news_name);
    news::NewsScan scan = news::scan_news_file(context.machine.files(), name);
    std::string text;
    for (std::size_t i = 0; i < scan.entries.size(); ++i) {
      news::HeaderFields fields = news::read_header(scan.entries[i].marker_line);
      text += std::to_string(i + 1) + '\t' + utf8_text(fields.date) + '\t' +
              utf8_text(fields.title) + '\n';
      if (text.size() >= 64 * 1024) context.out << std::exchange(text, "");
    }
    context.out << text;
    context.out.flush();
    return platform::exit_status::kDone;
  });
}

}  // namespace modes
