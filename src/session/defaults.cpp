// The start values of the state that ORB.CFG does not set.
#include "session/defaults.h"

namespace session {

void set_global_values(State& state) {
  static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
  for (int m = 1; m <= 12; ++m) state.MonthNames[m] = kMonths[m - 1];
  state.ColorItemNames = {" Line ", " Date ", " Title ", " Text "};
  state.HeaderColors = {ColourPair{1, 0}, ColourPair{6, 0}, ColourPair{2, 0}, ColourPair{3, 0}};
  // Bright blue, yellow, green and cyan on black: the LINE, DATE, TITLE and TEXT colours.
  state.HeaderSequences = {"\x1b[1;34;40m", "\x1b[1;33;40m", "\x1b[1;32;40m", "\x1b[1;36;40m"};
}

}  // namespace session
