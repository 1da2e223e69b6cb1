#include "world/game_screen.h"

#include <cmath>
#include <string>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/timers.h"
#include "world/layout.h"
#include "world/levels.h"
#include "world/life.h"
#include "world/portal.h"
#include "world/weapons.h"
#include "world/world.h"

namespace vh {

namespace {

constexpr uint8_t kScreenGameOver = 8;
constexpr int kPlayMouseSpeed = 3;
constexpr int kMonsterTimerMs = 300;

// Writes `text` with its top-left corner at (x, y), or centred on x (halves of the width go to
// the even neighbour, as everywhere in the game).
void Text(TextCanvas& canvas, const layout::PlayText& at, const std::string& text) {
  canvas.Font.Size = at.size;
  canvas.Font.Color = at.color;
  int x = at.x;
  if (at.centred) x -= RoundHalfEven(canvas.TextWidth(text) / 2.0);
  canvas.TextOut(x, at.y, text);
}

}  // namespace

void EnterGameScreen(TWorld& world) {
  world.Timer_Monster.SetInterval(kMonsterTimerMs, world.Clock_.NowMs());
  world.Difficulty = 1.15;
  world.SavedMouseSpeed = world.Events.MouseSpeed();
  world.Events.SetMouseSpeed(kPlayMouseSpeed);
  // The menu sprites are freed here rather than at the next purge: they point into the menu
  // pictures, which the game's archive is about to replace.
  TSpriteEngine& engine = world.Engine;
  for (int i = 0; i < engine.ChildCount(); ++i) engine.Child(i)->Kill();
  engine.Purge();
  world.Events.HidePointer();
  world.BossLevel = false;
  // The track follows the level the previous game ended on: Level is reset below.
  world.Events.PlayMusic(TWorldMusic::Play);
  world.Events.LoadPictures(layout::kGameArchive);
  world.WeaponKind = WeaponGun;
  world.HeroSpeed = 0;
  world.Lives = 3;
  world.Score = 0;
  world.HeroBlinkCount = 0;
  world.Health = 100;
  world.HeroWorldX = 0;
  world.HeroWorldY = 0;
  world.PortalDistance = 7000;
  world.Level = 0;
  world.HeroProtected = true;
  NextLevel(world);
}

bool PortalDue(const TWorld& world) {
  return std::fabs(world.HeroWorldX - world.PortalX) < 480 &&
         std::fabs(world.HeroWorldY - world.PortalY) < 380 && world.Health > 0 &&
         !world.PortalShown && !world.BossLevel;
}

void GameFrame(TWorld& world, const TPlayFrame& frame) {
  world.MouseX = frame.MouseX;
  world.MouseY = frame.MouseY;
  world.Engine.MoveAll(frame.LagCount);
  if (world.GameOverPending) world.Events.SwitchScreen(kScreenGameOver);
  if (PortalDue(world)) {
    // Its constructor sets PortalShown. The test used the hero's place of the last frame.
    const TWorldPoint at = world.ScreenOf(world.PortalX, world.PortalY);
    new TPortal(world, static_cast<int>(at.X), static_cast<int>(at.Y));
  }
  if (world.WorldLive) {
    world.HeroWorldX -= world.ScrollDX;
    world.HeroWorldY -= world.ScrollDY;
  }
  world.Engine.DrawAll();
  world.Engine.Purge();
  DropUnusedFloors(world);
  if (Display* surface = world.Engine.Surface()) DrawPlayTexts(world, surface->Canvas(), frame);
}

void LeaveGameScreen(TWorld& world) {
  world.SetTimer(world.Timer_Monster, false);
  world.Events.SetMouseSpeed(world.SavedMouseSpeed);
  world.Engine.Clear();
  world.Events.PlayEnded();
  world.Events.StopSound();
  world.Events.LoadPictures(layout::kMenuArchive);
  world.Health = 0;
}

void DrawPlayTexts(const TWorld& world, TextCanvas& canvas, const TPlayFrame& frame) {
  canvas.SetBrushClear();
  canvas.Font.Name = frame.FontName;
  canvas.Font.Bold = false;
  Text(canvas, layout::kScoreText, std::to_string(world.Score));
  Text(canvas, layout::kHealthText, std::to_string(RoundHalfEven(world.Health)));
  Text(canvas, layout::kArmorText, std::to_string(RoundHalfEven(world.Armor)));
  Text(canvas, layout::kLivesText, std::to_string(world.Lives));
  Text(canvas, layout::kLevelText, std::to_string(world.Level));
  if (world.WeaponKind == WeaponGun) {
    Text(canvas, layout::kAmmoText, "inf.");
  } else if (world.WeaponKind == WeaponMachineGun || world.WeaponKind == WeaponBazooka) {
    Text(canvas, layout::kAmmoText, std::to_string(10 - world.WeaponShots));
  }
  if (world.WrongWay) {
    Text(canvas, layout::kWrongText, "WRONG");
    Text(canvas, layout::kWayText, "WAY!");
  }
  if (world.GamePaused && !frame.ExitPromptOpen) Text(canvas, layout::kPauseText, "PAUSE");
  if (world.Timer_Level.Enabled() && !world.GamePaused && !frame.ExitPromptOpen)
    Text(canvas, layout::kBannerText, "Level " + std::to_string(world.Level));
}

}  // namespace vh
