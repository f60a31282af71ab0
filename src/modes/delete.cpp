// orb delete N...: the board taken, every number checked against every news
// file, then one rewrite per file without those entries, as /D: rewrites a
// file: the new file made whole beside it, then renamed over it.
#include "modes/delete.h"

#include <algorithm>

#include "board/transaction.h"
#include "deletion/rewrite.h"
#include "modes/board_wait.h"
#include "modes/news_source.h"
#include "news/entry_text.h"
#include "platform/error.h"
#include "platform/files/file_kind.h"

namespace modes {
namespace {

namespace status = platform::exit_status;

struct Target {
  std::string name;
  news::NewsScan scan;
};

// The news files the deletion works on: --file, or the edited ones of ORB.CFG.
std::vector<std::string> target_names(Context& context, const DeleteOptions& options) {
  if (!options.file.empty()) return {options.file};
  session::Settings settings = context.settings();
  std::vector<std::string> names;
  if (settings.EditPlain) names.push_back(settings.PlainName);
  if (settings.EditGraphics) names.push_back(settings.GraphicsName);
  if (names.empty()) throw Failure{status::kConfig, "ORB.CFG edits no news file"};
  return names;
}

// A news file that is there and is a regular file, and its entries as far as
// the last one deleted and the one after it (the rest only skimmed).
Target scanned(platform::Files& files, const std::string& name, long last) {
  platform::FileKind kind = platform::file_kind(files, name);
  if (platform::refused_kind(kind))
    throw Failure{status::kFileRefused, platform::refusal_text(name, kind)};
  if (kind == platform::FileKind::absent)
    throw Failure{status::kNotFound, name + " does not exist"};
  return Target{name, news::scan_news_file(files, name, static_cast<std::size_t>(last))};
}

// Entry n of the first file and of another must say the same date and title.
void check_same_entry(const Target& first, const Target& other, long n) {
  auto fields = [n](const Target& t) {
    return news::read_header(t.scan.entries[static_cast<std::size_t>(n - 1)].marker_line);
  };
  news::HeaderFields a = fields(first), b = fields(other);
  if (a.date == b.date && a.title == b.title) return;
  throw Failure{status::kFilesDiffer,
                "entry " + std::to_string(n) + " of " + first.name + " (" + utf8_text(a.date) +
                    ": " + utf8_text(a.title) + ") is not that of " + other.name + " (" +
                    utf8_text(b.date) + ": " + utf8_text(b.title) + "): nothing was deleted"};
}

std::vector<news::ByteRange> dropped_ranges(const news::NewsScan& scan, std::vector<long> numbers) {
  std::sort(numbers.begin(), numbers.end());
  std::vector<news::ByteRange> ranges;
  for (long n : numbers) ranges.push_back(news::entry_extent(scan, static_cast<int>(n)));
  return ranges;
}

// Every check before the first rewrite, so a refusal touches nothing.
void delete_held(Context& context, const std::vector<std::string>& names,
                 const std::vector<long>& numbers, board::Reporter& reporter) {
  platform::Files& files = context.machine.files();
  std::vector<Target> targets;
  long last = *std::max_element(numbers.begin(), numbers.end());
  for (const std::string& name : names) {
    // A rewrite of this file cut off in another run is finished or cleared first.
    if (std::string done = board::recover_rewrite(files, name); !done.empty())
      reporter.tell(done.substr(0, done.find_last_not_of('.') + 1));
    targets.push_back(scanned(files, name, last));
    for (long n : numbers) check_entry_number(targets.back().scan, name, n);
  }
  for (std::size_t i = 1; i < targets.size(); ++i)
    for (long n : numbers) check_same_entry(targets[0], targets[i], n);
  for (const Target& target : targets)
    deletion::rewrite_news(files, target.name, target.name, target.scan,
                           dropped_ranges(target.scan, numbers));
}

}  // namespace

int delete_entries(Context& context, const DeleteOptions& options) {
  return run_mode(context, [&] {
    std::vector<std::string> names = target_names(context, options);
    WaitingReporter reporter(context.machine);
    board::Transaction txn(context.machine, reporter, session::Settings{});
    try {
      take_board_waiting(context.machine, reporter, options.wait_seconds,
                         [&] { txn.take_board_for_rewrite(names.front()); });
      delete_held(context, names, options.numbers, reporter);
    } catch (...) {
      txn.end_cut_short();
      throw;
    }
    txn.end_cut_short();
    return status::kDone;
  });
}

}  // namespace modes
