// Not built yet: the tool touches nothing.
#include "deletion/entry_deletion.h"

namespace deletion {

int entry_deletion(control::State&, const std::string&) { return 0; }

}  // namespace deletion
