// The game screen: the texts over the head-up display, and entering and leaving play.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/layout.h"
#include "platform/display.h"
#include "platform/screenshot.h"
#include "tests/world/play_fixture.h"
#include "world/game_screen.h"
#include "world/hud.h"
#include "world/portal.h"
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
  // The last one written: an outlined text is written over its ring.
  const Line* Find(const std::string& text) const {
    const Line* found = nullptr;
    for (const Line& l : lines)
      if (l.text == text) found = &l;
    return found;
  }
  int Count(const std::string& text) const {
    int n = 0;
    for (const Line& l : lines) n += l.text == text;
    return n;
  }
};

TEST(PlayTexts, NumbersAtTheirPlacesCentredHalfToEven) {
  PlayWorld rig;
  TWorld& w = rig.World();
  w.Score = 0;
  w.Health = 100.5;
  w.Armor = 101.5;
  w.Lives = 3;
  w.JumpToLevel(12);
  RecordingCanvas canvas;
  DrawPlayTexts(w, canvas, TPlayFrame{});
  const struct {
    const char* text;
    int x, y, size;
  } expected[] = {
      {"0", 330 - 4, 12, 12},  // width 7: round(3.5) = 4
      {"100", 75, 34, 12},     // 100.5 rounds to 100
      {"102", 137, 34, 12},    // 101.5 rounds to 102
      {"3", 210 - 4, 34, 12}, {"12", 485, 12, 12}, {"inf.", 700, 31, 12},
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

// The HUD at the largest values play reaches, drawn with the game's pictures and font: every
// number lies on the light plate under it with plate all around it, and no plate reaches the
// window's edge. (VEXHOLLOW_HUD_SHOT=FOLDER keeps a screenshot of it there, to look at.)
TEST(PlayHud, TheLargestNumbersFitTheirPlatesAndNoPlateTouchesAnEdge) {
  PlayWorld rig;
  TWorld& w = rig.World();
  w.PortalX = w.PortalY = 2333;
  CreateHud(w);
  rig.Move();
  w.Score = 999999;
  w.Health = 100;
  w.Armor = 188;
  w.Lives = 9;
  w.JumpToLevel(99);
  w.WeaponKind = WeaponMachineGun;
  w.WeaponShots = 0;  // 10 seconds left
  Display& screen = rig.Surface();
  auto draw = [&](bool numbers) {
    screen.Fill(0x404040);
    rig.Engine().DrawAll();
    if (numbers) DrawPlayTexts(w, screen.Canvas(), TPlayFrame{});
    std::vector<TColor> pixels;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) pixels.push_back(screen.PixelAt(x, y));
    return pixels;
  };
  const std::vector<TColor> plain = draw(false);
  const std::vector<TColor> shown = draw(true);
  if (const char* folder = std::getenv("VEXHOLLOW_HUD_SHOT")) {
    screen.Present();
    SaveScreenshot(screen, folder);
  }
  // The plates' bone white (the metal rims around them are greyer, their lips bluish).
  auto light = [&](int x, int y) {
    const TColor c = plain[static_cast<size_t>(y) * 800 + x];
    const int r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
    return r > 198 && g > 185 && r > b + 20;
  };
  const struct {
    const char* what;
    layout::PlayText at;
  } numbers[] = {{"score", layout::kScoreText},  {"health", layout::kHealthText},
                 {"armour", layout::kArmorText}, {"lives", layout::kLivesText},
                 {"level", layout::kLevelText},  {"seconds", layout::kAmmoText}};
  for (const auto& n : numbers) {
    // The number's pixels: those it changed, near its place.
    int x0 = 800, y0 = 600, x1 = -1, y1 = -1;
    for (int y = std::max(0, n.at.y - 4); y < n.at.y + 24; ++y) {
      for (int x = std::max(0, n.at.x - (n.at.centred ? 30 : 2));
           x < std::min(800, n.at.x + (n.at.centred ? 30 : 50)); ++x) {
        const size_t i = static_cast<size_t>(y) * 800 + x;
        if (plain[i] == shown[i]) continue;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    }
    ASSERT_GE(x1, x0) << n.what << " drew nothing";
    // Plate all around it, and that plate (all the light pixels joined to it) clear of the edges.
    std::vector<bool> seen(800 * 600);
    std::vector<std::pair<int, int>> todo;
    for (int y = y0 - 1; y <= y1 + 1; ++y) {
      for (int x = x0 - 1; x <= x1 + 1; ++x) {
        ASSERT_TRUE(x >= 0 && y >= 0 && light(x, y))
            << n.what << ": no plate under (" << x << ", " << y << ")";
        todo.emplace_back(x, y);
      }
    }
    while (!todo.empty()) {
      const auto [x, y] = todo.back();
      todo.pop_back();
      if (x < 0 || y < 0 || x >= 800 || y >= 600 || seen[y * 800 + x] || !light(x, y)) continue;
      seen[y * 800 + x] = true;
      ASSERT_TRUE(x > 0 && y > 0 && x < 799)
          << n.what << ": its plate touches the edge at (" << x << ", " << y << ")";
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) todo.emplace_back(x + dx, y + dy);
    }
  }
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
  w.JumpToLevel(3);
  w.SetTimer(w.Timer_Level, true);
  c = texts({});
  // Five numbers and the banner, over a ring of copies in the pale outline colour.
  ASSERT_NE(c.Find("Level 3"), nullptr);
  EXPECT_EQ(c.lines.size(), 5u + c.Count("Level 3"));
  EXPECT_GE(c.Count("Level 3"), 9);
  EXPECT_EQ(c.Find("Level 3")->x, 320);
  EXPECT_EQ(c.Find("Level 3")->size, 30);
  EXPECT_EQ(c.Find("Level 3")->color, 0x000000u);
  for (const auto& line : c.lines) {
    if (line.text != "Level 3" || &line == c.Find("Level 3")) continue;
    EXPECT_EQ(line.color, layout::kBannerOutline);
    EXPECT_LE(std::abs(line.x - 320), layout::kBannerOutlineWidth);
    EXPECT_LE(std::abs(line.y - 250), layout::kBannerOutlineWidth);
  }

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

// The frame in which the hero steps into the portal shows the new level alone: none of the old
// level's sprites (the portal, its floor at the old scroll) is drawn under or over it. It equals
// the same sprites and texts drawn again once the tick is over.
TEST_F(PlayGame, TheFrameOfALevelChangeShowsTheNewLevelAlone) {
  StartGame();
  Tick(3);
  Run("key down D\ntick 2\nkey up D");  // the old floor stands at another scroll than the new one
  TWorld& w = World();
  ASSERT_EQ(w.Level(), 1);
  new TPortal(w, 365, 265);  // under the hero
  Tick();
  ASSERT_EQ(w.Level(), 2);
  Display& screen = Form().DXDraw;
  auto picture = [&] {
    std::vector<TColor> pixels;
    for (int y = 0; y < layout::kScreenH; ++y)
      for (int x = 0; x < layout::kScreenW; ++x) pixels.push_back(screen.PixelAt(x, y));
    return pixels;
  };
  const std::vector<TColor> shown = picture();
  TPlayFrame frame;
  frame.FontName = Form().TextFontName;
  frame.MouseX = w.MouseX;
  frame.MouseY = w.MouseY;
  Form().SpriteEngine.DrawAll();
  DrawPlayTexts(w, screen.Canvas(), frame);
  const std::vector<TColor> redrawn = picture();
  int differing = 0;
  for (size_t i = 0; i < shown.size(); ++i) differing += shown[i] != redrawn[i];
  EXPECT_EQ(differing, 0) << "pixels of the level-change frame that the new level does not draw";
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

namespace vh {
namespace {

constexpr const char* kSlower = "key press 0xDB";  // [
constexpr const char* kFaster = "key press 0xDD";  // ]

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(PlayGame, TheBracketKeysStepTheSightSpeedShowItAndKeepIt) {
  MouseSpeed& speed = Form().SystemMouseSpeed;
  speed.Set(10);
  StartGame();
  EXPECT_EQ(speed.Get(), 3) << "play's own speed by default";
  EXPECT_FALSE(std::filesystem::exists(dir.File("Settings.cfg")));
  Run(kFaster);
  EXPECT_EQ(PlaySightSpeed(World()), 4);
  EXPECT_EQ(speed.Get(), 4) << "the sight moves at the new speed at once";
  EXPECT_NE(FileText(dir.File("Settings.cfg")).find("sight-speed = 4\n"), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(DumpState(Form()))["Menus"]["MouseSpeed"], 4);

  auto shown = [&] {
    RecordingCanvas canvas;
    DrawPlayTexts(World(), canvas, TPlayFrame{});
    const RecordingCanvas::Line* last = nullptr;
    for (const auto& line : canvas.lines)
      if (line.text.rfind("SIGHT SPEED", 0) == 0) last = &line;
    return last ? last->text : std::string();
  };
  EXPECT_EQ(shown(), "SIGHT SPEED 4");
  Tick(28);  // a second
  EXPECT_EQ(shown(), "");

  // The scale ends at 1 and 20; a step past an end changes nothing but still shows the value.
  for (int i = 0; i < 8; ++i) Run(kSlower);
  EXPECT_EQ(speed.Get(), 1);
  EXPECT_EQ(shown(), "SIGHT SPEED 1");
  for (int i = 0; i < 25; ++i) Run(kFaster);
  EXPECT_EQ(speed.Get(), 20);
  EXPECT_NE(FileText(dir.File("Settings.cfg")).find("sight-speed = 20\n"), std::string::npos);

  // The desktop's speed comes back after play; the next game starts at the player's speed.
  Form().SwitchScreen(ScreenMainMenu);
  EXPECT_EQ(speed.Get(), 10);
  StartGame();
  EXPECT_EQ(speed.Get(), 20);
}

TEST(SightSpeedSettings, ReadAtStartBadLinesNamedAndNothingWrittenWhereSavingIsOff) {
  for (bool save : {true, false}) {
    testing::TempDir dir;
    std::filesystem::copy_file(VEXHOLLOW_MENU_ARCHIVE, dir.File("Data/GraphicsMenu.dxg"));
    std::filesystem::copy_file(VEXHOLLOW_MAIN_ARCHIVE, dir.File("Data/GraphicsMain.dxg"));
    const std::string written = "# mine\nsight-speed = 12\nsight-speed = fast\n";
    { std::ofstream(dir.File("Settings.cfg")) << written; }
    TSessionOptions options;
    options.headless = true;
    options.workDir = dir.Path().string();
    options.saveSettings = save;
    TGameSession session(options, GameScreenTable());
    ::testing::internal::CaptureStderr();
    session.Form().FormCreate();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(
        err.find("Settings.cfg\" line 3: sight-speed must be a whole number from 1 to 20, not \"fast\""),
        std::string::npos)
        << err;
    session.Form().SwitchScreen(ScreenGame);
    EXPECT_EQ(session.Form().SystemMouseSpeed.Get(), 12);
    std::ostringstream out;
    TScenario scenario(session, out);
    std::istringstream script(kSlower);
    scenario.Run(script);
    EXPECT_EQ(session.Form().SystemMouseSpeed.Get(), 11);
    EXPECT_EQ(FileText(dir.File("Settings.cfg")) == written, !save) << "saving " << save;
  }
}

}  // namespace
}  // namespace vh
