// Command M: reads up to 99 lines of a text file the operator names and puts
// them, whole and in file order, before a chosen line of the entry. A line is
// kept whole up to 32,767 characters; the rest of a longer one is dropped, so
// the memory a merge takes is bounded whatever the file holds. UTF-8 text
// becomes code page 437 as typed keys do; any other file is taken as it is.
#include "editor/merge.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/error.h"
#include "platform/files/file_kind.h"
#include "services/field_editor.h"
#include "services/file_services.h"
#include "services/keyboard.h"
#include "services/numform.h"
#include "services/text_output.h"
#include "services/text_screen.h"
#include "session/attributes.h"

namespace editor {
namespace attr = session::attr;
namespace {

using session::kMaxLines;
constexpr int kNameWidth = 35;
using platform::key_char::kEsc;

// Row 2 as an empty yellow-on-blue bar.
void clear_row2(session::State& state) {
  services::PUTTEXT(state.io, std::string(80, ' '), 2, 1, attr::kYellowOnBlue);
}

// The file name field on row 2; empty after ESC or when nothing was typed.
std::string ask_file_name(session::State& state) {
  auto& io = state.io;
  clear_row2(state);
  services::PUTTEXT(io, "File to merge into text:", 2, 3, attr::kLightCyanOnBlue);
  services::PUTTEXT(io, "ESC to Abort", 2, 67, attr::kLightCyanOnBlue);
  services::EDITOPT(io, " ", 0, 1, 1, -1);
  services::locate(io, 2, 28);
  services::show_cursor(io, true);
  std::string field(kNameWidth, ' ');
  int typed = 0;
  int end_key = 0;
  const int mask =
      services::char_class::kLetters | services::char_class::kDigits | services::char_class::kOther;
  services::EDITFLD(io, field, typed, mask, 0, attr::kYellowOnBlue, end_key);
  // A hot key pressed during the field runs now that the field has ended.
  services::dispatch_hot_keys(io);
  if (end_key == kEsc) return {};
  return field.substr(0, static_cast<std::size_t>(typed));
}

// "File Not Found!" and the key wait; the key stays for the command prompt.
void file_not_found(session::State& state) {
  clear_row2(state);
  services::PUTTEXT(state.io, "File Not Found! Hit a key to continue...", 2, 21,
                    attr::kWhiteOnBlue);
  services::wait_for_key(state.io);
}

// Another reason the file is not merged, centred on row 2, and the key wait;
// the key stays for the command prompt.
void not_merged(session::State& state, const std::string& message) {
  clear_row2(state);
  std::string text = message + "  Hit a key...";
  int column = 1 + std::max(0, (80 - static_cast<int>(text.size())) / 2);
  services::PUTTEXT(state.io, text, 2, column, attr::kWhiteOnBlue);
  services::wait_for_key(state.io);
}

enum class ReadResult { read, failed, out_of_memory };

// Up to 99 lines of the file, each cut at kLongestLine characters; cut is set
// when a line was.
ReadResult read_lines(session::State& state, const std::string& name,
                      std::vector<std::string>& lines, bool& cut) {
  try {
    platform::LineReader reader = state.host().files().open_read(name);
    std::string line;
    while (static_cast<int>(lines.size()) < kMaxLines &&
           reader.next(line, platform::kLongestLine)) {
      cut = cut || reader.cut();
      lines.push_back(line);
    }
    return ReadResult::read;
  } catch (const platform::OrbError&) {
    return ReadResult::failed;
  } catch (const std::bad_alloc&) {
    lines.clear();
    lines.shrink_to_fit();
    return ReadResult::out_of_memory;
  }
}

// Tells that lines were cut and takes the key that goes on.
void tell_lines_cut(session::State& state) {
  clear_row2(state);
  services::PUTTEXT(state.io,
                    "Lines longer than 32767 characters were cut!  Hit a key to continue...", 2, 6,
                    attr::kWhiteOnBlue);
  services::KEYFLUSH(state.io);
  services::next_key(state.io);
}

// Lines that are UTF-8 holding characters beyond ASCII become code page 437,
// each character with no code page 437 form a "?"; the number of those.
// Other lines are code page 437 already.
int map_utf8(std::vector<std::string>& lines) {
  bool utf8 = std::all_of(lines.begin(), lines.end(), platform::is_utf8);
  if (!utf8 || std::none_of(lines.begin(), lines.end(), platform::beyond_ascii)) return 0;
  int unmapped = 0;
  for (std::string& line : lines) line = platform::utf8_to_cp437(line, unmapped);
  return unmapped;
}

// Tells how many characters became "?" and takes the key that goes on.
void tell_unmapped(session::State& state, int unmapped) {
  clear_row2(state);
  std::string text = std::to_string(unmapped) + (unmapped == 1 ? " character" : " characters") +
                     " with no PC form became ?!  Hit a key to continue...";
  services::PUTTEXT(state.io, services::centred(text), 2, 1, attr::kWhiteOnBlue);
  services::KEYFLUSH(state.io);
  services::next_key(state.io);
}

// Reads the file the operator named; false (after telling why) when nothing
// is to be merged. The entry is kept whatever happens.
bool read_merge_file(session::State& state, const std::string& name,
                     std::vector<std::string>& lines) {
  platform::FileKind kind = platform::file_kind(state.host().files(), name);
  if (platform::refused_kind(kind)) {
    not_merged(state, name + ": " + platform::kind_text(kind) + ", not a file!");
    return false;
  }
  int exists = 0;
  services::FEXIST(state.io, name, exists);
  if (!exists) {
    file_not_found(state);
    return false;
  }
  bool cut = false;
  switch (read_lines(state, name, lines, cut)) {
    case ReadResult::failed:
      not_merged(state, "Cannot read " + name + "!");
      return false;
    case ReadResult::out_of_memory:
      not_merged(state, "Out of memory reading " + name + "!");
      return false;
    case ReadResult::read:
      break;
  }
  if (cut) tell_lines_cut(state);
  if (int unmapped = map_utf8(lines)) tell_unmapped(state, unmapped);
  return true;
}

// The warning when the file has more lines than the entry has room for: true for Y.
bool go_on_with_what_fits(session::State& state) {
  std::string room;
  services::NUMFORM("##", kMaxLines - state.UsedLines, room);
  clear_row2(state);
  services::PUTTEXT(
      state.io, "Only " + room + " lines of merge file will fit!  Hit Y to continue, A to Abort", 2,
      7, attr::kWhiteOnBlue);
  std::string key = " ";
  services::KEYIN(state.io, "YA", key);
  return key[0] == 'Y';
}

// Puts the lines before line t, as many as the 99 lines leave room for, and
// drops trailing empty lines from the count.
void insert_lines(session::State& state, int t, const std::vector<std::string>& lines) {
  auto& text = state.EntryText;
  for (int i = 1; i <= static_cast<int>(lines.size()); ++i) {
    if (state.UsedLines == kMaxLines) break;
    ++state.UsedLines;
    for (int j = state.UsedLines; j >= t + i; --j) text[j] = std::move(text[j - 1]);
    text[t + i - 1] = lines[i - 1];
  }
  while (state.UsedLines > 0 && text[state.UsedLines].empty()) --state.UsedLines;
}

}  // namespace

CommandEnd merge_command(session::State& state) {
  const std::string name = ask_file_name(state);
  if (name.empty()) {
    back_to_command_prompt(state);
    return CommandEnd::prompt;
  }
  std::vector<std::string> lines;
  if (!read_merge_file(state, name, lines)) {
    back_to_command_prompt(state);
    return CommandEnd::prompt;
  }
  if (static_cast<int>(lines.size()) + state.UsedLines > kMaxLines &&
      !go_on_with_what_fits(state)) {
    back_to_command_prompt(state);
    return CommandEnd::prompt;
  }
  int t = 0;
  int end_key = 0;
  line_number_prompt(state, "Merge Text Before Line:", t, end_key);
  if (end_key == kEsc) {
    back_to_command_prompt(state);
    return CommandEnd::prompt;
  }
  if (t < 1 || t > state.UsedLines + 1) {
    invalid_line_number(state);
    return CommandEnd::prompt;
  }
  clear_row2(state);
  services::PUTTEXT(state.io, "Merging, please wait....", 2, 29, attr::kLightRedOnBlue);
  state.host().present();
  insert_lines(state, t, lines);
  return CommandEnd::full_redraw;
}

}  // namespace editor
