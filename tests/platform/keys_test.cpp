/*
 * Checks the translation from SDL keys to Windows-style virtual key codes, the parsing and naming
 * of those codes, and the input device that turns held keys into game button states. Mapping cases
 * look SDL keys up by name and pass both keycode and scancode to the translation. The input tests
 * show that KeyDown and KeyUp only change held keys, that States reports the snapshot taken at the
 * last Update, and that each state follows one fixed bound key.
 */
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/keymap.h"
#include "platform/keys.h"
#include "tests/platform/fixtures.h"

namespace vh {
namespace {

// SDL's key tables are filled when its video starts.
class KeyMappingTest : public ::testing::Test {
 protected:
  // The display is kept in a member so it outlives SetUp and stays open for the whole test.
  void SetUp() override { display = test::HeadlessDisplay(); }
  std::unique_ptr<Display> display;
};

TEST_F(KeyMappingTest, SdlKeysGiveWindowsVirtualKeys) {
  const struct {
    const char* sdlName;
    int vk;
  } cases[] = {
      {"A", 0x41},          {"P", 0x50},         {"Z", 0x5A},        {"W", 0x57},
      {"0", 0x30},          {"9", 0x39},         {"Return", 13},     {"Keypad Enter", 13},
      {"Escape", 27},       {"Backspace", 8},    {"Tab", 9},         {"Space", 0x20},
      {"Left", 0x25},       {"Up", 0x26},        {"Right", 0x27},    {"Down", 0x28},
      {"F1", 0x70},         {"F12", 0x7B},       {"Keypad 0", 0x60}, {"Keypad 1", 0x61},
      {"Keypad 9", 0x69},   {"Keypad +", 0x6B},  {"Left Alt", 0x12}, {"Right Alt", 0x12},
      {"Left Shift", 0x10}, {"Left Ctrl", 0x11}, {"Delete", 0x2E},   {"Pause", 0x13},
      {"Home", 0x24},       {"PageDown", 0x22},  {",", 0xBC},        {"-", 0xBD},
  };
  // Left and right variants collapse into one code: both Alt keys give 0x12, and Return and Keypad
  // Enter both give 13.
  for (const auto& c : cases) {
    SdlKey k = SdlKeyFromName(c.sdlName);
    EXPECT_EQ(VirtualKeyFromSdl(k.keycode, k.scancode), c.vk) << c.sdlName;
  }
}

TEST_F(KeyMappingTest, LettersFollowTheLayoutDigitsThePosition) {
  const int scanA = SdlKeyFromName("A").scancode;
  const int scanQ = SdlKeyFromName("Q").scancode;
  const int scan1 = SdlKeyFromName("1").scancode;
  // AZERTY: the key at the US "Q" position types 'a'.
  EXPECT_EQ(VirtualKeyFromSdl('a', scanQ), 'A');
  // A Cyrillic layout: the letter is not Latin, the position decides.
  EXPECT_EQ(VirtualKeyFromSdl(0x0444, scanA), 'A');
  // AZERTY's digit row types '&' unshifted, but is still the digit key 1.
  EXPECT_EQ(VirtualKeyFromSdl('&', scan1), '1');
  // A zero keycode and scancode give 0, no key.
  EXPECT_EQ(VirtualKeyFromSdl(0, 0), 0);
}

TEST(KeyNames, NamesAndCodesRoundTrip) {
  // Every code from 1 to 255 must have a name that parses back to it; parsing also accepts lower
  // case, the alias enter, and hex or decimal numbers.
  for (int vk = 1; vk < 256; ++vk) {
    EXPECT_EQ(VirtualKeyFromName(VirtualKeyName(vk)), vk) << vk << " " << VirtualKeyName(vk);
  }
  EXPECT_EQ(VirtualKeyName(VK_RETURN), "Return");
  EXPECT_EQ(VirtualKeyName(VK_F1 + 11), "F12");
  EXPECT_EQ(VirtualKeyName(0x41), "A");
  EXPECT_EQ(VirtualKeyFromName("enter"), VK_RETURN);
  EXPECT_EQ(VirtualKeyFromName("escape"), VK_ESCAPE);
  EXPECT_EQ(VirtualKeyFromName("a"), 0x41);
  EXPECT_EQ(VirtualKeyFromName("0x50"), 0x50);
  EXPECT_EQ(VirtualKeyFromName("13"), 13);
  // An empty name, unknown words, a bare prefix, trailing junk, negatives and values past the
  // range all give -1.
  for (const char* bad : {"", "Bogus", "0x", "12abc", "-5", "70000"}) {
    EXPECT_EQ(VirtualKeyFromName(bad), -1) << bad;
  }
}

TEST(InputDevice, StatesFollowBoundKeysAtUpdate) {
  TDXInput input;
  input.KeyDown('W');
  input.KeyDown(VK_LEFT);
  EXPECT_FALSE(input.States(InputButton10));  // nothing before the tick's snapshot
  input.Update();
  EXPECT_TRUE(input.States(InputButton10));
  EXPECT_TRUE(input.States(InputButton23));
  EXPECT_FALSE(input.States(InputButton11));
  EXPECT_FALSE(input.States(InputButton22));

  input.KeyUp('W');
  input.KeyDown('D');
  input.Update();
  EXPECT_FALSE(input.States(InputButton10));
  EXPECT_TRUE(input.States(InputButton13));

  // ReleaseAll clears the states at once, without an Update, and drops the held keys, so the left
  // arrow stays up after the next snapshot.
  input.ReleaseAll();
  EXPECT_FALSE(input.States(InputButton13));
  input.Update();
  EXPECT_FALSE(input.States(InputButton23));

  input.KeyDown(-1);  // out of range: ignored, and nothing else is disturbed
  input.KeyDown(100000);
  input.Update();
  for (int state = 0; state < InputStateCount; ++state)
    EXPECT_FALSE(input.States(static_cast<InputState>(state))) << state;
}

TEST(InputDevice, BindingsAreTheWalkingKeys) {
  const int expected[InputStateCount] = {'W', 'S', 'A', 'D', VK_UP, VK_DOWN, VK_RIGHT, VK_LEFT};
  for (int s = 0; s < InputStateCount; ++s) {
    EXPECT_EQ(TDXInput::BoundKey(static_cast<InputState>(s)), expected[s]);
  }
}

}  // namespace
}  // namespace vh
