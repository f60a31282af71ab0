// The real environment and date, shared by every backend of the machine part,
// and the spelling dictionary they name.
#include "platform/machine.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {

std::optional<std::string> Machine::env(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

Date Machine::today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::unique_ptr<spelling::Dictionary> Machine::open_dictionary() {
  return spelling::open_dictionary([this](const std::string& name) { return env(name); },
                                   dictionary_folders());
}

void Machine::error_line(const std::string& line) { std::fputs((line + "\n").c_str(), stderr); }

}  // namespace platform
