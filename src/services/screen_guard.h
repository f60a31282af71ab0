// Saving and giving back the whole screen around a page of the program's own:
// the hot keys' handlers and the colour setup work on a screen of their own and
// leave the interrupted step's screen as they found it.
#pragma once

#include "services/io.h"
#include "services/text_screen.h"

namespace services {

// Saves every cell and the cursor position when made. Gives both back when
// give_back() is called, or when it goes out of scope on a normal return; not
// while an exception unwinds, so the error handler writes on the screen as the
// failure left it.
class ScreenGuard {
 public:
  explicit ScreenGuard(Io& io);
  ~ScreenGuard();
  ScreenGuard(const ScreenGuard&) = delete;
  ScreenGuard& operator=(const ScreenGuard&) = delete;

  // Makes the whole screen the scrolling text area and clears it, for the page.
  void take_whole_screen();
  // Puts every cell back, makes rows top-bottom the scrolling text area and
  // puts the cursor back. The saved screen covers every cell, status rows
  // included: nothing need be cleared or drawn under it.
  void give_back(int top = 3, int bottom = 24);
  // The cursor back where it was saved.
  void put_cursor_back();

 private:
  Io& io_;
  CellBuffer cells_{};
  int row_;
  int col_;
  int exceptions_;
  bool given_back_ = false;
};

}  // namespace services
