// The news the benchmarks write: lines of words as an operator types them,
// and entries in both forms laid out as orb lays them out, with dates and
// titles that differ from entry to entry.
#pragma once

#include <string>
#include <vector>

#include "news/header.h"
#include "platform/machine.h"
#include "session/state.h"

namespace bench {

inline const char* const kWords[] = {"new",    "files",   "area", "upload", "caller", "message",
                                     "board",  "modem",   "node", "door",   "online", "sysop",
                                     "credit", "weekend", "mail", "echo"};

// A body line of up to 74 characters of words; seed carries on between calls.
inline std::string body_text(unsigned& seed) {
  std::string text;
  for (;;) {
    seed = seed * 1103515245u + 12345u;
    std::string word = kWords[(seed >> 16) % 16];
    if (text.size() + word.size() + 1 > 74) return text;
    if (!text.empty()) text += ' ';
    text += word;
  }
}

// 48 different entries in both forms, each as orb writes it.
struct Entries {
  std::vector<std::string> plain, ansi;
};

inline Entries make_entries(session::State& state) {
  Entries entries;
  unsigned seed = 1;
  for (int k = 0; k < 48; ++k) {
    platform::Date date{2000, 1 + k % 12, 1 + (k * 7) % 28};
    state.EntryTitle =
        k % 5 == 0 ? "" : "Entry number " + std::to_string(k) + " of the bench board";
    std::string plain, ansi;
    for (const auto& line : news::plain_header(state, date)) plain += line + "\r\n";
    for (const auto& line : news::ansi_header(state, date)) ansi += line + "\r\n";
    ansi += news::kAnsiBodyStart;
    for (int i = 0; i < 6 + k % 10; ++i) {
      std::string text = body_text(seed);
      plain += news::plain_body_line(text) + "\r\n";
      ansi += news::ansi_body_line(state, text) + "\r\n";
    }
    entries.plain.push_back(plain);
    entries.ansi.push_back(ansi);
  }
  return entries;
}

}  // namespace bench
