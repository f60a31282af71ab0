// The entry deletion tool: its own banner and error handler, the work copy
// "ORB-ID.WRK", the cycle of listing and deleting, and the closing screen.
#include "deletion/entry_deletion.h"

#include <array>
#include <cstddef>
#include <new>
#include <optional>
#include <utility>

#include "deletion/entry_list.h"
#include "deletion/entry_scan.h"
#include "deletion/rewrite.h"
#include "platform/error.h"
#include "platform/files/file_kind.h"
#include "services/file_services.h"
#include "services/stripblk.h"
#include "services/text_output.h"
#include "services/text_screen.h"
#include "session/attributes.h"
#include "session/banner.h"

namespace deletion {
namespace attr = session::attr;
namespace {

using namespace services;

constexpr const char* kWorkCopy = "ORB-ID.WRK";

// The tool's banner lines 3 and 4 (its lines 1 and 2 are the editor's banner
// lines 1 and 2), stored with every character code raised by one fixed offset.
constexpr int kOffset = 23;
constexpr std::size_t kWidth = session::kBannerWidth;

constexpr std::array<session::ScrambledLine, 2> kToolLines = {
    session::scramble(session::banner_line("ORB v", "  -  Entry Deletion Tool"), kOffset),
    session::scramble(
        "         Type the number of the entry to delete, or press ESC to leave          ",
        kOffset),
};

struct Tool {
  Io& io;
  std::array<std::string, 5> banner;  // the tool's four lines, 1-4 used
  std::string news_name;
  bool missing = false;                                  // the news file cannot be read
  platform::FileKind kind = platform::FileKind::absent;  // what the name leads to
  bool copy_failed = false;                              // the work copy could not be made
  std::string recovered;  // what was done about an interrupted deletion
};

bool refused(const Tool& tool) { return platform::refused_kind(tool.kind); }

void unscramble_tool_banner(Tool& tool, const session::State& state) {
  tool.banner[1] = state.BannerLines[1];
  tool.banner[2] = state.BannerLines[2];
  for (std::size_t line = 0; line < kToolLines.size(); ++line)
    tool.banner[line + 3] = session::unscramble(kToolLines[line], kOffset);
}

void start(Tool& tool, const session::State& state, const std::string& argument) {
  Io& io = tool.io;
  unscramble_tool_banner(tool, state);
  set_text_area(io, 3, 25);
  PUTTEXT(io, std::string(kWidth, ' '), 1, 1, attr::kYellowOnBlue);
  PUTTEXT(io, std::string(kWidth, ' '), 2, 1, attr::kLightCyanOnBlue);
  PUTTEXT(io, tool.banner[3], 1, 1, attr::kYellowOnBlue);
  PUTTEXT(io, tool.banner[4], 2, 1, attr::kLightCyanOnBlue);
  clear_text_area(io);
  tool.news_name = argument;
  STRIPBLK(tool.news_name);
  if (!tool.news_name.empty()) tool.recovered = recover_rewrite(io.host.files(), tool.news_name);
  // A folder, pipe, device or socket is refused before it is opened.
  tool.kind = platform::file_kind(io.host.files(), tool.news_name);
  int readable = 0;
  if (!refused(tool)) FEXIST(io, tool.news_name, readable);
  tool.missing = readable == 0;
}

// Removes the work copy of the last listing, so that the new one is a file of
// its own: a file emptied and written again is written out to the disk when
// it is closed, a new one is not, and the work copy never needs to be. Only a
// plain file of one name goes; anything else, or one that may not be removed,
// is left for the copy to overwrite or refuse.
void drop_old_work_copy(platform::Files& files, const std::string& news_name) {
  if (platform::file_kind(files, kWorkCopy) != platform::FileKind::regular ||
      files.is_linked(kWorkCopy) || files.same_file(news_name, kWorkCopy))
    return;
  try {
    files.remove(kWorkCopy);
  } catch (const platform::OrbError&) {
  }
}

// Copies the news file to the work copy, finding its entries on the way, or
// taking them as known when a deletion has just written the file; false (with
// the message) when that fails.
bool make_work_copy(Tool& tool, news::NewsScan& scan, std::optional<news::NewsScan> known) {
  Io& io = tool.io;
  platform::Files& files = io.host.files();
  PUTTEXT(io, "Making a Work copy....", 15, 30, attr::kYellowOnBlack);
  io.host.present();
  drop_old_work_copy(files, tool.news_name);
  // A news file that is itself the work copy would be emptied by the copy.
  bool made = !files.same_file(tool.news_name, kWorkCopy) &&
              (known ? files.copy(tool.news_name, kWorkCopy, false).ok()
                     : copy_and_scan(files, tool.news_name, kWorkCopy, scan));
  if (made && known) scan = std::move(*known);
  SCROLLUP(io, 15, 1, 15, 80, 0);
  if (made) return true;
  PUTTEXT(io, "Error Making Backup - Aborting!", 5, 1, attr::kLightRedOnBlack);
  tool.copy_failed = true;
  return false;
}

// Deletes entry n; returns the entries of the news file as now written, when
// they are known without reading it again.
std::optional<news::NewsScan> delete_entry(Tool& tool, news::NewsScan scan, int n) {
  Io& io = tool.io;
  clear_text_area(io);
  PUTTEXT(io, "Working, please wait one sec....", 12, 25, attr::kWhiteOnRed);
  io.host.present();
  rewrite_news(io.host.files(), tool.news_name, kWorkCopy, scan, {news::entry_extent(scan, n)});
  SCROLLUP(io, 12, 1, 12, 80, 0);
  return scan_without_entry(std::move(scan), n);
}

// Lists the file, deletes what the operator picks and lists it again, until Esc
// or a failed work copy.
void list_and_delete(Tool& tool) {
  Io& io = tool.io;
  std::optional<news::NewsScan> known;  // the entries a deletion left
  for (;;) {
    news::NewsScan scan;
    if (!make_work_copy(tool, scan, std::exchange(known, std::nullopt))) return;
    clear_text_area(io);
    // Said once, below the list, while the first entry is picked.
    if (!tool.recovered.empty())
      PUTTEXT(io, std::exchange(tool.recovered, ""), 24, 1, attr::kYellowOnBlack);
    Choice choice = choose_entry(io, scan.entries);
    if (choice.kind == Choice::leave) return;
    if (choice.kind == Choice::remove) known = delete_entry(tool, std::move(scan), choice.entry);
    SCROLLUP(io, 3, 1, 23, 80, 0);
  }
}

void remove_work_copy(Io& io, const std::string& news_name) {
  int exists = 0;
  FEXIST(io, kWorkCopy, exists);
  // A news file reached under the work copy's name is the operator's file, not ours.
  if (exists && !io.host.files().same_file(news_name, kWorkCopy)) io.host.files().remove(kWorkCopy);
}

void closing_sequence(Tool& tool, const session::State& state) {
  Io& io = tool.io;
  set_text_area(io, 1, 25);
  remove_work_copy(io, tool.news_name);
  clear_text_area(io);
  PUTTEXT(io, state.BannerLines[1], 1, 1, attr::kYellowOnBlue);
  PUTTEXT(io, state.BannerLines[2], 2, 1, attr::kLightCyanOnBlue);
  if (refused(tool))
    PUTTEXT(io, platform::refusal_text(tool.news_name, tool.kind) + "!", 4, 1,
            attr::kLightRedOnBlack);
  else if (tool.missing)
    PUTTEXT(io, tool.news_name + " Does Not Exist!", 4, 1, attr::kLightRedOnBlack);
  // The failed copy's message would last only a moment; it stays on this screen.
  if (tool.copy_failed)
    PUTTEXT(io, "Error Making Backup - Aborting!", 4, 1, attr::kLightRedOnBlack);
  locate(io, 5, 1);
}

// Any other failure ends the tool here; the work copy stays, holding the news
// file as it was before a failed deletion.
void tool_error(Io& io, int code) {
  clear_text_area(io);
  PUTTEXT(io, "Error # " + std::to_string(code), 15, 1, attr::kLightRedOnBlack);
  locate(io, 20, 1);
}

}  // namespace

int entry_deletion(session::State& state, const std::string& argument) {
  Tool tool{state.io, {}, {}};
  try {
    start(tool, state, argument);
    if (!tool.missing) list_and_delete(tool);
    closing_sequence(tool, state);
    if (refused(tool)) return platform::exit_status::kFileRefused;
    if (tool.missing) return platform::exit_status::kNotFound;
    if (tool.copy_failed) return platform::exit_status::kFileRefused;
    return platform::exit_status::kDone;
  } catch (const platform::OrbError& e) {
    tool_error(state.io, e.code);
    return platform::exit_status::kError;
  } catch (const std::bad_alloc&) {
    tool_error(state.io, platform::error_number::kOutOfMemory);
    return platform::exit_status::kError;
  } catch (const platform::Terminated& signal) {
    // Only a wait for a key sees a hang-up: no deletion is under way, and the
    // news file stands complete.
    try {
      remove_work_copy(state.io, tool.news_name);
    } catch (const platform::OrbError&) {
    }
    return 128 + signal.signal_number;
  }
}

}  // namespace deletion
