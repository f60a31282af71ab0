// Placeholder until the terminal backend lands.
#include "platform/terminal_host.h"

namespace platform {
struct TerminalHost::Impl {};
// Hands Host an empty root string; impl_ is never assigned, so it stays null.
TerminalHost::TerminalHost() : Host("") {}
TerminalHost::~TerminalHost() = default;
// Reports colour whatever the terminal supports.
bool TerminalHost::is_color() { return true; }
void TerminalHost::present() {}
// Every name reports unset, whatever the environment holds.
std::optional<std::string> TerminalHost::env(const std::string&) { return std::nullopt; }
Date TerminalHost::today() { return {}; }
void TerminalHost::beep() {}
void TerminalHost::run_shell() {}
void TerminalHost::pump(bool) {}
void TerminalHost::drain() {}
}  // namespace platform
