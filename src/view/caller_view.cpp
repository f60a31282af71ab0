// V: the save's layout of the new entry, held in memory between the preamble
// file and the backup's old entries, rendered as the caller's terminal does.
#include "view/caller_view.h"

#include "news/save.h"
#include "services/screen_guard.h"

namespace view {
namespace {

// Preamble, the new entry's bytes, the old entries: what S will leave.
std::vector<Part> parts_after_save(int preamble, const std::string& preamble_name,
                                   std::string entry, const std::string& backup) {
  std::vector<Part> parts;
  if (preamble) parts.push_back(Part{"", preamble_name, false});
  parts.push_back(Part{std::move(entry), "", false});
  parts.push_back(Part{"", backup, true});
  return parts;
}

}  // namespace

std::vector<Shown> news_after_save(session::State& state) {
  const session::Settings& s = state.settings;
  std::string ansi, plain;
  news::EntryOut to_ansi, to_plain;
  if (s.EditGraphics) to_ansi = [&ansi](std::string_view bytes) { ansi.append(bytes); };
  if (s.EditPlain) to_plain = [&plain](std::string_view bytes) { plain.append(bytes); };
  news::lay_out_entry(state, state.host().today(), to_ansi, to_plain);

  const platform::Files& files = state.host().files();
  std::vector<Shown> shown;
  shown.reserve(2);
  if (s.EditGraphics)
    shown.emplace_back(s.GraphicsName, "after S",
                       Document(files, parts_after_save(s.GraphicsPreamble, s.GraphicsPreambleName,
                                                        std::move(ansi), s.GraphicsBackup)));
  if (s.EditPlain)
    shown.emplace_back(s.PlainName, "after S",
                       Document(files, parts_after_save(s.PlainPreamble, s.PlainPreambleName,
                                                        std::move(plain), s.PlainBackup)));
  return shown;
}

void show_after_save(session::State& state) {
  std::vector<Shown> shown = news_after_save(state);
  services::ScreenGuard guard(state.io);
  // The colour setup would change the header under the page shown: it waits.
  state.host().enable_trap(session::kConfigKey, false);
  page(state.io, shown, false);
  state.host().enable_trap(session::kConfigKey, true);
  guard.give_back();
}

}  // namespace view
