// The scripted host the tests run whole sessions on.
#include "platform/virtual_host.h"

#include <algorithm>
#include <csignal>

#include "platform/error.h"

namespace platform {

VirtualHost::VirtualHost(std::string root) : Host(std::move(root)) {
  // The tests see how often each folder goes to the disk.
  files().count_folder_syncs();
}

void VirtualHost::type(std::string_view script) {
  for (const Key& key : parse_key_script(script)) press(key);
}

void VirtualHost::press(Key key) { script_.push_back(Step{key, 0, {}}); }

void VirtualHost::paste(std::string_view text) {
  for (char c : text) {
    Key key = ordinary_key(c == '\n' ? 13 : static_cast<std::uint8_t>(c));
    key.pasted = true;
    press(key);
  }
}

void VirtualHost::hang_up() { script_.push_back(Step{{}, 1, {}}); }

void VirtualHost::then(std::function<void()> action) {
  script_.push_back(Step{{}, 2, std::move(action)});
}

std::optional<std::string> VirtualHost::env(const std::string& name) {
  auto it = environment.find(name);
  if (it == environment.end()) return std::nullopt;
  return it->second;
}

void VirtualHost::run_shell() {
  log.push_back("shell");
  if (shell_action) shell_action();
}

bool VirtualHost::process_running(long pid, unsigned long long start_time) {
  auto it = processes.find(pid);
  return it != processes.end() && it->second == start_time;
}

bool VirtualHost::read_input(std::string& piece) {
  piece = standard_input.substr(std::min(input_read_, standard_input.size()), input_piece);
  input_read_ += piece.size();
  return !piece.empty();
}

void VirtualHost::sleep_ms(int ms) {
  slept_ms += ms;
  if (on_sleep) on_sleep();
}

int VirtualHost::beeps() const {
  int n = 0;
  for (const auto& entry : log) n += entry == "beep";
  return n;
}

int VirtualHost::shell_starts() const {
  int n = 0;
  for (const auto& entry : log) n += entry == "shell";
  return n;
}

// Keys arrive one at a time, only when the program looks for one: the script
// is an operator who types each key after the program is ready for it.
void VirtualHost::pump(bool wait) {
  while (!script_.empty()) {
    Step step = std::move(script_.front());
    script_.pop_front();
    if (step.kind == 2) {
      step.action();
      continue;
    }
    if (step.kind == 1) throw Terminated{SIGHUP};
    arrive(step.key);
    return;
  }
  if (wait) throw ScriptExhausted();
}

}  // namespace platform
