// The three-line header of an entry in its three forms (plain box, plain
// dashes, ANSI colours) and the body lines of each news file.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "board/config.h"
#include "platform/host.h"
#include "session/state.h"

namespace news {

// The PC colours 0-7 in ANSI colour order: a PC colour's position here is its ANSI digit.
inline constexpr const char* kColorDigits = "04261537";
// Ends an ANSI header line, a body line and the ANSI news file.
inline constexpr const char* kReset = "\x1b[0m";

// Sets an item's colour pair (LINE, DATE, TITLE, TEXT) and rewrites its ANSI
// sequence to match.
void set_header_colour(session::State& state, int item, int fg, int bg);

// ORB.CFG as read into the state: its settings, and its header colours when
// it names them (the defaults stay otherwise).
void use_config(session::State& state, const board::Config& config);

// The visible date and title text: " December 11:  Title " or " December 11 ".
std::string header_text(const session::State& state, platform::Date date);
// The same text with the DATE, TITLE and LINE colour sequences.
std::string ansi_header_text(const session::State& state, platform::Date date);

// The month and day of a header's date text ("December 11", as header_text()
// writes it); none when the text names no such day.
std::optional<platform::Date> date_of_header(const session::State& state,
                                             std::string_view date_text);

// The header lines without their CR LF.
std::array<std::string, 3> plain_header(const session::State& state, platform::Date date);
std::array<std::string, 3> ansi_header(const session::State& state, platform::Date date);

// Opens the ANSI body once, right after header line 3, with no line end:
// bold yellow on black (ESC [1;33;40m).
inline constexpr std::string_view kAnsiBodyStart = "\x1b[1;33;40m";

// A body line without its CR LF.
std::string plain_body_line(const std::string& text);
std::string ansi_body_line(const session::State& state, const std::string& text);

}  // namespace news
