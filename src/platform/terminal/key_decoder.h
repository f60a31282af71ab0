// The terminal's input bytes as PC keystrokes. Knows what xterm (normal,
// application, VT220 and SCO keyboards), tmux, PuTTY, SyncTERM, VTE, rxvt and
// the Linux console send; a sequence it does not know, or one that runs on too
// long, is swallowed whole, never delivered as stray characters. A bracketed
// paste comes out as pasted text. Pure: bytes in, keystrokes out, no clock and
// no terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/keys.h"

namespace platform {

// What the terminal on the other end sends, as far as orb knows it.
struct TerminalKeys {
  enum class Layout {
    standard,  // xterm and its kind, tmux, PuTTY, VTE, rxvt, the Linux console
    ansi_bbs,  // SyncTERM and other ANSI-BBS terminals: DEL is the Del key
    sco,       // xterm's SCO keyboard: F1-F12 are ESC [ M .. ESC [ X
  };
  // What a byte 0x80-0xFF is.
  enum class HighBytes {
    utf8,   // part of a UTF-8 character
    cp437,  // a code page 437 character
    meta,   // Alt with the key of the low seven bits (a 7-bit terminal's meta key)
  };
  Layout layout = Layout::standard;
  HighBytes high = HighBytes::utf8;
  // The cursor keys mode orb set: PuTTY sends Ctrl with an arrow as the
  // arrow of the other mode (ESC O D in normal mode, ESC [ D in application).
  bool application_cursor = false;
};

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
    paste,     // inside a bracketed paste, waiting for its end
  };

  KeyDecoder() = default;
  explicit KeyDecoder(TerminalKeys terminal) : terminal_(terminal) {}

  // Decodes bytes; keystrokes complete so far are appended to out.
  void feed(std::string_view bytes, std::vector<DecodedKey>& out);
  Pending pending() const;
  // No more bytes came in time: lone ESC bytes become Esc keys ("ESC O" is
  // Alt-O), an unfinished sequence is dropped, an unfinished UTF-8 character
  // is refused, a paste whose end never came is over.
  void expire(std::vector<DecodedKey>& out);
  // Forgets held-back bytes and any paste or junk under way.
  void clear();

 private:
  void feed_paste(std::string_view& rest, std::vector<DecodedKey>& out);

  TerminalKeys terminal_;
  std::string held_;
  bool discarding_ = false;  // inside an overlong sequence, until its final byte
  bool in_paste_ = false;    // between ESC [ 200 ~ and ESC [ 201 ~
  bool paste_cr_ = false;    // the last pasted byte was CR: a LF after it is the same line end
};

}  // namespace platform
