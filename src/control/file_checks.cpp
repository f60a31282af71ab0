// Names that lead to folders, pipes, devices or sockets are refused at
// start-up: a pipe would stop the editor waiting, a device would swallow the
// news, and the backup of either could not be put back.
#include "control/file_checks.h"

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/files/file_kind.h"
#include "services/text_output.h"
#include "session/attributes.h"

namespace control {
namespace {

std::vector<std::string> names_used(const session::Settings& s) {
  std::vector<std::string> names;
  if (s.EditPlain) {
    names.insert(names.end(), {s.PlainName, s.PlainBackup});
    if (!s.PlainPreambleName.empty()) names.push_back(s.PlainPreambleName);
  }
  if (s.EditGraphics) {
    names.insert(names.end(), {s.GraphicsName, s.GraphicsBackup});
    if (!s.GraphicsPreambleName.empty()) names.push_back(s.GraphicsPreambleName);
  }
  return names;
}

}  // namespace

void refuse_irregular_files(session::State& state) {
  for (const std::string& name : names_used(state.settings)) {
    platform::FileKind kind = platform::file_kind(state.host().files(), name);
    if (!platform::refused_kind(kind)) continue;
    services::set_colour(state.io, session::colour::kLightRed);
    services::new_line(state.io);
    state.host().beep();
    services::print_line(state.io,
                         platform::refusal_text(name, kind) + ".  News files left untouched.");
    throw platform::EndProgram{platform::exit_status::kFileRefused};
  }
}

}  // namespace control
