// The command line read the Unix way: the decisions, and the real program
// answering help, version and a wrong option without touching the board.
#include "control/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/error.h"
#include "session/version.h"
#include "support/board.h"
#include "test_paths.h"

namespace {

using control::Command;
using Action = Command::Action;

// The mode a command starts: "" the editor, "/D:" the deletion tool, or a word.
std::string mode_of(const Command& command) {
  // A command with no mode gives "-", which the rows below expect for help, version and most
  // refusals at the top level.
  return command.mode == nullptr ? "-" : command.mode->name;
}

// Each row goes through read_command_line alone. A "--help" anywhere wins, so {"abc", "--help"} is
// help though {"abc"} alone is refused. A "-d" is rewritten to "/D:" and the words after it are
// joined by single spaces: {"-d", "news.txt", "more"} gives the tail "/D:news.txt more". A
// "/d:news" keeps its own case in the tail while the mode is still "/D:".
TEST(CommandLine, OldFormsKeepTheirMeaning) {
  struct Row {
    std::vector<std::string> args;
    Action action;
    std::string mode;
    std::string tail;
  };
  const Row rows[] = {
      {{}, Action::run, "", ""},
      {{"--help"}, Action::help, "-", ""},
      {{"-h"}, Action::help, "-", ""},
      {{"/?"}, Action::help, "-", ""},
      {{"abc", "--help"}, Action::help, "-", ""},
      {{"--version"}, Action::version, "-", ""},
      {{"-d", "news"}, Action::run, "/D:", "/D:news"},
      {{"-d", "news.txt", "more"}, Action::run, "/D:", "/D:news.txt more"},
      {{"-d", "-odd name"}, Action::run, "/D:", "/D:-odd name"},
      {{"-d", "list"}, Action::run, "/D:", "/D:list"},
      {{"-d"}, Action::refuse, "-", ""},
      {{"-x"}, Action::refuse, "-", ""},
      {{"--verbose"}, Action::refuse, "-", ""},
      {{"abc", "-q"}, Action::refuse, "-", ""},
      {{"/d:news"}, Action::run, "/D:", "/d:news"},
      {{"/D:", "-notes"}, Action::run, "/D:", "/D: -notes"},
      {{"x/D:a", "-b"}, Action::run, "/D:", "x/D:a -b"},
      {{"abc", "/D:news"}, Action::run, "/D:", "abc /D:news"},
      {{"/D:list", "show"}, Action::run, "/D:", "/D:list show"},
      // A DOS-style option other than /D: and /? is ignored.
      {{"/X"}, Action::run, "", "/X"},
      {{"/X", "/Y:z"}, Action::run, "", "/X /Y:z"},
      // A first word that names no mode is refused: it used to start the editor.
      {{"newsg"}, Action::refuse, "-", ""},
      {{"abc"}, Action::refuse, "-", ""},
      {{"-"}, Action::refuse, "-", ""},
      {{""}, Action::refuse, "-", ""},
      {{"/X", "lst"}, Action::refuse, "-", ""},
      {{"LIST"}, Action::refuse, "-", ""},
  };
  // Each argument is shown in brackets, so an empty word or one with spaces can be seen in a
  // failure: {""} shows as "[]".
  for (const Row& row : rows) {
    std::string shown;
    for (const auto& a : row.args) shown += "[" + a + "]";
    Command command = control::read_command_line(row.args);
    EXPECT_EQ(command.action, row.action) << shown;
    EXPECT_EQ(mode_of(command), row.mode) << shown;
    // Only a run carries a tail worth comparing; help, version and refusals leave it unchecked.
    if (row.action == Action::run) {
      EXPECT_EQ(command.tail, row.tail) << shown;
    }
    // A refusal must carry the problem text, whatever its wording.
    if (row.action == Action::refuse) {
      EXPECT_FALSE(command.problem.empty()) << shown;
    }
  }
}

// Once a first word names a mode, the words after it are read by that mode. Help and refusals keep
// the mode's name here, unlike refusals at the top level. A DOS-style word before the mode is
// passed over, so {"/X", "list"} still picks list, while {"/X", "lst"} above is refused.
TEST(CommandLine, ModesReadTheirOwnWords) {
  struct Row {
    std::vector<std::string> args;
    Action action;
    std::string mode;
  };
  const Row rows[] = {
      {{"list"}, Action::run, "list"},
      {{"/X", "list"}, Action::run, "list"},
      {{"list", "--file", "newsg"}, Action::run, "list"},
      {{"list", "--file=newsg"}, Action::run, "list"},
      {{"list", "--help"}, Action::help, "list"},
      {{"show", "2", "-h"}, Action::help, "show"},
      {{"show", "-h", "x"}, Action::help, "show"},
      {{"list", "--file"}, Action::refuse, "list"},
      {{"list", "--file", "a", "--file", "b"}, Action::refuse, "list"},
      {{"list", "3"}, Action::refuse, "list"},
      {{"list", "--cp437"}, Action::refuse, "list"},
      {{"show"}, Action::refuse, "show"},
      {{"show", "0"}, Action::refuse, "show"},
      {{"show", "-1"}, Action::refuse, "show"},
      {{"show", "1x"}, Action::refuse, "show"},
      {{"show", "1", "2"}, Action::refuse, "show"},
      {{"show", "12345678901"}, Action::refuse, "show"},
      {{"show", "--", "-h"}, Action::refuse, "show"},
      {{"view"}, Action::run, "view"},
      {{"html"}, Action::run, "html"},
      {{"view", "--help"}, Action::help, "view"},
      {{"view", "-o", "x"}, Action::refuse, "view"},
      {{"html", "--file"}, Action::refuse, "html"},
      {{"html", "extra"}, Action::refuse, "html"},
      {{"post"}, Action::run, "post"},
      {{"post", "-"}, Action::run, "post"},
      {{"post", "--wait", "x"}, Action::refuse, "post"},
      {{"post", "--wait", "-1"}, Action::refuse, "post"},
      {{"post", "--wait", "86401"}, Action::refuse, "post"},
      {{"post", "a", "b"}, Action::refuse, "post"},
      {{"post", "--title"}, Action::refuse, "post"},
      {{"post", "--file", "x"}, Action::refuse, "post"},
      {{"delete"}, Action::refuse, "delete"},
      {{"delete", "2", "x"}, Action::refuse, "delete"},
      {{"delete", "0"}, Action::refuse, "delete"},
      {{"delete", "3", "1", "3"}, Action::refuse, "delete"},
      {{"delete", "1", "--cp437"}, Action::refuse, "delete"},
      {{"delete", "--help", "1"}, Action::help, "delete"},
  };
  // This loop checks only action and mode; the values parsed into each mode's options are checked
  // one mode at a time below.
  for (const Row& row : rows) {
    std::string shown;
    for (const auto& a : row.args) shown += "[" + a + "]";
    Command command = control::read_command_line(row.args);
    EXPECT_EQ(command.action, row.action) << shown;
    EXPECT_EQ(mode_of(command), row.mode) << shown;
  }
  // std::get throws if the command filled another alternative of the options variant, which fails
  // the test. Putting "--cp437" before the number shows that flags and the number may come in any
  // order.
  Command show = control::read_command_line({"show", "--cp437", "7", "--file", "NEWSG"});
  const auto& options = std::get<modes::ShowOptions>(show.options);
  EXPECT_EQ(options.number, 7);
  EXPECT_EQ(options.file, "NEWSG");
  EXPECT_TRUE(options.cp437);
  // With "--file=" the value is everything after the '=', spaces included.
  Command list = control::read_command_line({"list", "--file=a b"});
  EXPECT_EQ(std::get<modes::ListOptions>(list.options).file, "a b");
  Command html = control::read_command_line({"html", "-o", "news.html", "--file", "art"});
  EXPECT_EQ(std::get<control::HtmlOptions>(html.options).file, "art");
  EXPECT_EQ(std::get<control::HtmlOptions>(html.options).output, "news.html");
  // A value that starts with a dash is taken as the title, not as an option, since "--title" takes
  // the next word whatever it is.
  Command post =
      control::read_command_line({"post", "--wait=30", "--cp437", "--title", "-x-", "in.txt"});
  const auto& posted = std::get<modes::PostOptions>(post.options);
  EXPECT_EQ(posted.wait_seconds, 30);
  EXPECT_TRUE(posted.cp437);
  EXPECT_EQ(posted.title, "-x-");
  EXPECT_EQ(posted.file, "in.txt");
  // The numbers stay in the order given (3 then 1). A wait of 0 is accepted, while -1 and 86401
  // are refused above.
  Command deleted =
      control::read_command_line({"delete", "3", "1", "--file", "news", "--wait", "0"});
  const auto& deleting = std::get<modes::DeleteOptions>(deleted.options);
  EXPECT_EQ(deleting.numbers, (std::vector<long>{3, 1}));
  EXPECT_EQ(deleting.file, "news");
  EXPECT_EQ(deleting.wait_seconds, 0);
  Command view = control::read_command_line({"view", "--file", "NEWSG"});
  EXPECT_EQ(std::get<control::ViewOptions>(view.options).file, "NEWSG");
}

// Every file in a folder with its bytes and modification time.
std::map<std::string, std::string> folder_state(const std::string& dir) {
  // The file name maps to its bytes, then "@" and its write time. Two snapshots differ if any file
  // is added, removed, rewritten or re-dated.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The stamp is a raw tick count of the file clock; it is only compared with another snapshot
    // of the same folder.
    auto stamp = entry.last_write_time().time_since_epoch().count();
    files[entry.path().filename().string()] = bytes.str() + "@" + std::to_string(stamp);
  }
  return files;
}

