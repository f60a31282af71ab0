// The configuration mode (F10): a preview of an entry header in the ANSI
// file's colours, a menu of its four colour pairs and a pair editor that
// changes one pair with the arrow keys. End in the menu puts the working
// colours into effect for the rest of the run; ESC drops them.
#include "colours/config_mode.h"

#include <array>
#include <string>
#include <vector>

#include "news/header.h"
#include "services/keyboard.h"
#include "services/screen_guard.h"
#include "services/text_output.h"
#include "services/text_screen.h"
#include "session/attributes.h"

namespace colours {
namespace attr = session::attr;
namespace {

using session::ColourPair;
using session::State;
using namespace services;

using Colours = std::array<ColourPair, 4>;

using platform::key_char::kEsc;

constexpr char cp(int code) { return static_cast<char>(code); }

// The cells each item colours, blanks beside the preview's texts included.
const std::array<std::vector<Rect>, 4> kItemRects = {{
    {{1, 2, 1, 78}, {2, 2, 2, 6}, {2, 40, 2, 78}, {3, 2, 3, 78}},  // LINE
    {{2, 7, 2, 20}},                                               // DATE
    {{2, 21, 2, 39}},                                              // TITLE
    {{4, 2, 5, 78}},                                               // TEXT
}};

// On screen a header foreground is always bright.
int pair_attr(const ColourPair& pair) { return MAKEATTR(pair.fg + 8, pair.bg); }

// Gives the item's cells the colours of its pair, characters unchanged.
void recolour(Io& io, const Colours& colours, int item) {
  for (const Rect& r : kItemRects[item])
    SETATTR(io, r.top, r.left, r.bottom, r.right, pair_attr(colours[item]));
}

// A header in the colours in effect: a double box around the date and title on
// row 2, with a double rule from the box out to columns 2 and 78, and two body lines.
void draw_preview(Io& io, const Colours& colours) {
  const int line = pair_attr(colours[session::kLine]);
  const std::string rule33(33, cp(205));                         // ═
  PUTTEXT(io, cp(201) + rule33 + cp(187), 1, 6, line);           // ╔═╗
  PUTTEXT(io, std::string(4, cp(205)) + cp(185), 2, 2, line);    // ════╣
  PUTTEXT(io, cp(204) + std::string(38, cp(205)), 2, 40, line);  // ╠═══
  PUTTEXT(io, cp(200) + rule33 + cp(188), 3, 6, line);           // ╚═╝
  PUTTEXT(io, " December 11: ", 2, 7, pair_attr(colours[session::kDate]));
  PUTTEXT(io, " This is my title! ", 2, 21, pair_attr(colours[session::kTitle]));
  const int text = pair_attr(colours[session::kText]);
  PUTTEXT(io, "And of course, the body of the news text would follow the title bar", 4, 3, text);
  PUTTEXT(io, "using the specified colors.", 5, 3, text);
}

// The menu below the preview; LINE becomes the current item.
void draw_menu(Io& io, const Colours& work) {
  SCROLLUP(io, 8, 1, 25, 80, 0);
  static const char* const kChoices[] = {"to redefine LINE colors",  "to redefine DATE colors",
                                         "to redefine TITLE colors", "to redefine TEXT colors",
                                         "to Exit with no changes",  "to Exit and Save changes"};
  for (int i = 0; i < 6; ++i) PUTTEXT(io, kChoices[i], 16 + i, 36, attr::kLightGreenOnBlack);
  PUTTEXT(io, "Press:", 16, 24, attr::kLightCyanOnBlack);
  for (int i = 0; i < 4; ++i)
    PUTTEXT(io, std::string(1, static_cast<char>('1' + i)), 16 + i, 33, attr::kYellowOnBlack);
  PUTTEXT(io, "ESC", 20, 32, attr::kYellowOnBlack);
  PUTTEXT(io, "END", 21, 32, attr::kYellowOnBlack);
  recolour(io, work, session::kLine);
}

void draw_pair_editor(State& state, int item) {
  Io& io = state.io;
  SCROLLUP(io, 8, 1, 25, 80, 0);
  PUTTEXT(io, "Press:", 16, 25, attr::kLightCyanOnBlack);
  PUTTEXT(io, std::string{cp(24), ' ', cp(25)}, 16, 33, attr::kYellowOnBlack);  // ↑ ↓
  PUTTEXT(io, std::string{cp(26), ' ', cp(27)}, 17, 33, attr::kYellowOnBlack);  // → ←
  PUTTEXT(io, "END", 18, 33, attr::kYellowOnBlack);
  PUTTEXT(io, "/", 16, 34, attr::kLightGreenOnBlack);
  PUTTEXT(io, "/", 17, 34, attr::kLightGreenOnBlack);
  PUTTEXT(io, "to change foreground", 16, 37, attr::kLightGreenOnBlack);
  PUTTEXT(io, "to change background", 17, 37, attr::kLightGreenOnBlack);
  PUTTEXT(io, "to return to menu", 18, 37, attr::kLightGreenOnBlack);
  PUTTEXT(io, "* Redefining" + state.ColorItemNames[item] + "Colors *", 14, 28,
          attr::kWhiteOnBlack);
}

// Colour numbers 0-7 wrap round both ways.
int step(int colour, int by) { return (colour + by + 8) % 8; }

// Changes the item's pair with the arrow keys until End; ordinary keys are ignored.
void pair_editor(State& state, Colours& work, int item) {
  draw_pair_editor(state, item);
  ColourPair& pair = work[item];
  for (;;) {
    platform::Key key = next_key(state.io);
    if (!key.extended()) continue;
    switch (key.scan) {
      case platform::scan::kUp:
        pair.fg = step(pair.fg, 1);
        break;
      case platform::scan::kDown:
        pair.fg = step(pair.fg, -1);
        break;
      case platform::scan::kRight:
        pair.bg = step(pair.bg, 1);
        break;
      case platform::scan::kLeft:
        pair.bg = step(pair.bg, -1);
        break;
      case platform::scan::kEnd:
        return;
      default:
        continue;
    }
    recolour(state.io, work, item);
  }
}

// The menu until ESC (false) or End (true).
bool menu(State& state, Colours& work) {
  Io& io = state.io;
  draw_menu(io, work);
  for (;;) {
    show_cursor(io, false);
    platform::Key key = next_key(io);
    if (!key.extended() && key.ch >= '1' && key.ch <= '4') {
      pair_editor(state, work, key.ch - '1');
      draw_menu(io, work);
    } else if (!key.extended() && key.ch == kEsc) {
      return false;
    } else if (key.extended() && key.scan == platform::scan::kEnd) {
      return true;
    }
  }
}

void show_notice(Io& io) {
  PUTTEXT(io, "You are not editing an ANSI version of the News file!!", 11, 14,
          attr::kLightRedOnBlack);
  PUTTEXT(io, "There is no need to configure output colors.", 13, 19, attr::kLightRedOnBlack);
  PUTTEXT(io, "Hit any key to return to ORB", 15, 27, attr::kWhiteOnBlack);
  wait_for_key(io);
}

}  // namespace

void configuration_mode(State& state) {
  Io& io = state.io;
  auto& host = state.host();
  host.enable_trap(session::kHelpKey, false);
  host.enable_trap(session::kConfigKey, false);
  ScreenGuard guard(io);
  guard.take_whole_screen();
  Colours work = state.HeaderColors;

  if (state.settings.EditGraphics == 0) {
    show_notice(io);
  } else {
    draw_preview(io, state.HeaderColors);
    if (menu(state, work))
      for (int item = session::kLine; item <= session::kText; ++item)
        news::set_header_colour(state, item, work[item].fg, work[item].bg);
  }

  guard.give_back();
  const bool command_mode = state.mode == session::EditorMode::command;
  if (!command_mode) show_cursor(io, true);
  // Home stays the review key of the command mode.
  host.enable_trap(session::kHelpKey, !command_mode);
  host.enable_trap(session::kConfigKey, true);
  KEYFLUSH(io);
}

}  // namespace colours
