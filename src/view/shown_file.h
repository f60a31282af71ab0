// Which file orb view and orb html read for a news file. While a session has
// the news files open they are emptied until its save, and the backup holds
// the file as callers last saw it: then the backup is read, and said so.
#pragma once

#include <string>

#include "platform/files/files.h"

namespace view {

struct ShownFile {
  std::string name;     // the file to read, by its DOS name
  bool backup = false;  // the backup of the news file named, as the board lock says
};

// The board lock beside the news file says whether an editing session has
// the news files open (its phase); its list of files gives the backup.
ShownFile file_to_show(const platform::Files& files, const std::string& news_name);

}  // namespace view
