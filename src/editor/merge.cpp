// Not built yet.
#include "editor/merge.h"

namespace editor {

CommandEnd merge_command(control::State&) { return CommandEnd::ignored; }

}  // namespace editor