struct Ran {
  // The status stays -1 unless the program ended normally, and no row expects -1.
  int status = -1;
  std::string out, err;
};

// Runs the real program in a folder; standard input is not a terminal, so
// only an answer given before the terminal is needed can come back as 0 or 2.
Ran run_orb(const std::string& dir, const std::string& args) {
  // The folder and binary are single-quoted, but args is pasted in raw so a row can do its own
  // quoting, as "'/?'" does. Both output streams go to files inside the folder itself.
  std::string command =
      "cd '" + dir + "' && '" + ORB_BINARY + "' " + args + " >.out 2>.err </dev/null";
  Ran ran;
  // std::system returns a wait status. A program killed by a signal fails WIFEXITED and keeps -1.
  int raw = std::system(command.c_str());
  ran.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  // Each capture file is read, then removed. This way the snapshot taken after the run sees the
  // same set of files as the one taken before it.
  auto slurp = [&](const char* name) {
    std::ifstream in(dir + "/" + name);
    std::ostringstream s;
    s << in.rdbuf();
    std::filesystem::remove(dir + "/" + name);
    return s.str();
  };
  ran.out = slurp(".out");
  ran.err = slurp(".err");
  return ran;
}

// A stream holds the expected text, or is empty when nothing is expected.
void expect_stream(const char* stream, const std::string& actual, const std::string& has) {
  // An empty expectation means the stream must hold nothing at all; otherwise any occurrence of
  // the text is enough.
  if (has.empty())
    EXPECT_EQ(actual, "") << stream << " should be empty";
  else
    EXPECT_NE(actual.find(has), std::string::npos) << stream << ": " << actual;
}

