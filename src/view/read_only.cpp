// The read-only modes' shared part: which file each shows, and the note that
// tells the operator when it is the backup.
#include "view/read_only.h"

#include "services/text_screen.h"
#include "view/html.h"
#include "view/pager.h"
#include "view/shown_file.h"

namespace view {

void view_news(services::Io& io, const std::vector<std::string>& news_names) {
  const platform::Files& files = io.host.files();
  std::vector<Shown> shown;
  shown.reserve(news_names.size());
  for (const std::string& name : news_names) {
    ShownFile file = file_to_show(files, name);
    std::string note = file.backup ? "(in use: its backup " + file.name + ")" : "";
    shown.emplace_back(name, note, Document(files, {Part{"", file.name, false}}));
  }
  services::SCROLLUP(io, 1, 1, 25, 80, 0);
  page(io, shown, true);
  services::SCROLLUP(io, 1, 1, 25, 80, 0);
}

void html_news(platform::Files& files, const std::string& news_name, const std::string& out_name) {
  ShownFile file = file_to_show(files, news_name);
  Document doc(files, {Part{"", file.name, false}});
  platform::Writer out = out_name.empty() ? files.standard_output() : files.open_write(out_name);
  write_html(doc, news_name, [&out](std::string_view bytes) { out.write(bytes); });
  out.close();
}

}  // namespace view
