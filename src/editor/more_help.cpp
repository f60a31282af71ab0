// The second help page, composed in a buffer of its own like the first.
#include "editor/more_help.h"

#include <string>

#include "services/dwindow.h"
#include "services/keyboard.h"
#include "services/screen_guard.h"
#include "services/text_output.h"
#include "services/text_screen.h"
#include "session/version.h"

namespace editor {
namespace {

// One text of the page, placed at its row and column in the page buffer.
struct HelpLine {
  int row;
  int col;
  const char* text;
};

// Written in table order with the page's colours, each at its own start column. A continued item
// repeats the column of the text above it.
constexpr HelpLine kMoreHelpLines[] = {
    {5, 4, "Command mode:  V - View the news as callers will see it after S."},
    {6, 23, "Nothing is written; Esc returns to the command mode."},
    {7, 23, "PgUp, PgDn, Up, Down, Home and End page it; Tab"},
    {8, 23, "shows the other news file (plain or ANSI)."},
    {9, 19, "K - Check the spelling of the title and the text."},
    {11, 4, "Keys:     [Ctrl-C] while typing asks to abort the session."},
    {12, 14, "[Alt-0] does what [F10] does, where the terminal keeps F10."},
    {13, 14, "[F1] while typing or at the command prompt shows this page."},
    {15, 4, "Command line (orb --help tells them all):"},
    {16, 14, "orb                     add an entry to the news files"},
    {17, 14, "orb -d NEWS             delete entries (also /D:NEWS)"},
    {18, 14, "orb view [--file NEWS]  page the news as callers see it;"},
    {19, 14, "                        Esc or Q leaves"},
    {20, 14, "orb html [--file NEWS] [-o FILE]"},
    {21, 14, "                        the news as one web page"},
    {24, 52, "Hit any key to return to ORB"},
};

}  // namespace

void more_help_page(services::Io& io) {
  using namespace services;
  // Copied before the guard takes the screen, so the old text area's top and bottom are still
  // known when it is given back.
  const services::TextOutput area = io.out;
  // Read before the page is drawn and restored last, after the screen is given back.
  const bool cursor_visible = io.screen().cursor_visible;
  ScreenGuard guard(io);
  CellBuffer page{};
  const bool colour = io.host.is_color();
  const int fg = colour ? 14 : 15;  // yellow on blue, as the first page
  const int bg = colour ? 1 : 0;
  int explode = 1;
  int shadow = 0;
  std::string title;
  // The frame and colours go into the page buffer, not onto the screen.
  DWINDOW(io, page, 2, 2, 24, 79, 2, fg, bg, explode, shadow, 0, title);
  BUFTEXT(page, "Orbwrite v" + std::string(session::kVersion) + "  -  What orb adds", 3, 22,
          MAKEATTR(fg, bg));
  for (const HelpLine& line : kMoreHelpLines)
    BUFTEXT(page, line.text, line.row, line.col, MAKEATTR(fg, bg));
  // The page is composed whole in the buffer before SCRREST copies rows 1-25 and columns 1-80 to
  // the screen.
  guard.take_whole_screen();
  SCRREST(io, page, 1, 1, 25, 80);

  next_key(io);  // taken: the key only leaves the page

  // The saved area bounds let the text area scroll as it did before the page.
  guard.give_back(area.top, area.bottom);
  show_cursor(io, cursor_visible);
}

}  // namespace editor
