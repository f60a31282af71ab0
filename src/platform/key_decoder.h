// The terminal's input bytes as PC keystrokes. Knows what xterm (normal and
// application modes), tmux, rxvt and the Linux console send, whatever TERM
// says; a sequence it does not know is swallowed whole, never delivered as
// stray characters. Pure: bytes in, keystrokes out, no clock and no terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace platform {

// One decoded input: a keystroke, or a typed character that code page 437 does
// not have (refused: the host beeps).
struct DecodedKey {
  Key key;
  bool refused = false;
  friend bool operator==(const DecodedKey&, const DecodedKey&) = default;
};

class KeyDecoder {
 public:
  // What the decoder holds back, waiting for more bytes.
  enum class Pending {
    nothing,
    escape,    // one or more lone ESC bytes: Esc keys unless a sequence follows at once
    sequence,  // the start of a sequence or of a UTF-8 character
  };

  // Decodes bytes; keystrokes complete so far are appended to out.
  void feed(std::string_view bytes, std::vector<DecodedKey>& out);
  Pending pending() const;
  // No more bytes came in time: lone ESC bytes become Esc keys ("ESC O" is
  // Alt-O), an unfinished sequence is dropped, an unfinished UTF-8 character
  // is refused.
  void expire(std::vector<DecodedKey>& out);
  // Forgets held-back bytes.
  void clear() { held_.clear(); }

 private:
  std::string held_;
};

}  // namespace platform
