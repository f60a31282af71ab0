// Line input with echo, Backspace and word wrap.
#pragma once

#include <cstddef>
#include <string>

#include "services/io.h"

namespace editor {

// One line as it is typed, without the screen: the characters typed so far,
// the blank near the limit that ends the line, and the word carried to the
// next line when the line is full. WORDWRAP and posted text both type
// through it, so a posted entry wraps exactly as a typed one.
class TypedLine {
 public:
  enum class Step {
    stored,   // the line goes on
    ended,    // a blank near the limit ended it; the next line starts empty
    wrapped,  // it was full: the unfinished word goes to the next line
  };
  // start: the text the line starts with (empty, a carried word, or a line
  // re-opened by Continue); limit: 74.
  TypedLine(const std::string& start, int limit);
  // A character other than Enter and Backspace.
  Step type(char c);
  // Backspace: one position back; the character stays until typed over.
  void back() {
    if (p_ > 1) --p_;
  }
  // The line: as typed so far (Enter), or as it ended or wrapped.
  std::string line() const { return done_ ? line_ : buffer_.substr(0, p_ - 1); }
  // The unfinished word of a wrapped line.
  const std::string& carry() const { return carry_; }

 private:
  std::string buffer_;
  std::size_t p_;  // 1-based position of the next character typed
  std::size_t full_, threshold_;
  bool done_ = false;
  std::string line_, carry_;
};

// Reads one line from the keyboard starting with the text in line; limit is 74.
// On a word wrap the unfinished word comes back in carry.
void WORDWRAP(services::Io& io, std::string& line, int limit, std::string& carry);

}  // namespace editor
