// Typing the country and the name: the permitted characters, the length and width limits,
// Backspace, and the cursor bar that measures the width.
#include "screens/cursor.h"
#include "screens/game_over.h"
#include "screens/options.h"
#include "screens/play_state.h"
#include "screens/text_field.h"
#include "tests/screens/screens_fixture.h"

namespace vh::test {
namespace {

TEST(TypedText, OnlyCapitalLettersAndMainKeyboardDigitsAreAdded) {
  struct Case {
    int key;
    bool added;
  };
  const Case cases[] = {
      {'A', true},
      {'Z', true},
      {'0', true},
      {'9', true},
      {VK_SPACE, false},
      {VK_LEFT, false},
      {VK_UP, false},
      {VK_DELETE, false},
      {0x2F, false},
      {0x3A, false},
      {0x40, false},
      {0x5B, false},
      // Keypad digits and F1..F11 share codes with the small letters: they add nothing.
      {VK_NUMPAD0 + 1, false},
      {VK_F1, false},
      {0x7A, false},
      {0x60, false},
  };
  for (const Case& c : cases) {
    std::string text = "AB";
    AppendKey(text, c.key);
    EXPECT_EQ(text.size(), c.added ? 3u : 2u) << std::hex << c.key;
  }
  std::string empty;
  DeleteLastCharacter(empty);
  EXPECT_EQ(empty, "");
}

class OptionsTyping : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    ToMainMenu();
    Click(StripX(), StripY(layout::kOptions));
  }
  std::string Country() { return form->State<TOptionsState>().Country; }
  // Types one key a blink apart, so the bar has measured the text before the next key.
  void TypeSlowly(const std::string& keys) {
    for (char c : keys) {
      Key(static_cast<unsigned char>(c));
      Tick(30);
    }
  }
};

TEST_F(OptionsTyping, AnEmptyCountryStartsEditingWithTheBarAtOnce) {
  EXPECT_TRUE(form->State<TCursorBlinkState>().Editing);
  Tick();
  ASSERT_EQ(Live("Palka"), 1);
  EXPECT_EQ(form->SpriteEngine.Child(form->SpriteEngine.ChildCount() - 1)->PosX, 272);
  TypeSlowly("AB1");
  Key(VK_SPACE);
  Key(VK_F1);
  Key(VK_BACK);
  EXPECT_EQ(Country(), "AB");
}

TEST_F(OptionsTyping, TheCountryStopsAtTenCharactersOrAtTheMeasuredWidth) {
  TypeSlowly("ABCDEFGHIJKLMN");
  EXPECT_EQ(Country().size(), 10u) << Country();
  // Wide letters reach the width limit (measured + 15 > 180) before ten.
  while (!Country().empty()) Key(VK_BACK);
  Tick(30);  // a fresh measurement of the empty text
  TypeSlowly("WWWWWWWWWW");
  TextCanvas& canvas = form->DXDraw.Canvas();
  canvas.Font = TFont{"Arial", 18};
  size_t expected = 0;
  while (canvas.TextWidth(std::string(expected, 'W')) + 15 <= 180) ++expected;
  EXPECT_EQ(Country(), std::string(expected, 'W')) << "typing stops once the text is wider than 165";
  EXPECT_LT(Country().size(), 10u);
}

TEST_F(OptionsTyping, EditingEndsOnAClickElsewhereAndRestartsInTheField) {
  TypeSlowly("NOR");
  Click(100, 450);
  EXPECT_FALSE(form->State<TCursorBlinkState>().Editing);
  Type("X");
  EXPECT_EQ(Country(), "NOR");
  Click(300, 355);
  EXPECT_TRUE(form->State<TCursorBlinkState>().Editing);
  Type("D");
  EXPECT_EQ(Country(), "NORD");
  Key(VK_ESCAPE);
  EXPECT_FALSE(form->State<TCursorBlinkState>().Editing);
  Click(StripX(), StripY(layout::kOptions));
  EXPECT_FALSE(form->State<TCursorBlinkState>().Editing)
      << "a country already there: editing waits for a click";
}

TEST_F(OptionsTyping, TheBarBlinksFourteenFramesOfThirtyAndGoesWhenEditingStops) {
  std::string pattern;
  for (int frame = 0; frame < 60; ++frame) {
    Tick();
    pattern += Live("Palka") ? '#' : '.';
  }
  // Entering set the count to 30: visible from the first frame.
  const std::string cycle = std::string(14, '#') + std::string(16, '.');
  EXPECT_EQ(pattern, cycle + cycle);
  Type("A");
  Tick(2);
  ASSERT_EQ(Live("Palka"), 1);
  Click(100, 450);  // editing off
  int frames = 0;
  while (Live("Palka") && frames < 40) {
    Tick();
    ++frames;
  }
  EXPECT_LE(frames, 14);
  EXPECT_EQ(Live("Palka"), 0);
}

TEST_F(ScreensTest, TheNameTakesTenPermittedCharactersAndTheBarFollowsItsHalfWidth) {
  form->SwitchScreen(ScreenGameOver);
  WorldOf(*form).Score = 5000;
  Tick(140);  // the five seconds
  ASSERT_TRUE(form->State<TGameOverState>().EnterName);
  ASSERT_TRUE(form->State<TCursorBlinkState>().Editing) << "no name yet: typing is on";
  Type("ab");  // not letters in the key numbering
  Type("ZED42");
  Key(VK_SPACE);
  Type("ABCDEFGH");
  EXPECT_EQ(form->State<TGameOverState>().Name, "ZED42ABCDE");
  for (int i = 0; i < 30 && !Live("Palka"); ++i) Tick();
  ASSERT_EQ(Live("Palka"), 1);
  form->DXDraw.Canvas().Font = TFont{"Arial", 20};
  const int w = form->DXDraw.Canvas().TextWidth("ZED42ABCDE");
  for (int i = 0; i < form->SpriteEngine.ChildCount(); ++i) {
    TSprite* s = form->SpriteEngine.Child(i);
    if (std::string(s->ClassName()) == "Palka") {
      EXPECT_EQ(s->PosX, RoundHalfEven(w / 2.0) + 402);
      EXPECT_EQ(s->PosY, 330);
    }
  }
}

}  // namespace
}  // namespace vh::test
