// The keyboard buffer, insert toggle and hot key traps shared by both backends.
#include "platform/host.h"

#include <algorithm>

namespace platform {

std::optional<Key> Host::poll_key() {
  if (queue_.empty()) pump(false);
  drop_refused_paste();
  if (queue_.empty()) return std::nullopt;
  Key key = queue_.front();
  queue_.pop_front();
  last_pasted_ = key.pasted;
  return key;
}

bool Host::key_waiting() {
  if (queue_.empty()) pump(false);
  drop_refused_paste();
  return !queue_.empty();
}

std::optional<Key> Host::waiting_key() {
  if (!key_waiting()) return std::nullopt;
  return queue_.front();
}

void Host::hold_here(std::string_view) {
  present();
  wait_input(false);
}

void Host::wait_input(bool hot_keys) {
  drop_refused_paste();
  while (queue_.empty() && !(hot_keys && !noted_.empty())) {
    pump(true);
    drop_refused_paste();
  }
}

void Host::drop_refused_paste() {
  while (!accept_paste_ && !queue_.empty() && queue_.front().pasted) queue_.pop_front();
}

void Host::flush_keys() {
  drain();
  queue_.clear();
}

void Host::define_trap(int id, std::uint8_t scan, int shift) {
  for (auto& [trap_id, trap] : traps_) {
    if (trap_id == id) {
      trap = HotKeyTrap{scan, shift, false};
      return;
    }
  }
  traps_.push_back({id, HotKeyTrap{scan, shift, false}});
}

void Host::enable_trap(int id, bool enabled) {
  for (auto& [trap_id, trap] : traps_)
    if (trap_id == id) trap.enabled = enabled;
  // A press noted before the key was switched off does nothing any more.
  if (!enabled) noted_.erase(std::remove(noted_.begin(), noted_.end(), id), noted_.end());
}

std::optional<int> Host::take_hot_key() {
  // Input is brought in only when nothing waits, so keys keep their order.
  if (noted_.empty() && queue_.empty()) pump(false);
  if (noted_.empty()) return std::nullopt;
  int id = noted_.front();
  noted_.pop_front();
  return id;
}

void Host::arrive(Key key) {
  // Pasted text is never a hot key, nor the Ins key.
  if (key.pasted) {
    queue_.push_back(key);
    return;
  }
  if (key.extended() && key.scan == scan::kIns) insert_ = !insert_;
  for (const auto& [id, trap] : traps_) {
    if (!trap.enabled || !key.extended() || key.scan != trap.scan) continue;
    if (trap.shift >= 0 && trap.shift != key.shift) continue;
    // A second press while the first is still waiting is remembered once.
    if (std::find(noted_.begin(), noted_.end(), id) == noted_.end()) noted_.push_back(id);
    return;
  }
  queue_.push_back(key);
}

}  // namespace platform
