// The console interpreter on any text a news file may hold: colour sequences
// and every other escape or control sequence change only cells of the 80x25
// screen, the cursor stays on it, and the console's colour stays a PC colour.
#include "fuzz_support.h"
#include "platform/virtual_host.h"
#include "services/console.h"
#include "services/keyboard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::Bytes in(data, size);
  const std::uint8_t start = in.take();
  const std::string_view text = in.rest();
  platform::VirtualHost host("");
  services::Io io(host);
  platform::Screen& screen = host.screen();
  screen.cursor_row = 1 + start % 25;
  screen.cursor_col = 1 + (start / 25) % 80;
  // Through DOSWRITE in pieces, as the deletion tool writes its lines.
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto first = static_cast<unsigned char>(text[pos]);
    std::size_t n = std::min<std::size_t>(1 + first % 7, text.size() - pos);
    if (first & 1)
      services::DOSWRITE(io, text.substr(pos, n));
    else
      services::console_write(io, text.substr(pos, n));
    pos += n;
    FUZZ_CHECK(screen.cursor_row >= 1 && screen.cursor_row <= platform::Screen::kRows);
    FUZZ_CHECK(screen.cursor_col >= 1 && screen.cursor_col <= platform::Screen::kCols);
    FUZZ_CHECK(io.console.fg >= 0 && io.console.fg <= 15);
    FUZZ_CHECK(io.console.bg >= 0 && io.console.bg <= 7);
    FUZZ_CHECK(services::console_attr(io) >= 0 && services::console_attr(io) <= 0xFF);
  }
  FUZZ_CHECK(screen.row_text(25).size() == 80);
  return 0;
}
