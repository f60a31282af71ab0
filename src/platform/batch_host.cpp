// The machine without its terminal.
#include "platform/batch_host.h"

#include <cstdlib>
#include <ctime>

#include "platform/error.h"

namespace platform {

std::optional<std::string> BatchHost::env(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

Date BatchHost::today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void BatchHost::run_shell() {
  throw OrbError(error_number::kDeviceUnavailable, "no terminal for the command shell");
}

void BatchHost::pump(bool wait) {
  if (wait) throw OrbError(error_number::kDeviceUnavailable, "no terminal to read keys from");
}

}  // namespace platform
