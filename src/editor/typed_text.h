// Text handed in whole (orb post) turned into the entry that typing it would
// make: each input line typed in one go and ended with Enter, words carried
// at the end of a line exactly as WORDWRAP carries them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/wordwrap.h"

namespace editor {

// Types text into entry lines. The text comes in pieces of any size; memory
// stays bounded whatever its length. UTF-8 (or code page 437 bytes) with CR LF
// or LF line ends; a Tab goes to the next multiple of 8 columns of its input
// line; an empty input line stays an empty line; trailing empty lines are
// dropped. Any other control character, a character with no code page 437
// form, or bytes that are no UTF-8 are refused with their line and column.
class TextTyper {
 public:
  explicit TextTyper(bool cp437);
  // Types the next bytes; false once the text is refused.
  bool add(std::string_view bytes);
  // Ends the text; false when it is refused (more than 99 lines among them).
  bool finish();
  // The entry's lines, once finish() has taken the text.
  const std::vector<std::string>& lines() const { return lines_; }
  // Why the text was refused.
  const std::string& error() const { return error_; }

 private:
  bool character(std::uint8_t code);
  void end_line(const std::string& line);
  bool refuse(const std::string& why);

  bool cp437_;
  std::string pending_;    // the start of a UTF-8 character cut between pieces
  bool after_cr_ = false;  // a CR waits for its LF
  long input_line_ = 1;    // 1-based, for refusals
  long column_ = 0;        // characters of the input line read so far
  int tab_column_ = 0;     // columns of the input line typed so far
  TypedLine typed_;
  std::vector<std::string> lines_;
  long count_ = 0;      // entry lines so far, empty ones at the end included
  long last_text_ = 0;  // the number of the last line that is not empty
  std::string error_;
};

// The whole text at once: the entry's lines, or the refusal.
struct TypedText {
  std::vector<std::string> lines;
  std::string error;  // empty when the text was taken
};
TypedText type_text(std::string_view text, bool cp437);

// The title as the title field takes it: trailing blanks dropped, control
// characters and titles longer than the field refused (error says why).
std::optional<std::string> type_title(std::string_view text, bool cp437, std::string& error);

}  // namespace editor
