// FEXIST and FILECOPY on the virtual host's files.
#include "services/file_services.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/board.h"

namespace {

using testing_support::Board;
using namespace services;

// Names are tried with and without a trailing NUL. The check ignores case ("NEWS"). A missing
// file, a directory, an empty name and a path through a missing directory all give 0, and a
// readable file gives -1.
TEST(Fexist, IsTrueOnlyForAReadableFile) {
  Board board;
  board.write("news", "x");
  std::filesystem::create_directory(board.path("dir"));
  struct Row {
    std::string name;
    int result;
  } rows[] = {{std::string("news\0", 5), -1},
              {std::string("NEWS\0", 5), -1},
              {"news", -1},
              {std::string("missing\0", 8), 0},
              {std::string("dir\0", 4), 0},
              {std::string("\0", 1), 0},
              {"", 0},
              {std::string("nodir\\news\0", 11), 0}};
  for (const Row& r : rows) {
    // Starting at 1, which is neither answer, shows any row where FEXIST leaves result unwritten.
    int result = 1;
    FEXIST(board.state.io, r.name, result);
    EXPECT_EQ(result, r.result) << r.name;
  }
}

TEST(Filecopy, CopiesTheBytesAndTheDateAndTime) {
  Board board;
  std::string bytes;
  // The byte i*7 is cut down to a char, so the 4096 bytes run over many values, zero among them.
  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>(i * 7);
  board.write("news", bytes);
  board.set_mtime("news", 1'000'000'000'000'000'000LL);
  int result = 1;
  FILECOPY(board.state.io, std::string("news\0", 5), std::string("news.bak\0", 9), result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(board.read("news.bak"), bytes);
  EXPECT_EQ(board.mtime("news.bak"), board.mtime("news"));
}

// A missing source gives 2 and creates no destination. Running out of disk space gives -1 and
// leaves a short copy behind, but the source is untouched.
TEST(Filecopy, ReportsAMissingSourceAndAFullDisk) {
  Board board;
  int result = 0;
  FILECOPY(board.state.io, std::string("missing\0", 8), std::string("copy\0", 5), result);
  EXPECT_EQ(result, 2);
  EXPECT_FALSE(board.exists("copy"));

  board.write("news", std::string(10000, 'n'));
  board.host.files().set_disk_space(5000);
  FILECOPY(board.state.io, std::string("news\0", 5), std::string("news.bak\0", 9), result);
  EXPECT_EQ(result, -1);
  EXPECT_TRUE(board.exists("news.bak"));
  EXPECT_LT(board.read("news.bak").size(), 10000u);
  EXPECT_EQ(board.read("news"), std::string(10000, 'n'));
}

}  // namespace
