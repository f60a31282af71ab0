// Entry N read back for amending: from the plain file when it is edited (its
// lines whole, of any length), else from the ANSI file as it shows. With both
// files edited, the ANSI file's entry N must be the same entry. What the
// editor cannot hold is refused, never cut.
#include "modes/amend.h"

#include <optional>

#include "news/entries.h"
#include "news/header.h"
#include "news/posted_entry.h"
#include "platform/error.h"

namespace modes {
namespace {

namespace exit_status = platform::exit_status;

struct Refuser {
  board::Reporter& reporter;
  [[noreturn]] void operator()(int status, const std::string& line) const {
    reporter.refuse(board::Refusal{{line + ": nothing was changed."}, status, true});
  }
};

std::string counted(long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Entry n of one news file, or a refusal when the file or the entry is not there.
news::PostedEntry read_entry(session::State& state, const Refuser& refuse, const std::string& name,
                             int n, bool ansi) {
  const platform::Files& files = state.host().files();
  if (!files.can_read(name)) refuse(exit_status::kNotFound, name + " does not exist");
  // Only entry n is kept from the scan: memory stays the same for any file.
  news::FoundEntry found = news::find_entry(files, name, n);
  if (n > found.count)
    refuse(exit_status::kNoSuchEntry, name + " has " + counted(found.count, "entry", "entries") +
                                          ": there is no entry " + std::to_string(n));
  return news::read_posted_entry(files, name, found, ansi);
}

// What the editor cannot hold: more lines than it has, a title longer than its
// field, a line it cannot keep whole, a date that is not a month and a day.
void check_fits(const session::State& state, const Refuser& refuse, const news::PostedEntry& e,
                int n) {
  std::string which = "Entry " + std::to_string(n);
  if (e.line_count > session::kMaxLines)
    refuse(exit_status::kTextRefused, which + " has " + std::to_string(e.line_count) +
                                          " text lines; the editor holds " +
                                          std::to_string(session::kMaxLines));
  auto title = static_cast<long>(e.header.title.size());
  if (title > session::kTitleWidth)
    refuse(exit_status::kTextRefused,
           "The title of entry " + std::to_string(n) + " has " + std::to_string(title) +
               " characters; the title field holds " + std::to_string(session::kTitleWidth));
  if (e.line_cut)
    refuse(exit_status::kTextRefused, which + " has a line longer than " +
                                          std::to_string(platform::kLongestLine) + " characters");
  if (!news::date_of_header(state, e.header.date))
    refuse(exit_status::kTextRefused, "The date of entry " + std::to_string(n) + ", \"" +
                                          e.header.date + "\", is not a month and a day");
}

void put_into_editor(session::State& state, const news::PostedEntry& e) {
  state.EntryTitle = e.header.title;
  state.UsedLines = static_cast<int>(e.line_count);
  for (std::size_t i = 0; i < e.lines.size(); ++i) state.EntryText[i + 1] = e.lines[i];
}

}  // namespace

news::EntrySpot take_entry_to_amend(session::State& state, board::Reporter& reporter, int n) {
  const session::Settings& s = state.settings;
  Refuser refuse{reporter};
  if (!s.EditPlain && !s.EditGraphics) refuse(exit_status::kConfig, "ORB.CFG edits no news file");
  std::optional<news::PostedEntry> plain, ansi;
  if (s.EditPlain) plain = read_entry(state, refuse, s.PlainName, n, false);
  if (s.EditGraphics) ansi = read_entry(state, refuse, s.GraphicsName, n, true);
  if (plain && ansi) {
    std::string difference = news::entry_difference(*plain, *ansi);
    if (!difference.empty())
      refuse(exit_status::kFilesDiffer, "Entry " + std::to_string(n) + " of " + s.PlainName +
                                            " and of " + s.GraphicsName + " differ in " +
                                            difference);
  }
  const news::PostedEntry& e = plain ? *plain : *ansi;
  check_fits(state, refuse, e, n);
  put_into_editor(state, e);
  news::EntrySpot spot;
  if (plain) spot.plain = plain->bytes;
  if (ansi) spot.ansi = ansi->bytes;
  spot.date = *news::date_of_header(state, e.header.date);
  return spot;
}

}  // namespace modes
