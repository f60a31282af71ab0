// Whole sessions of the entry deletion tool (/D:): the fuzzer's bytes are the
// operator's keys on a news file of up to 39 entries (so both the short and
// the paged list are reached), with a disk that may fill up. At every step
// the screen is the 80x25 grid; at the end the news file holds its old lines
// less whole deleted entries, in order, and the work copy is gone unless a
// failure kept it.
#include "control/startup.h"
#include "deletion/entry_deletion.h"
#include "fuzz_board.h"
#include "platform/error.h"

namespace {

using namespace fuzz_support;

// True when every line of part appears in whole, in the same order.
bool is_subsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  std::size_t j = 0;
  for (const std::string& line : part) {
    while (j < whole.size() && whole[j] != line) ++j;
    if (j == whole.size()) return false;
    ++j;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  const std::uint8_t setup = in.take();
  const int count = setup % 40;
  const bool ansi = setup & 0x40;
  static std::vector<OldEntries> boards;
  if (boards.empty())
    for (int n = 0; n < 40; ++n) boards.push_back(old_entries(n));
  TempDir dir;
  const std::string old_news =
      "Preamble line\r\n" + (ansi ? boards[count].ansi + "\x1b[0m\r\n" : boards[count].plain);
  dir.write("news", old_news);

  platform::VirtualHost host(dir.path());
  if (setup & 0x80) host.files().set_disk_space(old_news.size() + 100 * (setup & 7));
  session::State state(host);
  while (!in.empty()) {
    host.press(key_for(in.take()));
    host.then([&] { check_step(state, host.screen()); });
  }
  host.hang_up();
  const int status = control::run(state, "/D:news");
  check_step(state, host.screen());
  FUZZ_CHECK(status == platform::exit_status::kDone || status == platform::exit_status::kError ||
             status == platform::exit_status::kFileRefused || status == 128 + SIGHUP);

  const std::string news = dir.read("news");
  FUZZ_CHECK(news.empty() || ends_with(news, "\r\n"));
  FUZZ_CHECK(is_subsequence(crlf_lines(news), crlf_lines(old_news)));
  if (status != platform::exit_status::kError) FUZZ_CHECK(!dir.exists("ORB-ID.WRK"));
  return 0;
}
