// Not built yet: every command leaves the entry as it is.
#include "editor/line_commands.h"

namespace editor {

CommandEnd delete_command(control::State&) { return CommandEnd::ignored; }
CommandEnd insert_command(control::State&) { return CommandEnd::ignored; }
CommandEnd edit_command(control::State&) { return CommandEnd::ignored; }
CommandEnd continue_command(control::State&) { return CommandEnd::ignored; }

}  // namespace editor
