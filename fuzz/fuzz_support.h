// What the fuzz targets share: a board folder of their own, a key stream made
// from the fuzzer's bytes, and a check that stops the run loudly.
#pragma once

#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/keys.h"

namespace fuzz_support {

// An invariant broken: libFuzzer keeps the input that did it.
#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

// A fresh temporary folder, removed with all it holds. It is made in memory
// where the system has a memory file system, as the program syncs what it
// writes and a disk would set the pace of the fuzzing.
class TempDir {
 public:
  TempDir() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "orb-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

  void write(std::string_view name, std::string_view bytes) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string read(std::string_view name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool exists(std::string_view name) const { return std::filesystem::exists(file(name)); }

 private:
  std::string path_;
};

// The fuzzer's bytes, taken from the front.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  std::uint8_t take(std::uint8_t fallback = 0) { return empty() ? fallback : data_[pos_++]; }
  std::string_view rest() const {
    return {reinterpret_cast<const char*>(data_) + pos_, size_ - pos_};
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// The extended keys and the odd characters of the key stream, in the order
// of the bytes 0x80, 0x81, ... that stand for them.
inline const std::vector<platform::Key>& special_keys() {
  static const std::vector<platform::Key> keys = [] {
    std::vector<platform::Key> list;
    for (const char* name :
         {"Left",  "Right", "Up",        "Down",       "PgUp",     "PgDn",      "Home", "End",
          "Ins",   "Del",   "Ctrl-Left", "Ctrl-Right", "Ctrl-End", "Ctrl-Home", "F1",   "F10",
          "Alt-Q", "Alt-0", "Alt-X",     "Ctrl-C",     "Ctrl-Z",   "F12",       "Enter"})
      list.push_back(*platform::key_by_name(name));
    list.push_back(platform::ordinary_key(0xE9));  // a character from the upper half
    return list;
  }();
  return keys;
}

// One byte as a keystroke: the printable characters stand for themselves, CR
// and LF for Enter, ESC, BS and DEL, and Tab for their keys; the bytes from
// 0x80 on (and the other control bytes) for the extended keys that edit,
// scroll, end fields and call the hot keys.
inline platform::Key key_for(std::uint8_t byte) {
  switch (byte) {
    case '\r':
    case '\n':
      return *platform::key_by_name("Enter");
    case 0x1B:
      return *platform::key_by_name("Esc");
    case 0x08:
    case 0x7F:
      return *platform::key_by_name("Backspace");
    case '\t':
      return *platform::key_by_name("Tab");
    default:
      break;
  }
  if (byte >= 0x20 && byte < 0x7F) return platform::ordinary_key(byte);
  const auto& specials = special_keys();
  return specials[(byte >= 0x80 ? byte - 0x80 : byte) % specials.size()];
}

}  // namespace fuzz_support
