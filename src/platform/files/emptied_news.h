// Reading the board lock without taking it, for modes that only read a news
// file: while an editing session has the news files open, they are emptied
// until its save, and each one's backup holds it as callers last saw it.
#pragma once

#include <optional>
#include <string>

#include "platform/files/board_lock.h"
#include "platform/files/files.h"

namespace platform {

// The lock file in the folder of a DOS name, the folder kept as written:
// "C:\PCB\NEWS" gives "C:\PCB\ORB-ID.LCK".
std::string lock_beside(const std::string& dos_name);

struct EmptiedNews {
  std::string backup;  // the backup's name, as ORB.CFG gave it
  std::string since;   // when the session began, as its lock says
};

// The backup of a news file that an editing session has open, as the lock
// beside it says; nothing when no session has it open.
std::optional<EmptiedNews> emptied_news(const Files& files, const std::string& news_name);

}  // namespace platform
