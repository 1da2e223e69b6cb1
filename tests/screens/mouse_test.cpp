// The mouse-move handler: highlights exactly over their buttons, the hover-sound latch and the
// pointer's shape.
#include "tests/screens/screens_fixture.h"

namespace vh::test {
namespace {

TEST_F(ScreensTest, EachMoveReplacesTheHighlightAndItLiesExactlyOverItsButton) {
  ToMainMenu();
  for (int item = 0; item < layout::kStripCount; ++item) {
    Move(StripX(), StripY(item));
    Move(StripX() + 1, StripY(item));  // the same button: the old one goes, a new one comes
    Tick();
    ASSERT_EQ(Highlights().size(), 1u) << item;
    EXPECT_EQ(display->PixelAt(layout::kStripX, layout::StripItemY(item)), kStripLitColour + item);
    EXPECT_EQ(display->PixelAt(layout::kStripX + layout::kStripW - 1,
                               layout::StripItemY(item) + layout::kStripH - 1),
              kStripLitColour + item);
    EXPECT_EQ(form->DXDraw.Pointer(), PointerShape::Hand);
  }
  Move(100, 100);
  Tick();
  EXPECT_TRUE(Highlights().empty());
  EXPECT_EQ(form->DXDraw.Pointer(), PointerShape::Arrow);
}

TEST_F(ScreensTest, TheHoverSoundPlaysOnEnteringAButtonNotOnEveryMoveOverIt) {
  ToMainMenu();
  audio.Lines.clear();
  Move(100, 100);
  Move(StripX(), StripY(0));
  EXPECT_EQ(audio.Lines, (std::vector<std::string>{"stop button_up", "sound button_up"}));
  // On the main menu the logo test, which comes first, arms the latch on every move off the
  // logo: moving over an item starts the sound again each time.
  Move(StripX() + 1, StripY(0));
  EXPECT_EQ(audio.Count("sound button_up"), 2);
  // Onto the logo the latch is clear (the strip's test took it); that move's strip test arms
  // it, so the next move over the logo plays.
  Move(700, 560);
  EXPECT_EQ(audio.Count("sound button_up"), 2);
  Move(701, 560);
  EXPECT_EQ(audio.Count("sound button_up"), 3);
}

TEST_F(ScreensTest, OnTheSubmenusMovesOverTheBottomButtonsLightThem) {
  struct Case {
    int strip;
    int x;
    const char* lit;
  };
  const Case cases[] = {
      {layout::kHelp, 100, "HelpGame_Down"},        {layout::kHelp, 250, "HelpGame_Back"},
      {layout::kHelp, 400, "HelpGame_Up"},          {layout::kOptions, 250, "HelpGame_Back"},
      {layout::kHighScore, 100, "HighScore_Clear"}, {layout::kHighScore, 250, "HighScore_Back"},
      {layout::kHighScore, 400, "HighScore_View"},
  };
  for (const Case& c : cases) {
    ToMainMenu();
    Click(StripX(), StripY(c.strip));
    Move(c.x, 530);
    EXPECT_EQ(Highlights(), std::vector<std::string>{c.lit}) << c.lit;
  }
}

TEST_F(ScreensTest, TheOptionLinesShowTheHandAndTheCountryFieldTheIBeam) {
  ToMainMenu();
  Click(StripX(), StripY(layout::kOptions));
  struct Case {
    int x, y;
    PointerShape shape;
  };
  const Case cases[] = {
      {200, 265, PointerShape::Hand},  {400, 265, PointerShape::Hand},  {290, 265, PointerShape::Arrow},
      {170, 300, PointerShape::Hand},  {230, 300, PointerShape::Hand},  {180, 330, PointerShape::Hand},
      {300, 355, PointerShape::IBeam}, {100, 450, PointerShape::Arrow},
  };
  for (const Case& c : cases) {
    Move(c.x, c.y);
    EXPECT_EQ(form->DXDraw.Pointer(), c.shape) << c.x << "," << c.y;
  }
}

TEST_F(ScreensTest, TheLogoLightsAndItsClickDoesNotLeaveTheMenu) {
  ToMainMenu();
  Move(710, 560);
  EXPECT_EQ(Highlights(), std::vector<std::string>{"kivActive"});
  Down(MouseButton::Right);
  EXPECT_EQ(form->CurrentScreen, ScreenMainMenu);
  EXPECT_EQ(audio.Lines.back(), "sound button_down") << "any button on the logo";
}

}  // namespace
}  // namespace vh::test
