// DWINDOW: a framed window drawn into a cell buffer in screen layout, in one of
// five frame styles, with an optional title in the top line, an optional shadow
// below and to the left, and optionally growing out of its centre.
#include "services/dwindow.h"

#include <algorithm>

namespace services {
namespace {

// Code page 437 frame characters of one style.
struct FrameStyle {
  char top_left, top, top_right, side, bottom_left, bottom, bottom_right;
};

constexpr char cp(int code) { return static_cast<char>(code); }

// Styles 1-4; style 5 (and 0) is blank all round.
constexpr FrameStyle kStyles[] = {
    {cp(218), cp(196), cp(191), cp(179), cp(192), cp(196), cp(217)},  // 1 single ┌─┐│└─┘
    {cp(201), cp(205), cp(187), cp(186), cp(200), cp(205), cp(188)},  // 2 double ╔═╗║╚═╝
    {cp(214), cp(196), cp(183), cp(186), cp(211), cp(196), cp(189)},  // 3 ╓─╖║╙─╜
    {cp(213), cp(205), cp(184), cp(179), cp(212), cp(205), cp(190)},  // 4 ╒═╕│╘═╛
    {' ', ' ', ' ', ' ', ' ', ' ', ' '},                              // 5 blank
};

constexpr char kShade = cp(176);  // ░

struct Window {
  int style, attr, title_attr;  // title_attr -1: the title keeps the window's attribute
  int shadow;                   // 0 none, else the shadow's attribute + 1
  const std::string& title;
};

// Draws the window with inside r: top line (with the title), side lines,
// bottom line and shadow.
void draw(CellBuffer& buffer, const Window& win, const Rect& r) {
  const FrameStyle& s = kStyles[std::clamp(win.style, 1, 5) - 1];
  int w = std::max(r.right - r.left + 1, 0);
  std::string top = s.top_left + std::string(w, s.top) + s.top_right;
  std::string side = s.side + std::string(w, ' ') + s.side;
  std::string bottom = s.bottom_left + std::string(w, s.bottom) + s.bottom_right;
  bool titled = !win.title.empty() && static_cast<int>(win.title.size()) <= (w + 2) - 5;
  if (titled) top.replace(1, win.title.size() + 2, "[" + win.title + "]");
  BUFTEXT(buffer, top, r.top - 1, r.left - 1, win.attr);
  if (titled && win.title_attr != -1)
    BUFTEXT(buffer, win.title, r.top - 1, r.left + 1, win.title_attr);
  for (int row = r.top; row <= r.bottom; ++row) BUFTEXT(buffer, side, row, r.left - 1, win.attr);
  BUFTEXT(buffer, bottom, r.bottom + 1, r.left - 1, win.attr);
  if (win.shadow == 0) return;
  int shade_attr = win.shadow - 1;
  for (int row = r.top; row <= r.bottom + 1; ++row)
    BUFTEXT(buffer, std::string(2, kShade), row, r.left - 3, shade_attr);
  BUFTEXT(buffer, std::string(w + 2, kShade), r.bottom + 2, r.left - 3, shade_attr);
}

// Grows the window from its centre: 3 columns on each side and 1 row at top and
// bottom per step, never beyond the requested edges, drawing every step.
void explode(CellBuffer& buffer, const Window& win, const Rect& want) {
  int half = (want.right - want.left + 1) / 2;
  int vhalf = (want.bottom - want.top + 1) / 2;
  Rect cur{want.top + vhalf, want.left + half, want.bottom - vhalf, want.right - half};
  for (;;) {
    Rect before = cur;
    if (want.left < cur.left) cur.left = std::max(cur.left - 3, want.left);
    if (want.right > cur.right) cur.right = std::min(cur.right + 3, want.right);
    if (want.top < cur.top) --cur.top;
    if (want.bottom > cur.bottom) ++cur.bottom;
    draw(buffer, win, cur);
    // A rectangle that stops changing short of the requested one (never passed
    // by the system) ends the growth too.
    if (cur == want || cur == before) return;
  }
}

}  // namespace

void DWINDOW(Io& io, CellBuffer& buffer, int top, int left, int bottom, int right, int style,
             int fg, int bg, int& explode_flag, int& shadow, int title_colour, std::string& title) {
  io.screen().cursor_visible = false;
  if (style == 0) style = 5;
  int shadow_attr = shadow == -1 ? 0 : (shadow & 0xFF);
  Window win{style, MAKEATTR(fg, bg), title_colour == -1 ? -1 : MAKEATTR(title_colour, bg),
             shadow == 0 ? 0 : shadow_attr + 1, title};
  Rect want{top, left, bottom, right};
  if (explode_flag == -1)
    explode(buffer, win, want);
  else
    draw(buffer, win, want);
  title.clear();
  shadow = 0;
  explode_flag = 0;
}

}  // namespace services
