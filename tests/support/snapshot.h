// The screen as it stands, and a check that it stands so again: for handlers
// that must give the screen back exactly as they found it.
#pragma once

#include <gtest/gtest.h>

#include "support/board.h"

namespace testing_support {

struct Snapshot {
  platform::Screen screen;
  void take(const Board& b) { screen = b.host.screen(); }
  void expect_same(const Board& b) const {
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(b.row(r), screen.row_text(r)) << "row " << r;
    EXPECT_TRUE(b.host.screen().cells == screen.cells);
    EXPECT_EQ(b.host.screen().cursor_row, screen.cursor_row);
    EXPECT_EQ(b.host.screen().cursor_col, screen.cursor_col);
  }
};

}  // namespace testing_support
