// Command K: checks the title, then lines 1 to UsedLines. Each unknown word
// is highlighted where it stands (the text area scrolls to its line; the
// title, and a word past the screen's edge, are shown on row 25) while row 2
// offers the suggestions and the choices: a number takes that suggestion, R
// types a replacement, S skips the word, A skips it everywhere in the entry,
// L learns it into the board's word list, ESC ends the check; Ctrl-C asks
// the abort question, as everywhere in the command mode.
#include "editor/spell_command.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "editor/edit_screen.h"
#include "editor/word_replace.h"
#include "platform/error.h"
#include "services/field_editor.h"
#include "services/keyboard.h"
#include "services/strings.h"
#include "services/text_output.h"
#include "services/text_screen.h"
#include "session/attributes.h"
#include "spell/checker.h"
#include "spell/word_list.h"

namespace editor {
namespace attr = session::attr;
namespace {

using platform::key_char::kCtrlC;
using platform::key_char::kEsc;
using services::kBlankRow;
using session::kLineWidth;

constexpr int kTitleLine = 0;           // the title is checked first, as line 0
constexpr int kChoicesColumn = 54;      // "Replace Skip All Learn ESC" on row 2
constexpr int kReplacementWidth = 40;   // the field R types in
constexpr int kReplacementColumn = 17;  // after "Replace with:"
constexpr int kReplacementMask = services::char_class::kLetters | services::char_class::kDigits |
                                 services::char_class::kOther | services::char_class::kHigh |
                                 services::char_class::kBlank;

// The choice letters and the rest of their words, as the command line shows them.
struct ChoiceWord {
  int col;
  const char* letter;
  const char* rest;
};
constexpr ChoiceWord kChoiceWords[] = {
    {54, "R", "eplace"}, {62, "S", "kip"}, {67, "A", "ll"}, {71, "L", "earn"}, {77, "ESC", ""}};

// One check: the checker, where it has got to, and the words changed so far.
struct Check {
  session::State& state;
  spell::Checker& checker;
  int line = kTitleLine;
  std::size_t from = 0;
  int changed = 0;
};

std::string& text_of(session::State& state, int line) {
  return line == kTitleLine ? state.EntryTitle : state.EntryText[static_cast<std::size_t>(line)];
}

// A message centred on row 2 and the key wait; the key stays in the buffer.
void tell(session::State& state, const std::string& message) {
  std::string text = message + "  Hit a key...";
  services::PUTTEXT(state.io, kBlankRow, 2, 1, attr::kYellowOnBlue);
  services::PUTTEXT(state.io, services::centred(text), 2, 1, attr::kWhiteOnBlue);
  services::wait_for_key(state.io);
}

// A refusal: a beep, the message, and the key that goes on taken, so the
// choices are offered again.
void refuse(session::State& state, const std::string& message) {
  state.host().beep();
  tell(state, message);
  services::next_key(state.io);
}

// Row 25 as a bar showing a text, with cells first to last (columns) highlighted.
void show_on_row25(session::State& state, const std::string& text, int first, int last) {
  services::PUTTEXT(state.io, kBlankRow, 25, 1, attr::kYellowOnRed);
  services::PUTTEXT(state.io, text.substr(0, 80), 25, 1, attr::kYellowOnRed);
  services::SETATTR(state.io, 25, first, 25, last, attr::kBlackOnLightGrey);
}

// The text area scrolled so that line n is shown, near the middle when it moves.
void scroll_to(session::State& state, int n) {
  if (n >= state.TopLine && n < state.TopLine + kTextRows) return;
  int last_top = std::max(state.UsedLines - (kTextRows - 1), 1);
  state.TopLine = std::clamp(n - kTextRows / 2, 1, last_top);
  redraw_text_area(state);
}

// The word highlighted where it stands: in the text area, or on row 25 for
// the title and for a word past the text area's right edge.
void show_word(Check& check, const spell::Word& word) {
  session::State& state = check.state;
  const int start = static_cast<int>(word.start);
  const int length = static_cast<int>(word.length);
  if (check.line == kTitleLine) {
    show_on_row25(state, "Title: " + state.EntryTitle, start + 8, start + length + 7);
    return;
  }
  services::PUTTEXT(state.io, kBlankRow, 25, 1, attr::kBlackOnBlack);
  scroll_to(state, check.line);
  const std::string& text = text_of(state, check.line);
  if (start + length <= kLineWidth) {
    int row = check.line - state.TopLine + 3;
    services::SETATTR(state.io, row, start + 5, row, start + length + 4, attr::kBlackOnLightGrey);
    return;
  }
  // A merged line longer than a row: the 74 characters that end with the word.
  int shift = std::max(start + length - kLineWidth, 0);
  std::string number = std::to_string(check.line);
  if (number.size() < 2) number.insert(0, " ");
  show_on_row25(state,
                number + " [" + text.substr(static_cast<std::size_t>(shift), kLineWidth) + "]",
                start - shift + 5, start - shift + length + 4);
}

// Row 2: the suggestions that fit, numbered from 1, and the choices. Returns
// how many suggestions are offered.
int draw_choices(session::State& state, const std::vector<std::string>& suggestions) {
  auto& io = state.io;
  services::PUTTEXT(io, kBlankRow, 2, 1, attr::kYellowOnBlue);
  int col = 2;
  int offered = 0;
  for (const std::string& suggestion : suggestions) {
    int width = 2 + static_cast<int>(suggestion.size());
    if (col + width > kChoicesColumn - 1) break;
    services::PUTTEXT(io, std::to_string(++offered), 2, col, attr::kYellowOnBlue);
    services::PUTTEXT(io, suggestion, 2, col + 2, attr::kWhiteOnBlue);
    col += width + 2;
  }
  if (offered == 0) services::PUTTEXT(io, "No suggestions", 2, 2, attr::kLightCyanOnBlue);
  for (const auto& choice : kChoiceWords) {
    services::PUTTEXT(io, choice.letter, 2, choice.col, attr::kYellowOnBlue);
    services::PUTTEXT(io, choice.rest, 2, choice.col + 1, attr::kLightCyanOnBlue);
  }
  return offered;
}

// R: the replacement typed in a field on row 2, starting as the word; none
// after ESC or when the field is left empty.
std::optional<std::string> ask_replacement(session::State& state, const std::string& word) {
  auto& io = state.io;
  services::PUTTEXT(io, kBlankRow, 2, 1, attr::kYellowOnBlue);
  services::PUTTEXT(io, "Replace with:", 2, 3, attr::kLightCyanOnBlue);
  services::PUTTEXT(io, "ESC to Abort", 2, 67, attr::kLightCyanOnBlue);
  services::EDITOPT(io, " ", 0, 1, 1, -1);
  std::string field = word.substr(0, kReplacementWidth);
  int length = static_cast<int>(field.size());
  field.resize(kReplacementWidth, ' ');
  services::locate(io, 2, kReplacementColumn);
  services::show_cursor(io, true);
  int end_key = 0;
  services::EDITFLD(io, field, length, kReplacementMask, 0, attr::kYellowOnBlue, end_key);
  // A hot key pressed during the field runs at the next key read, which
  // follows at once: the next word's choices, or a message.
  services::show_cursor(io, false);
  if (end_key == kEsc) return std::nullopt;
  int kept = 0;
  services::TRIMSTR(field, 2, kept);
  if (kept == 0) return std::nullopt;
  return field.substr(0, static_cast<std::size_t>(kept));
}

// The word replaced; false, after telling why, when the replacement does not fit.
bool replace(Check& check, const spell::Word& word, const std::string& replacement) {
  session::State& state = check.state;
  if (check.line == kTitleLine) {
    std::string title = state.EntryTitle;
    title.replace(word.start, word.length, replacement);
    if (static_cast<int>(title.size()) > session::kTitleWidth) {
      refuse(state, "Sorry, the title holds at most " + std::to_string(session::kTitleWidth) +
                        " characters!");
      return false;
    }
    state.EntryTitle = title;
    check.from = word.start + replacement.size();
  } else {
    auto after = replace_in_entry(state, check.line, word.start, word.length, replacement);
    if (!after) {
      refuse(state, "Sorry, the words carried on would take the entry past 99 lines!");
      return false;
    }
    check.line = after->line;
    check.from = after->column;
  }
  ++check.changed;
  return true;
}

// L: the word known from now on, and kept in the board's word list.
void learn(Check& check, const std::string& word) {
  check.checker.accept(word);
  try {
    spell::add_to_word_list(check.state, word);
  } catch (const platform::OrbError&) {
    refuse(check.state, "Cannot write " + std::string(spell::kWordListName) +
                            ": the word is known for this check only.");
  }
}

// Upper-cased ordinary key of a choice, 0 for an extended key.
char choice_key(session::State& state) {
  platform::Key key = services::next_key(state.io);
  if (key.extended()) return 0;
  char c = static_cast<char>(key.ch);
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// One unknown word, shown until the operator's choice settles it. False when
// the check ends (ESC).
bool settle(Check& check, const spell::Word& word) {
  const std::string text = text_of(check.state, check.line).substr(word.start, word.length);
  const std::vector<std::string> suggestions = check.checker.suggestions(text);
  for (;;) {
    show_word(check, word);
    const int offered = draw_choices(check.state, suggestions);
    const char c = choice_key(check.state);
    if (c >= '1' && c < '1' + offered) {
      if (replace(check, word, suggestions[static_cast<std::size_t>(c - '1')])) return true;
      continue;
    }
    std::optional<std::string> typed;
    switch (c) {
      case 'R':
        typed = ask_replacement(check.state, text);
        if (!typed) continue;
        if (*typed != text) {
          if (replace(check, word, *typed)) return true;
          continue;
        }
        break;
      case 'S':
        break;
      case 'A':
        check.checker.accept(text);
        break;
      case 'L':
        learn(check, text);
        break;
      case kEsc:
        return false;
      case kCtrlC:
        // The way out works here too: Y ends the session as an abort, N
        // offers the choices again.
        if (abort_confirmed(check.state.io)) throw AbortChosen{};
        continue;
      default:
        continue;
    }
    check.from = word.start + word.length;
    return true;
  }
}

// Every unknown word from the title on, until the end or ESC.
void check_entry(Check& check) {
  session::State& state = check.state;
  while (check.line <= state.UsedLines) {
    auto word = check.checker.next_unknown(text_of(state, check.line), check.from);
    if (!word) {
      ++check.line;
      check.from = 0;
      continue;
    }
    bool goes_on = settle(check, *word);
    if (check.line != kTitleLine) redraw_text_area(state);
    if (!goes_on) return;
  }
}

}  // namespace

CommandEnd spell_command(session::State& state) {
  std::unique_ptr<platform::spelling::Dictionary> dictionary = state.host().open_dictionary();
  if (!dictionary) {
    tell(state, "No spelling dictionary: install hunspell-en-us or set ORB_DICT!");
    back_to_command_prompt(state);
    return CommandEnd::prompt;
  }
  services::PUTTEXT(state.io, services::centred("Checking the spelling..."), 2, 1,
                    attr::kLightRedOnBlue);
  state.host().present();
  spell::Checker checker(std::move(dictionary), spell::read_word_list(state));
  Check check{state, checker};
  check_entry(check);
  services::PUTTEXT(state.io, kBlankRow, 25, 1, attr::kBlackOnBlack);
  tell(state, "Spelling checked: " + std::to_string(check.changed) +
                  (check.changed == 1 ? " word" : " words") + " changed.");
  back_to_command_prompt(state);
  return CommandEnd::prompt;
}

}  // namespace editor
