// File existence test and file copy with date and time.
#pragma once

#include <string_view>

#include "services/io.h"

namespace services {

// -1 when the file can be opened for reading, else 0.
void FEXIST(Io& io, std::string_view name, int& result);
// 0 on success; the system's error number (2, 3, 4, 5) when the source cannot be
// opened; -1 when the destination cannot be created or fully written.
void FILECOPY(Io& io, std::string_view source, std::string_view dest, int& result);

}  // namespace services
