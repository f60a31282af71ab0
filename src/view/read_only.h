// orb view and orb html: the read-only ways to the news files. Neither takes
// the board lock, makes a backup or a work copy, or writes a news file.
#pragma once

#include <string>
#include <vector>

#include "platform/files/files.h"
#include "services/io.h"

namespace view {

// orb view: pages the news files named (the first shown first) until Esc or Q.
// A file a session has open shows its backup, and row 25 says so.
void view_news(services::Io& io, const std::vector<std::string>& news_names);

// orb html: the page of the news file, to the file out_name, or to standard
// output when out_name is empty.
void html_news(platform::Files& files, const std::string& news_name, const std::string& out_name);

}  // namespace view
