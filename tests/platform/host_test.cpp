// The keyboard buffer's hot key traps, shared by both backends.
#include <gtest/gtest.h>

#include "platform/virtual_host.h"
#include "support/board.h"

namespace platform {
namespace {

TEST(HotKeyTraps, NotedOutOfTheInputAndForgottenWhenSwitchedOff) {
  testing_support::TempDir dir;
  VirtualHost host(dir.path());
  host.define_trap(1, scan::kHome, 0);
  host.define_trap(2, scan::kF10, -1);
  host.enable_trap(1, true);
  host.enable_trap(2, true);
  host.type("{F10}{Home}a");
  EXPECT_FALSE(host.poll_key());  // F10 arrives: noted, not a keystroke
  EXPECT_FALSE(host.poll_key());  // Home likewise
  host.enable_trap(1, false);     // switched off: its noted press is forgotten
  EXPECT_EQ(host.take_hot_key(), 2);
  EXPECT_EQ(host.take_hot_key(), std::nullopt);
  EXPECT_EQ(host.poll_key()->ch, 'a');
  // Switched off, Home is an ordinary extended key; F10 is trapped in any shift state.
  host.type("{Home}");
  host.press(extended_key(scan::kF10, kShiftBits));
  EXPECT_EQ(host.poll_key()->scan, scan::kHome);
  EXPECT_FALSE(host.poll_key());
  EXPECT_EQ(host.take_hot_key(), 2);
}

}  // namespace
}  // namespace platform
