// A board folder of a test's own with a virtual host on it: files in a fresh
// temporary directory, scripted keys, and the screen to read back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/virtual_host.h"
#include "session/state.h"

namespace testing_support {

// A temporary directory removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct Board {
  Board();

  TempDir dir;
  platform::VirtualHost host;
  session::State state;

  std::string path(std::string_view name) const { return dir.path() + "/" + std::string(name); }
  void write(std::string_view name, std::string_view bytes) const;
  std::string read(std::string_view name) const;
  bool exists(std::string_view name) const;
  // Modification time in nanoseconds since the epoch.
  long long mtime(std::string_view name) const;
  void set_mtime(std::string_view name, long long ns) const;

  // A row of the screen as code page 437 text, 80 characters.
  std::string row(int r) const { return host.screen().row_text(r); }
  // The attribute of one cell.
  int attr(int r, int c) const { return host.screen().at(r, c).attr; }
  // Runs the whole program on this board, like orb with that command tail; a
  // failure of the test when keys or checks of the script are left over.
  int run(const std::string& tail = "");
};

// Pads or cuts text to exactly n characters.
std::string pad(std::string_view text, std::size_t n = 80);

}  // namespace testing_support