// Rows that get as far as needing a terminal, such as "" or "view", end with kError, because
// standard input is /dev/null. "/D:news -d" is one of them: after /D: the "-d" is part of the
// tail, not an option.
TEST(CommandLine, HelpVersionAndRefusalTouchNoFile) {
  struct Row {
    std::string args;
    int status;
    std::string out_has, err_has;  // what each stream holds; "" when it must be empty
  };
  const Row rows[] = {
      {"--help", platform::exit_status::kDone, "Usage: orb", ""},
      {"-h", platform::exit_status::kDone, "Ctrl-C", ""},
      {"'/?'", platform::exit_status::kDone, "orb -d NEWS", ""},
      {"--version", platform::exit_status::kDone, "orb " + std::string(session::kVersion) + "\n",
       ""},
      {"-x", platform::exit_status::kUsage, "", "orb: unknown option -x\nUsage: orb"},
      {"/D:news -d", platform::exit_status::kError, "", "needs a terminal"},
      {"", platform::exit_status::kError, "", "needs a terminal"},
      {"-d", platform::exit_status::kUsage, "", "-d needs a file name"},
      {"view", platform::exit_status::kError, "", "needs a terminal"},
      {"html --file", platform::exit_status::kUsage, "", "--file needs a value"},
      {"newsg", platform::exit_status::kUsage, "", "orb: unknown mode \"newsg\"\nUsage: orb"},
      {"list --bad", platform::exit_status::kUsage, "", "unknown option --bad\nUsage: orb list"},
      {"show --help", platform::exit_status::kDone, "Usage: orb show N", ""},
      {"list --help", platform::exit_status::kDone, "Exit status: 0 listed", ""},
      {"post --help", platform::exit_status::kDone, "8 the title or", ""},
      {"delete --help", platform::exit_status::kDone, "9 entry N differs", ""},
      {"delete 2 2", platform::exit_status::kUsage, "",
       "orb: entry 2 is given twice\nUsage: orb delete"},
  };
  // Each row runs both in an empty folder and on a board, so a program that creates, rewrites or
  // deletes any of the board's files is caught.
  for (bool empty_folder : {true, false}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.args + (empty_folder ? " in an empty folder" : " on a board"));
      testing_support::TempDir dir;
      if (!empty_folder) {
        // Each file holds its own name and " as it was\r\n", so the four files can be told apart.
        for (const char* name : {"news", "newsg", "news.bak", "newsg.bak"}) {
          std::ofstream(dir.path() + "/" + name) << name << " as it was\r\n";
        }
        // The news file gets a time far from the present, 400000 hours past the clock's epoch, so
        // a rewrite that keeps the bytes still shows in the stamp.
        std::filesystem::last_write_time(
            dir.path() + "/news", std::filesystem::file_time_type(std::chrono::hours(400000)));
      }
      auto before = folder_state(dir.path());
      Ran ran = run_orb(dir.path(), row.args);
      EXPECT_EQ(ran.status, row.status);
      expect_stream("standard output", ran.out, row.out_has);
      expect_stream("standard error", ran.err, row.err_has);
      EXPECT_EQ(folder_state(dir.path()), before);
    }
  }
}

