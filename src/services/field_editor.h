// The single-line field editor and its options.
#pragma once

#include <string>
#include <string_view>

#include "services/io.h"

namespace services {

// Character classes a field accepts.
namespace char_class {
inline constexpr int kLetters = 1, kDigits = 2, kOther = 4, kHigh = 16, kBlank = 32;
}

// An empty fill text keeps the fill character; the three flags are set when not
// 0. The last argument (no wait for the display's retrace) is kept for the
// callers' sake: cells are always written at once.
void EDITOPT(Io& io, std::string_view fill, int exit_on_other_keys, int beep_rejected,
             int beep_full, int no_retrace_wait);

// Edits buffer (its length is the field width) in the cells from the cursor on.
// length: the text length in and out. exit_code: 13 Enter, 27 Esc, minus the scan
// code of an extended key that ended the field, 0 for an empty buffer.
void EDITFLD(Io& io, std::string& buffer, int& length, int class_mask, int must_fill, int attr,
             int& exit_code);

}  // namespace services
