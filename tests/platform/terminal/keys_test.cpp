/*
 * Tests the key table: key_by_name gives each listed name its character, scan code and modifier
 * bits, and nothing for an unknown name.
 */
#include "platform/terminal/keys.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(KeyNames, NamedKeysHaveTheirScanCodes) {
  struct Row {
    const char* name;
    Key key;
  } rows[] = {
      {"Enter", {13, 28, 0}},
      {"Esc", {27, 1, 0}},
      {"F10", {0, 68, 0}},
      {"F1", {0, 59, 0}},
      {"Alt-Q", {0, 16, kAltBit}},
      {"Home", {0, 71, 0}},
      {"Ctrl-Left", {0, 115, kCtrlBit}},
      {"Ctrl-A", {1, 30, kCtrlBit}},
      {"a", {'a', 30, 0}},
  };
  for (const auto& row : rows) {
    auto key = key_by_name(row.name);
    ASSERT_TRUE(key) << row.name;
    EXPECT_EQ(*key, row.key) << row.name;
  }
  EXPECT_FALSE(key_by_name("Hyper-Q"));
}

TEST(KeyNames, ScriptMixesCharactersAndNamedKeys) {
  // Plain characters and braced names mix; {{ is a literal brace, so this script yields a, b,
  // Enter, {, F10, and an unknown name throws.
  auto keys = parse_key_script("ab{Enter}{{{F10}");
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_EQ(keys[0].ch, 'a');
  EXPECT_EQ(keys[2].ch, 13);
  EXPECT_EQ(keys[3].ch, '{');
  EXPECT_EQ(keys[4].scan, 68);
  EXPECT_THROW(parse_key_script("{Nope}"), std::invalid_argument);
}

}  // namespace
}  // namespace platform
