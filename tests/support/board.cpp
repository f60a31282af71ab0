/*
 * Gives each test a board folder of its own: a fresh temporary directory, deleted with its
 * contents when the Board goes, a virtual host rooted there and a session state on that host. The
 * file helpers read and write raw bytes under the folder and get or set modification times in
 * nanoseconds. run drives a whole session and fails the test if the script was not used up.
 */
#include "support/board.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "control/startup.h"

namespace testing_support {

TempDir::TempDir() {
  // mkdtemp rewrites the trailing XXXXXX in place, so the pattern has to sit in a writable string.
  std::string base = std::filesystem::temp_directory_path() / "orb-test-XXXXXX";
  if (!mkdtemp(base.data())) throw std::runtime_error("mkdtemp failed");
  path_ = base;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when the removal fails.
  std::filesystem::remove_all(path_, ec);
}

// Members are built in declaration order, dir, host, state, which is what lets host take the
// directory's path and state take the host.
Board::Board() : host(dir.path()), state(host) {}

void Board::write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Board::read(std::string_view name) const {
  std::ifstream in(path(name), std::ios::binary);
  if (!in) throw std::runtime_error("no file " + std::string(name));
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Board::exists(std::string_view name) const { return std::filesystem::exists(path(name)); }

long long Board::mtime(std::string_view name) const {
  struct stat st;
  if (::stat(path(name).c_str(), &st) != 0)
    throw std::runtime_error("no file " + std::string(name));
  // The seconds are scaled to nanoseconds in long long; e.g. 2 s and 5 ns give 2000000005.
  return st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
}

void Board::set_mtime(std::string_view name, long long ns) const {
  struct timespec times[2];
  // Access and modification times both get the same value, split back into whole seconds and
  // leftover nanoseconds.
  times[0].tv_sec = times[1].tv_sec = ns / 1000000000LL;
  times[0].tv_nsec = times[1].tv_nsec = ns % 1000000000LL;
  ::utimensat(AT_FDCWD, path(name).c_str(), times, 0);
}

int Board::run(const std::string& tail) {
  int status = control::run(host, tail);
  // A whole session uses up its script: a key or check left over was never
  // pressed or run, and what the test meant to check went unchecked.
  EXPECT_EQ(host.keys_left(), 0u) << "keys or checks of the script were left over";
  return status;
}

std::string pad(std::string_view text, std::size_t n) {
  std::string s(text.substr(0, std::min(n, text.size())));
  s.resize(n, ' ');
  return s;
}

}  // namespace testing_support