// orb html needs no terminal: the page on standard output, or ORB.CFG's
// error on standard error with its exit status; no other file is touched.
TEST(CommandLine, HtmlRunsWithoutATerminal) {
  // The newsg file holds an escape sequence and the characters &, < and >. The page must carry the
  // text in a span with classes "f14 b0", with those three characters escaped as &amp;, &lt; and
  // &gt;.
  testing_support::TempDir dir;
  std::ofstream(dir.path() + "/newsg") << "\x1b[1;33mnews & <views>\r\n";
  auto before = folder_state(dir.path());
  Ran ran = run_orb(dir.path(), "html");
  EXPECT_EQ(ran.status, platform::exit_status::kDone);
  expect_stream("standard output", ran.out,
                "<span class=\"f14 b0\">news &amp; &lt;views&gt;</span>");
  expect_stream("standard error", ran.err, "");
  EXPECT_EQ(folder_state(dir.path()), before);

  // Writing this ORB.CFG makes the same command fail with kConfig. Standard output must then stay
  // empty and the error must go to standard error.
  std::ofstream(dir.path() + "/ORB.CFG") << "2,NEWS,0\r\n";
  ran = run_orb(dir.path(), "html");
  EXPECT_EQ(ran.status, platform::exit_status::kConfig);
  expect_stream("standard output", ran.out, "");
  expect_stream("standard error", ran.err, "orb: Configuration File Error!");
}

}  // namespace
