// The field editor under any keys and options: the field keeps its width, its
// length stays within it, the edit ends only with a key that may end it, and
// no cell outside the field changes.
#include "fuzz_support.h"
#include "platform/error.h"
#include "platform/virtual_host.h"
#include "services/field_editor.h"
#include "services/text_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::Bytes in(data, size);
  const int row = 1 + in.take() % 25;
  const int col = 1 + in.take() % 80;
  const int width = 1 + in.take() % (81 - col);
  const int class_mask = in.take();
  const int must_fill = in.take() & 1;
  const std::uint8_t flags = in.take();
  const char fill = static_cast<char>(in.take(' '));
  int length = in.take() % (width + 1);
  std::string buffer(static_cast<std::size_t>(width), 'q');

  platform::VirtualHost host("");
  services::Io io(host);
  services::EDITOPT(io, std::string(1, fill), flags & 1, flags & 2, flags & 4, flags & 8);
  while (!in.empty()) host.press(fuzz_support::key_for(in.take()));
  platform::Screen& screen = host.screen();
  const platform::Screen before = screen;
  try {
    for (;;) {
      screen.cursor_row = row;
      screen.cursor_col = col;
      int exit_code = 0;
      services::EDITFLD(io, buffer, length, class_mask, must_fill, 0x1E, exit_code);
      FUZZ_CHECK(buffer.size() == static_cast<std::size_t>(width));
      FUZZ_CHECK(length >= 0 && length <= width);
      FUZZ_CHECK(exit_code == 13 || exit_code == 27 || (exit_code < 0 && exit_code >= -255));
      if (exit_code < 0) FUZZ_CHECK(flags & 1);  // only then do other keys end it
      for (int r = 1; r <= platform::Screen::kRows; ++r)
        for (int c = 1; c <= platform::Screen::kCols; ++c)
          if (r != row || c < col || c >= col + width)
            FUZZ_CHECK(screen.at(r, c) == before.at(r, c));
    }
  } catch (const platform::ScriptExhausted&) {
  }
  return 0;
}
