// The terminal part of the seam between the program and the host: screen
// cells, keyboard, bell and command shell, on top of the machine part (files,
// environment, date). Two backends sit behind it: the real terminal and the
// virtual host the tests drive.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/terminal/keys.h"
#include "platform/terminal/screen.h"

namespace platform {

// A hot key trap: a keystroke with this scan code and shift state is taken out
// of the input as it arrives and noted for the program to act on.
struct HotKeyTrap {
  std::uint8_t scan = 0;
  int shift = 0;  // the exact shift state required, or -1 for any
  bool enabled = false;
};

class Host : public Machine {
 public:
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  // --- keyboard ---
  // Takes a waiting keystroke without waiting for one.
  std::optional<Key> poll_key();
  // True when a keystroke waits; nothing is removed.
  bool key_waiting();
  // The keystroke that waits, if any; nothing is removed.
  std::optional<Key> waiting_key();
  // Blocks until a keystroke waits, or (with hot_keys set) a hot key has been
  // noted. The screen is shown first. Takes no CPU while it waits.
  void wait_input(bool hot_keys = true);
  // Discards every waiting keystroke, typed-ahead ones included.
  void flush_keys();
  // The keyboard's insert toggle, flipped by every Ins keystroke.
  bool insert_state() const { return insert_; }
  // Pasted keystrokes are taken only while a step that types text accepts
  // them (line input, a field); anywhere else they are dropped unread.
  bool accepts_paste() const { return accept_paste_; }
  void accept_paste(bool accept) { accept_paste_ = accept; }
  // True when the last keystroke taken came in a paste.
  bool last_key_pasted() const { return last_pasted_; }

  // Hot keys: define a trap under an id, enable or disable it, take the noted ones
  // in the order they were pressed.
  void define_trap(int id, std::uint8_t scan, int shift);
  void enable_trap(int id, bool enabled);
  std::optional<int> take_hot_key();

  // --- display ---
  // False for a monochrome display (no colours, or NO_COLOR set).
  virtual bool is_color() = 0;
  // Sends the screen's changed cells now (before a long step without key waits).
  virtual void present() = 0;

  // --- bell and shell ---
  virtual void beep() = 0;
  // Runs the command interpreter interactively and waits for it to end;
  // throws OrbError when it cannot be started.
  virtual void run_shell() = 0;

 protected:
  explicit Host(std::string files_root) : Machine(std::move(files_root)) {}

  // A test's hold point: the screen is shown, then the run waits for a key.
  void hold_here(std::string_view point) override;

  // Brings input into the keyboard buffer through arrive(). With wait set it
  // blocks until something arrives; otherwise it takes only what is there.
  virtual void pump(bool wait) = 0;
  // Drops input that has reached the host but not the buffer yet.
  virtual void drain() {}
  // A keystroke has arrived: toggles insert, applies the traps, queues it.
  void arrive(Key key);

 private:
  // Pasted keys at the front of the buffer go unread where no text is typed.
  void drop_refused_paste();
  Screen screen_;
  std::deque<Key> queue_;
  std::vector<std::pair<int, HotKeyTrap>> traps_;
  std::deque<int> noted_;
  bool insert_ = false;
  bool accept_paste_ = false;
  bool last_pasted_ = false;
};

// Accepts (or refuses) pasted keystrokes for as long as it lives.
class PasteScope {
 public:
  PasteScope(Host& host, bool accept) : host_(host), was_(host.accepts_paste()) {
    host.accept_paste(accept);
  }
  ~PasteScope() { host_.accept_paste(was_); }
  PasteScope(const PasteScope&) = delete;
  PasteScope& operator=(const PasteScope&) = delete;

 private:
  Host& host_;
  bool was_;
};

}  // namespace platform
