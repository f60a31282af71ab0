// Whole editor sessions: the fuzzer's bytes are the operator's keys, through
// the virtual host into the running program, with a disk that may fill up.
// Between any two keys the entry holds at most 99 lines, no typed line is
// longer than 74 characters and the screen is the 80x25 grid; at the end each
// news file is either as it was before the run or complete: its new entry
// followed by every old entry.
#include "control/startup.h"
#include "fuzz_board.h"
#include "platform/error.h"

namespace {

using namespace fuzz_support;

const std::string kPreamble = "Welcome to the board\r\n";
const std::string kReset = "\x1b[0m\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  const std::uint8_t setup = in.take();
  static const OldEntries entries = old_entries(5);
  TempDir dir;
  const std::string old_plain = "An old preamble line\r\n" + entries.plain;
  const std::string old_ansi = entries.ansi + kReset;
  dir.write("news", old_plain);
  dir.write("newsg", old_ansi);
  const bool preamble = setup & 1;
  if (preamble) {
    dir.write("top", kPreamble);
    dir.write("ORB.CFG", "1,NEWS,1,TOP\r\n1,NEWSG,0\r\n1,0\r\n6,0\r\n2,0\r\n3,0\r\n");
  }
  make_merge_files(dir);

  platform::VirtualHost host(dir.path());
  static const std::int64_t kDiskSpace[] = {-1, -1, -1, -1, 0, 300, 3000, 1200};
  if (std::int64_t space = kDiskSpace[(setup >> 1) % 8]; space >= 0)
    host.files().set_disk_space(space);
  session::State state(host);
  while (!in.empty()) {
    host.press(key_for(in.take()));
    host.then([&] { check_step(state, host.screen()); });
  }
  host.hang_up();
  const int status = control::run(state, "");
  check_step(state, host.screen());
  FUZZ_CHECK(status == 0 || status == 1 || status == platform::exit_status::kFileRefused ||
             status == 128 + SIGHUP);

  const std::string plain = dir.read("news"), ansi = dir.read("newsg");
  if (plain != old_plain || ansi != old_ansi) {
    // Saved: the new entry on top, the old entries below it, the backups kept.
    FUZZ_CHECK(status == 0);
    FUZZ_CHECK(plain.rfind(preamble ? kPreamble + '\xFF' : "\xFF", 0) == 0);
    FUZZ_CHECK(ends_with(plain, entries.plain));
    FUZZ_CHECK(plain.size() > (preamble ? kPreamble.size() : 0) + entries.plain.size());
    FUZZ_CHECK(ansi.rfind("\xFF", 0) == 0 && ends_with(ansi, old_ansi));
    FUZZ_CHECK(dir.read("news.bak") == old_plain && dir.read("newsg.bak") == old_ansi);
  }
  return 0;
}
