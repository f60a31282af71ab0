// The reporter's two forms: the screen's text area and standard error.
#include "board/report.h"

#include "services/text_output.h"
#include "session/attributes.h"

namespace board {

// Each refusal is shown in its reporter's form and then ends the run, so no caller goes on past
// refuse; EndProgram carries the refusal's exit status.
void Reporter::refuse(const Refusal& refusal) {
  say_refusal(refusal);
  throw platform::EndProgram{refusal.status};
}

void ScreenReporter::tell(const std::string& line) {
  services::set_colour(state_.io, state_.ColorMap[session::colour::kLightCyan]);
  services::locate(state_.io, 3, 1);
  services::print_line(state_.io, line + ".");
}

void ScreenReporter::error(const platform::OrbError& failure) {
  services::print_line(state_.io, "Error # " + std::to_string(failure.code) +
                                      " .  Contact author with error number.");
}

void ScreenReporter::say_refusal(const Refusal& refusal) {
  services::Io& io = state_.io;
  services::set_colour(io, session::colour::kLightRed);
  // A refusal marked top_row starts at row 3, column 1 of the text area; any other goes on after a
  // new line below what is shown.
  if (refusal.top_row)
    services::locate(io, 3, 1);
  else
    services::new_line(io);
  state_.host().beep();
  for (const std::string& line : refusal.lines) services::print_line(io, line);
}

void LineReporter::tell(const std::string& line) { machine_.error_line("orb: " + line + "."); }

void LineReporter::error(const platform::OrbError& failure) {
  std::string head = "error " + std::to_string(failure.code);
  std::string what = failure.what();
  // When the failure's text is only its number, for example "error 62", the line is "orb: error
  // 62" instead of saying it twice.
  machine_.error_line("orb: " + (what == head ? head : head + ": " + what));
}

void LineReporter::say_refusal(const Refusal& refusal) {
  std::string text;
  // The lines are joined with single spaces, so {"A", "B"} becomes "orb: A B", one line on
  // standard error.
  for (const std::string& line : refusal.lines) text += (text.empty() ? "" : " ") + line;
  machine_.error_line("orb: " + text);
}

}  // namespace board
