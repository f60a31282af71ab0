// Keyboard services over the host's keystroke buffer. Nothing here polls in a
// loop: every wait for a key blocks in the host until a keystroke (or, where hot
// keys count, a noted hot key) is there.
#include "services/keyboard.h"

#include "services/console.h"

namespace services {
namespace {

// Blocks until input is there. Noted hot keys end the wait only when there is a
// handler to run them; otherwise they would wake the wait again and again.
void wait_with_hot_keys(Io& io) { io.host.wait_input(static_cast<bool>(io.run_hot_keys)); }

}  // namespace

void KEYFLUSH(Io& io) { io.host.flush_keys(); }

int KEYHIT(Io& io) { return io.host.key_waiting() ? -1 : 0; }

void DOSKEY(Io& io, int& code, int& count) {
  count = 0;
  code = 0;
  std::optional<platform::Key> key = io.host.poll_key();
  if (!key) return;
  count = 1;
  code = key->ch;
  if (key->extended()) {
    // The two halves of an extended key come together: 0, then the scan code.
    count = 2;
    code = key->scan;
  }
}

// Hot keys are not run here: one pressed now is run by the caller afterwards.
void KEYIN(Io& io, std::string_view valid, std::string& key) {
  for (;;) {
    std::optional<platform::Key> k = io.host.poll_key();
    if (!k) {
      io.host.wait_input(false);
      continue;
    }
    if (k->extended()) continue;
    char ch = static_cast<char>(k->ch);
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    if (!valid.empty() && valid.find(ch) == std::string_view::npos) continue;
    if (key.empty())
      key.assign(1, ch);
    else
      key[0] = ch;
    return;
  }
}

void DOSWRITE(Io& io, std::string_view text) {
  for (char c : text) {
    auto ch = static_cast<unsigned char>(c);
    console_put(io, ch == 255 ? ' ' : ch);
  }
}

void dispatch_hot_keys(Io& io) {
  // A hot key's screen is no place for pasted text.
  platform::PasteScope no_paste(io.host, false);
  if (io.run_hot_keys) io.run_hot_keys();
}

platform::Key next_key(Io& io) {
  for (;;) {
    dispatch_hot_keys(io);
    if (std::optional<platform::Key> key = io.host.poll_key()) return *key;
    wait_with_hot_keys(io);
  }
}

void wait_for_key(Io& io) {
  KEYFLUSH(io);
  for (;;) {
    dispatch_hot_keys(io);
    if (KEYHIT(io)) return;
    wait_with_hot_keys(io);
  }
}

}  // namespace services
