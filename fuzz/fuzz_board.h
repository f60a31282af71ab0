// A bulletin board for the session targets: news files of real entries, a
// few merge files (one of long lines, a named pipe, a folder), and the checks
// that hold at every step of a session.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "news/header.h"
#include "platform/virtual_host.h"
#include "session/defaults.h"
#include "session/state.h"

namespace fuzz_support {

// The mark that only merged text carries: no key of the key stream types it.
inline constexpr char kMergedMark = '\xB0';

// Entries in both forms written on earlier days, each with a body of a few lines.
struct OldEntries {
  std::string plain, ansi;
};

inline OldEntries old_entries(int count) {
  platform::VirtualHost host("");
  session::State state(host);
  session::set_global_values(state);
  OldEntries entries;
  for (int k = 0; k < count; ++k) {
    platform::Date date{2020, 1 + k % 12, 1 + k % 28};
    state.EntryTitle = k % 3 ? "Old entry " + std::to_string(k) : "";
    for (const auto& line : news::plain_header(state, date)) entries.plain += line + "\r\n";
    for (const auto& line : news::ansi_header(state, date)) entries.ansi += line + "\r\n";
    entries.ansi += news::kAnsiBodyStart;
    for (int i = 0; i <= k % 4; ++i) {
      std::string text = "Body line " + std::to_string(i) + " of entry " + std::to_string(k);
      entries.plain += news::plain_body_line(text) + "\r\n";
      entries.ansi += news::ansi_body_line(state, text) + "\r\n";
    }
  }
  return entries;
}

// Lines of text split at CR LF (every line of the boards' files ends with one).
inline std::vector<std::string> crlf_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

inline void make_merge_files(const TempDir& dir) {
  dir.write("m", "merged line\r\n" + std::string(200, kMergedMark) + "\r\n\r\nlast" +
                     std::string(3, kMergedMark));
  std::string many;
  for (int i = 0; i < 120; ++i) many += "line " + std::to_string(i) + "\r\n";
  dir.write("l", many);
  ::mkfifo(dir.file("p").c_str(), 0600);
  std::filesystem::create_directory(dir.file("d"));
}

// What holds between any two keys of a session.
inline void check_step(const session::State& state, const platform::Screen& screen) {
  FUZZ_CHECK(state.UsedLines >= 0 && state.UsedLines <= 99);
  for (int i = 1; i <= state.UsedLines; ++i) {
    const std::string& line = state.EntryText[static_cast<std::size_t>(i)];
    // A typed line holds at most 74 characters; only merged text is longer.
    FUZZ_CHECK(line.size() <= 74 || line.find(kMergedMark) != std::string::npos);
  }
  FUZZ_CHECK(screen.cells.size() == 80 * 25);
  FUZZ_CHECK(screen.cursor_row >= 1 && screen.cursor_row <= 25);
  FUZZ_CHECK(screen.cursor_col >= 1 && screen.cursor_col <= 80);
}

inline bool ends_with(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace fuzz_support
