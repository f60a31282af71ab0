// The program-wide state of one run: settings, header colours, the entry's
// title and text, and the open news outputs. main owns it and passes it by
// reference, so a test can run a whole session in one process.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/files/board_lock.h"
#include "platform/files/files.h"
#include "platform/host.h"
#include "services/io.h"

namespace session {

struct Settings {
  int EditPlain = 1;
  std::string PlainName = "news";
  std::string PlainBackup = "news.bak";
  int PlainPreamble = 0;
  std::string PlainPreambleName;
  int NoUpper = 0;
  int EditGraphics = 1;
  std::string GraphicsName = "newsg";
  std::string GraphicsBackup = "newsg.bak";
  int GraphicsPreamble = 0;
  std::string GraphicsPreambleName;
};

// Items of the ANSI header's colours.
enum HeaderItem { kLine = 0, kDate = 1, kTitle = 2, kText = 3 };

struct ColourPair {
  int fg = 0;  // PC colour 0-7
  int bg = 0;
};

enum class EditorMode { startup, typing, command };

// Hot key ids.
enum HotKey { kHelpKey = 1, kShellKey = 2, kConfigKey = 3 };

inline constexpr char kHeaderMark = static_cast<char>(255);

// The entry's limits: lines 1-99, and a typed line holds at most 74 characters.
inline constexpr int kMaxLines = 99;
inline constexpr int kLineWidth = 74;
// The title holds at most 50 characters.
inline constexpr int kTitleWidth = 50;

struct State {
  explicit State(platform::Host& host) : io(host) {}
  platform::Host& host() { return io.host; }

  services::Io io;
  Settings settings;

  std::array<std::string, 5> BannerLines;  // 1-4 used
  std::array<std::string, 13> MonthNames;  // 1-12 used
  std::array<ColourPair, 4> HeaderColors{};
  std::array<std::string, 4> HeaderSequences;
  std::array<std::string, 4> ColorItemNames;  // by HeaderItem, for the colour setup
  std::array<int, 16> ColorMap{};
  int MonoScreen = 0;
  std::string EntryTitle;

  std::array<std::string, kMaxLines + 1> EntryText;  // 1-99 used
  int UsedLines = 0;
  int TopLine = 1;
  std::string CarryText;
  EditorMode mode = EditorMode::startup;

  // Hot key handlers now running, and a second press of a running one's key,
  // acted on when it returns; indexed by HotKey id.
  std::array<bool, 4> hot_key_running{};
  std::array<bool, 4> hot_key_again{};

  // The typed entry, kept beside the board's lock while it is typed.
  platform::RecoveryText recovery_text;
};

}  // namespace session
