// The file existence test and the file copy. Callers hand the names over with a
// character 0 appended, as the system always has; the name is the text before it.
#include "services/file_services.h"

namespace services {
namespace {

std::string_view name_before_nul(std::string_view name) { return name.substr(0, name.find('\0')); }

}  // namespace

void FEXIST(Io& io, std::string_view name, int& result) {
  result = io.host.files().can_read(name_before_nul(name)) ? -1 : 0;
}

void FILECOPY(Io& io, std::string_view source, std::string_view dest, int& result) {
  result = io.host.files().copy(name_before_nul(source), name_before_nul(dest)).status;
}

}  // namespace services
