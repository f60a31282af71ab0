// orb show N: the title line made of the header's date and title, then every
// text line of the entry, streamed.
#include "modes/show.h"

#include "modes/news_source.h"
#include "news/entry_text.h"
#include "platform/error.h"

namespace modes {

int show(Context& context, const ShowOptions& options) {
  return run_mode(context, [&] {
    std::string news_name = options.file.empty() ? configured_news_file(context) : options.file;
    std::string name = readable_news_file(context, news_name);
    platform::Files& files = context.machine.files();
    news::NewsScan scan = news::scan_news_file(files, name);
    check_entry_number(scan, news_name, options.number);
    auto n = static_cast<int>(options.number);
    auto shown = [&](const std::string& text) { return options.cp437 ? text : utf8_text(text); };
    news::HeaderFields fields =
        news::read_header(scan.entries[static_cast<std::size_t>(n - 1)].marker_line);
    context.out << shown(fields.title.empty() ? fields.date : fields.date + ":  " + fields.title)
                << '\n';
    news::EntryBody body(files, name, scan, n);
    for (std::string line; body.next(line);) context.out << shown(line) << '\n';
    context.out.flush();
    return platform::exit_status::kDone;
  });
}

}  // namespace modes
