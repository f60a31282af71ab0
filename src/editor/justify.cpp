// Not built yet.
#include "editor/justify.h"

namespace editor {

CommandEnd justify_command(control::State&) { return CommandEnd::ignored; }

}  // namespace editor
