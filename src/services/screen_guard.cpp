// The whole-screen save and give-back of the handlers' own pages.
#include "services/screen_guard.h"

#include <exception>

#include "services/text_output.h"

namespace services {

ScreenGuard::ScreenGuard(Io& io)
    : io_(io),
      row_(io.screen().cursor_row),
      col_(io.screen().cursor_col),
      exceptions_(std::uncaught_exceptions()) {
  // Rows 1-25 by columns 1-80 fill 2000 of the buffer's 2001 elements, from element 0 on.
  SCRSAVE(io_, cells_, 1, 1, 25, 80);
}

ScreenGuard::~ScreenGuard() {
  // A count higher than at construction means this destructor runs during unwinding, and then
  // nothing is given back.
  if (!given_back_ && std::uncaught_exceptions() == exceptions_) give_back();
}

void ScreenGuard::take_whole_screen() {
  set_text_area(io_, 1, 25);
  clear_text_area(io_);
}

void ScreenGuard::give_back(int top, int bottom) {
  set_text_area(io_, top, bottom);
  SCRREST(io_, cells_, 1, 1, 25, 80);
  put_cursor_back();
  // Keeps the destructor from restoring a second time over whatever is drawn after this call.
  given_back_ = true;
}

void ScreenGuard::put_cursor_back() { locate(io_, row_, col_); }

}  // namespace services
