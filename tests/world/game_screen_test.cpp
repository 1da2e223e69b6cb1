// The game screen: the texts over the head-up display, and entering and leaving play.
#include <gtest/gtest.h>

#include "platform/display.h"
#include "tests/world/play_fixture.h"
#include "world/game_screen.h"
#include "world/weapons.h"

namespace vh {
namespace {

using test::PlayGame;
using test::PlayWorld;

// Records what is written; every glyph is 7 pixels wide, so a text of odd length has a
// half-pixel centre.
class RecordingCanvas final : public TextCanvas {
 public:
  struct Line {
    int x, y, size;
    TColor color;
    std::string text;
  };
  std::vector<Line> lines;
  void TextOut(int x, int y, const std::string& text) override {
    lines.push_back({x, y, Font.Size, Font.Color, text});
  }
  int TextWidth(const std::string& text) override { return 7 * static_cast<int>(text.size()); }
  int TextHeight(const std::string&) override { return Font.Size; }
  const Line* Find(const std::string& text) const {
    for (const Line& l : lines)
      if (l.text == text) return &l;
    return nullptr;
  }
};

TEST(PlayTexts, NumbersAtTheirPlacesCentredHalfToEven) {
  PlayWorld rig;
  TWorld& w = rig.World();
  w.Score = 0;
  w.Health = 100.5;
  w.Armor = 101.5;
  w.Lives = 3;
  w.Level = 12;
  RecordingCanvas canvas;
  DrawPlayTexts(w, canvas, TPlayFrame{});
  const struct {
    const char* text;
    int x, y, size;
  } expected[] = {
      {"0", 330 - 4, 12, 12},  // width 7: round(3.5) = 4
      {"100", 75, 9, 12},      // 100.5 rounds to 100
      {"102", 75, 24, 12},     // 101.5 rounds to 102
      {"3", 80 - 4, 44, 12},
      {"12", 485, 12, 12},
      {"inf.", 700, 31, 12},
  };
  ASSERT_EQ(canvas.lines.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(canvas.lines[i].text, expected[i].text);
    EXPECT_EQ(canvas.lines[i].x, expected[i].x) << expected[i].text;
    EXPECT_EQ(canvas.lines[i].y, expected[i].y) << expected[i].text;
    EXPECT_EQ(canvas.lines[i].size, expected[i].size) << expected[i].text;
    EXPECT_EQ(canvas.lines[i].color, 0x000000u) << expected[i].text;
  }
  // Score 25: width 14, centred exactly.
  w.Score = 25;
  canvas.lines.clear();
  DrawPlayTexts(w, canvas, TPlayFrame{});
  EXPECT_EQ(canvas.Find("25")->x, 330 - 7);
}

TEST(PlayTexts, TimeLeftWarningPauseAndBannerWhenTheyApply) {
  PlayWorld rig;
  TWorld& w = rig.World();
  auto texts = [&](const TPlayFrame& frame) {
    RecordingCanvas canvas;
    DrawPlayTexts(w, canvas, frame);
    return canvas;
  };
  w.WeaponKind = WeaponBazooka;
  w.WeaponShots = 9;
  w.WrongWay = true;
  RecordingCanvas c = texts({});
  ASSERT_NE(c.Find("1"), nullptr);
  EXPECT_EQ(c.Find("1")->x, 700);
  EXPECT_EQ(c.Find("inf."), nullptr);
  ASSERT_NE(c.Find("WRONG"), nullptr);
  EXPECT_EQ(c.Find("WRONG")->x, 745 - 18);  // width 35: round(17.5) = 18
  EXPECT_EQ(c.Find("WRONG")->color, 0x800000u);
  EXPECT_EQ(c.Find("WAY!")->y, 538);
  EXPECT_EQ(c.Find("WAY!")->size, 16);
  EXPECT_EQ(c.Find("PAUSE"), nullptr);

  w.WeaponKind = 5;  // no such weapon: no ammunition text
  w.WrongWay = false;
  w.Level = 3;
  w.SetTimer(w.Timer_Level, true);
  c = texts({});
  EXPECT_EQ(c.lines.size(), 6u);  // five numbers and the banner
  ASSERT_NE(c.Find("Level 3"), nullptr);
  EXPECT_EQ(c.Find("Level 3")->x, 320);
  EXPECT_EQ(c.Find("Level 3")->size, 30);

  w.GamePaused = true;
  c = texts({});
  EXPECT_EQ(c.Find("Level 3"), nullptr);
  ASSERT_NE(c.Find("PAUSE"), nullptr);
  EXPECT_EQ(c.Find("PAUSE")->x, 335);

  TPlayFrame prompt;
  prompt.ExitPromptOpen = true;
  c = texts(prompt);
  EXPECT_EQ(c.Find("PAUSE"), nullptr);
  w.GamePaused = false;
  c = texts(prompt);
  EXPECT_EQ(c.Find("Level 3"), nullptr);
}

TEST_F(PlayGame, LeavingPlayGivesTheMouseSpeedBackEveryTime) {
  MouseSpeed& speed = Form().SystemMouseSpeed;
  speed.Set(14);
  for (int game = 0; game < 3; ++game) {
    StartGame();
    EXPECT_EQ(speed.Get(), 3);
    Tick(2);
    Form().SwitchScreen(ScreenMainMenu);
    EXPECT_EQ(speed.Get(), 14) << "game " << game;
    EXPECT_EQ(World().Health, 0);
    EXPECT_FALSE(Form().Timer_Monster.Enabled());
    Tick(2);
  }
}

TEST_F(PlayGame, TheWorldStopsUnderThePauseAndGoesOnAfterIt) {
  StartGame();
  Tick(60);
  Run("key down D\ntick 2\nkey press P\ntick 5");
  const double x = World().HeroWorldX;
  Run("tick 5");
  EXPECT_EQ(World().HeroWorldX, x);
  Run("key press P\ntick 5\nkey up D");
  EXPECT_EQ(World().HeroWorldX, x + 5 * 4);
}

}  // namespace
}  // namespace vh
