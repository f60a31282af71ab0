// The line reader against a plain model of its rules (lines end at CR LF or a
// lone LF, a lone CR stays, a character 26 ends the file, a last line without
// its end counts), with a buffer as small as one byte so that every line is
// longer than it: pieces joined give the lines, next() cuts at its limit, and
// the bulk runs give the same bytes.
#include <fcntl.h>

#include "fuzz_support.h"
#include "platform/error.h"
#include "platform/files/files.h"

namespace {

std::vector<std::string> model_lines(std::string_view bytes) {
  if (auto z = bytes.find('\x1a'); z != std::string_view::npos) bytes = bytes.substr(0, z);
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    std::size_t nl = bytes.find('\n');
    std::string_view line = bytes.substr(0, nl);
    if (nl != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (nl == std::string_view::npos) break;
    bytes.remove_prefix(nl + 1);
  }
  return lines;
}

platform::LineReader open(const fuzz_support::TempDir& dir, std::size_t buffer) {
  int fd = ::open(dir.file("f").c_str(), O_RDONLY | O_CLOEXEC);
  FUZZ_CHECK(fd >= 0);
  return platform::LineReader(fd, dir.file("f"), buffer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::Bytes in(data, size);
  const std::size_t buffer = 2 + in.take() % 64;
  const std::size_t limit = in.take() % 80;
  const std::string_view text = in.rest();
  static const fuzz_support::TempDir dir;
  dir.write("f", text);
  const std::vector<std::string> expected = model_lines(text);

  {  // pieces, each no longer than the buffer
    platform::LineReader reader = open(dir, buffer);
    std::vector<std::string> lines(1);
    std::string_view piece;
    bool line_end = false;
    while (reader.next_piece(piece, line_end)) {
      FUZZ_CHECK(piece.size() <= buffer);
      lines.back().append(piece);
      if (line_end) lines.emplace_back();
    }
    FUZZ_CHECK(line_end || lines.size() == 1);
    lines.pop_back();
    FUZZ_CHECK(lines == expected);
  }
  {  // whole lines up to the limit
    platform::LineReader reader = open(dir, buffer);
    std::string line;
    for (const std::string& want : expected) {
      FUZZ_CHECK(reader.next(line, limit));
      FUZZ_CHECK(line == want.substr(0, limit));
      FUZZ_CHECK(reader.cut() == (want.size() > limit));
    }
    FUZZ_CHECK(!reader.next(line, limit));
  }
  {  // bulk runs mixed with views, as the copying code takes them
    platform::LineReader reader = open(dir, buffer);
    std::vector<std::string> lines;
    std::string_view view;
    try {
      for (;;) {
        std::string_view run = reader.take_run();
        if (!run.empty()) {
          FUZZ_CHECK(run.size() >= 2 && run.substr(run.size() - 2) == "\r\n");
          for (const std::string& line : model_lines(run)) lines.push_back(line);
          continue;
        }
        if (!reader.next(view)) break;
        lines.emplace_back(view);
      }
      FUZZ_CHECK(lines == expected);
    } catch (const platform::OrbError& e) {
      FUZZ_CHECK(e.code == 7);  // a line longer than the buffer
    }
  }
  return 0;
}
