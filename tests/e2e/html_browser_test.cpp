// orb html's page in a real browser: Debian's headless Chromium takes a
// screenshot, whose pixels at header cells must be the PC palette's exact
// colours, and its DOM must hold a hostile file's markup as text only.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/board.h"
#include "test_paths.h"

namespace {

using testing_support::Board;

using Rgb = std::array<int, 3>;

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  Rgb at(int x, int y) const {
    std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

Image read_ppm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  Image image;
  in >> magic >> image.width >> image.height >> maxval;
  in.get();
  image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
  in.read(reinterpret_cast<char*>(image.rgb.data()),
          static_cast<std::streamsize>(image.rgb.size()));
  return image;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

constexpr Rgb kCyan{0x00, 0xaa, 0xaa}, kLightBlue{0x55, 0x55, 0xff}, kBlue{0x00, 0x00, 0xaa},
    kYellow{0xff, 0xff, 0x55}, kMagenta{0xaa, 0x00, 0xaa}, kLightRed{0xff, 0x55, 0x55},
    kGreen{0x00, 0xaa, 0x00}, kGrey{0xaa, 0xaa, 0xaa};

// The page's geometry: 16 pixels of margin, rows of 20 pixels.
int row_middle(int row) { return 16 + (row - 1) * 20 + 10; }

bool band_has(const Image& image, int row, const Rgb& colour) {
  for (int y = 16 + (row - 1) * 20; y < 16 + row * 20; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.at(x, y) == colour) return true;
  return false;
}

class OrbHtmlInChromium : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("test -x /usr/bin/chromium") != 0)
      GTEST_SKIP() << "Chromium is not installed (/usr/bin/chromium)";
    if (std::system("command -v python3 >/dev/null") != 0)
      GTEST_SKIP() << "python3 is not installed to read the screenshot";
  }

  // Runs Chromium headless on the page with the given output option; false
  // with its messages in why when it cannot start.
  bool chromium(const std::string& page, const std::string& what, std::string& why) {
    std::string profile = board.path("chromium-profile");
    std::string command =
        "/usr/bin/chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run "
        "--disable-background-networking --disable-component-update --disable-sync "
        "--hide-scrollbars --user-data-dir='" +
        profile + "' --window-size=900,160 " + what + " 'file://" + board.path(page) + "' >'" +
        board.path("chromium.out") + "' 2>'" + board.path("chromium.err") + "'";
    int status = std::system(command.c_str());
    why = slurp(board.path("chromium.err"));
    return status == 0;
  }

  Board board;
};

TEST_F(OrbHtmlInChromium, HeaderCellsShowThePcColoursAndMarkupStaysText) {
  // A header line bright blue on cyan; the date yellow on blue, the title
  // green on magenta and three blocks light red; then a hostile line.
  std::string frame = "\xc9" + std::string(30, '\xcd') + "\xbb";
  board.write("newsg",
              "\xff\x1b[1;34;46m" + frame + "\x1b[0m\r\n" +
                  "\xff\x1b[1;33;44m December 11: \x1b[0;32;45m Title \x1b[1;31;42m"
                  "\xdb\xdb\xdb\x1b[0m\r\n"
                  "<script>document.body.innerHTML='gone';</script> </pre> & &amp; <b>x</b>\r\n");
  std::string run = "cd '" + board.dir.path() + "' && '" + ORB_BINARY +
                    "' html --file NEWSG -o page.html </dev/null >/dev/null 2>orb.err";
  ASSERT_EQ(std::system(run.c_str()), 0) << slurp(board.path("orb.err"));

  std::string why;
  if (!chromium("page.html", "--screenshot='" + board.path("shot.png") + "'", why))
    GTEST_SKIP() << "Chromium could not start: " << why;
  std::string convert = "python3 '" + std::string(ORB_SOURCE_DIR) + "/tests/e2e/png_to_ppm.py' '" +
                        board.path("shot.png") + "' '" + board.path("shot.ppm") + "'";
  ASSERT_EQ(std::system(convert.c_str()), 0);
  Image shot = read_ppm(board.path("shot.ppm"));
  ASSERT_GT(shot.width, 400);

  // Row 1: the cyan run is the 33 cells from the header mark's blank on: its
  // length gives the width of a cell.
  int y1 = row_middle(1);
  int first = -1, last = -1;
  for (int x = 0; x < shot.width; ++x)
    if (shot.at(x, y1) == kCyan) {
      if (first < 0) first = x;
      last = x;
    }
  ASSERT_GE(first, 0) << "no cyan background on row 1";
  double cell = (last - first + 1) / 32.0;
  ASSERT_GT(cell, 5.0);
  auto centre = [&](int col) { return static_cast<int>(first + (col - 1.5) * cell); };
  EXPECT_TRUE(band_has(shot, 1, kLightBlue)) << "the frame's lines are not light blue";
  // Row 2: blue under the date, magenta under the title (the blanks), light red blocks.
  int y2 = row_middle(2);
  EXPECT_EQ(shot.at(centre(2), y2), kBlue);
  EXPECT_EQ(shot.at(centre(22), y2), kMagenta);
  EXPECT_EQ(shot.at(centre(24), y2), kLightRed);
  EXPECT_TRUE(band_has(shot, 2, kYellow)) << "the date is not yellow";
  EXPECT_TRUE(band_has(shot, 2, kGreen)) << "the title is not green";
  // Row 3: the hostile line shows as grey text; the script did not run.
  EXPECT_TRUE(band_has(shot, 3, kGrey));

  ASSERT_TRUE(chromium("page.html", "--dump-dom", why)) << why;
  std::string dom = slurp(board.path("chromium.out"));
  EXPECT_EQ(dom.find("<script"), std::string::npos) << dom;
  EXPECT_NE(dom.find("&lt;script&gt;document.body.innerHTML='gone';&lt;/script&gt; &lt;/pre&gt; "
                     "&amp; &amp;amp; &lt;b&gt;x&lt;/b&gt;"),
            std::string::npos)
      << dom;
  EXPECT_NE(dom.find("December 11"), std::string::npos);
}

}  // namespace
