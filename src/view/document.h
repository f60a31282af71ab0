// A news file as its caller sees it, rendered lazily: rows are rendered when
// asked for, from the file read as a stream, and marks taken on the way (the
// page index) let a later page start near its rows instead of at the top.
// Memory stays the same whatever the file's size: the marks are thinned out
// as they grow, and only the rows asked for are kept.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "view/emulator.h"

namespace view {

// One part of what is shown: bytes held in memory, or a file's lines, each
// ending in CR LF as the program writes them, up to its end or a character 26.
struct Part {
  std::string bytes;  // shown as they stand when name is empty
  std::string name;   // a file, by its DOS name
  // Only the file's lines from the first one that begins with the header mark
  // (the old entries a save copies from a backup).
  bool from_first_header = false;
};

class Document {
 public:
  Document(const platform::Files& files, std::vector<Part> parts);

  // Rows first to first + count - 1 (0-based); fewer, or none, at the end.
  std::vector<Row> rows(std::size_t first, std::size_t count);
  // The number of rows, once the end has been reached.
  std::optional<std::size_t> total() const { return total_; }
  // Renders to the end; the number of rows.
  std::size_t count_all();
  // Every row in order, rendered as it goes and held nowhere.
  void each_row(const std::function<void(const Row&)>& out);

 private:
  struct Mark {
    std::size_t part = 0;
    std::uint64_t offset = 0;  // a line's start in the part's file
    bool skipping = false;     // still before the first header line
    std::size_t rows = 0;      // rows finished before it
    std::optional<Snapshot> snap;
  };
  // Renders from a mark; every finished row goes to out with its number; stops
  // once out returns false, or at the end.
  void run(const Mark& from, const std::function<bool(std::size_t, const Row&)>& out,
           bool take_marks);
  bool run_file(Emulator& emu, const Mark& from, std::size_t part, bool& stop, bool take_marks);
  void note_mark(Emulator& emu, std::size_t part, std::uint64_t offset);
  void reached_end(Emulator& emu);

  const platform::Files& files_;
  std::vector<Part> parts_;
  std::vector<Mark> marks_;
  std::size_t spacing_;   // rows between two marks
  std::size_t done_ = 0;  // rows finished in the current run
  std::optional<std::size_t> total_;
  std::vector<Row> end_rows_;  // the screen's rows left at the end
};

// True for a row with nothing visible on it.
bool is_blank(const Row& row);

}  // namespace view
