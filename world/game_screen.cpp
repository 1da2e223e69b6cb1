#include "world/game_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/layout.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/timers.h"
#include "world/levels.h"
#include "world/life.h"
#include "world/portal.h"
#include "world/weapons.h"
#include "world/world.h"

namespace vh {

namespace {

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

// The same, ringed in `outline` first, so the text reads on a floor of any brightness.
void OutlinedText(TextCanvas& canvas, const layout::PlayText& at, const std::string& text, uint32_t outline) {
  canvas.Font.Size = at.size;
  int x = at.x;
  if (at.centred) x -= RoundHalfEven(canvas.TextWidth(text) / 2.0);
  canvas.Font.Color = outline;
  const int w = layout::kBannerOutlineWidth;
  for (int dy = -w; dy <= w; ++dy)
    for (int dx = -w; dx <= w; ++dx)
      // The ring's pixels only: the corners would thicken the diagonals, the centre is the text.
      if ((dx != 0 || dy != 0) && dx * dx + dy * dy <= w * w + 1) canvas.TextOut(x + dx, at.y + dy, text);
  canvas.Font.Color = at.color;
  canvas.TextOut(x, at.y, text);
}

}  // namespace

void EnterGameScreen(TWorld& world) {
  world.Timer_Monster.SetInterval(kMonsterTimerMs, world.Clock_.NowMs());
  world.Difficulty = 1.15;
  world.SavedMouseSpeed = world.Events.MouseSpeed();
  world.Events.SetMouseSpeed(PlaySightSpeed(world));
  // The menu sprites are freed here rather than at the next purge: they point into the menu
  // pictures, which the game's archive is about to replace.
  TSpriteEngine& engine = world.Engine;
  for (int i = 0; i < engine.ChildCount(); ++i) engine.Child(i)->Kill();
  engine.Purge();
  world.Events.HidePointer();
  // The track follows the level the previous game ended on: Level is reset below.
  world.Events.PlayMusic(TWorldMusic::Play);
  world.Events.LoadPictures(layout::kGameArchive);
  world.Feedback.Clear();
  world.Engine.SetUnderlay(layout::kFlashLayer, [&world] {
    if (Display* surface = world.Engine.Surface()) world.Feedback.Draw(world, *surface);
  });
  world.WeaponKind = WeaponGun;
  world.HeroSpeed = 0;
  world.Lives = 3;
  world.Score = 0;
  world.HeroBlinkCount = 0;
  world.Health = 100;
  world.HeroWorldX = 0;
  world.HeroWorldY = 0;
  world.PortalDistance = 7000;
  world.NewGame();
  world.HeroProtected = true;
  NextLevel(world);
}

bool PortalDue(const TWorld& world) {
  return std::fabs(world.HeroWorldX - world.PortalX) < 480 &&
         std::fabs(world.HeroWorldY - world.PortalY) < 380 && world.Health > 0 && !world.PortalShown() &&
         !world.BossLevel();
}

void GameFrame(TWorld& world, const TPlayFrame& frame) {
  world.MouseX = frame.MouseX;
  world.MouseY = frame.MouseY;
  world.Feedback.Age(frame.LagCount);
  world.Engine.MoveAll(frame.LagCount);
  if (world.GameOverPending) world.Events.SwitchScreen(frame.GameOverScreen);
  // A game that is over gets no portal in its last frame: the switch comes after the frame.
  if (!world.GameOverPending && PortalDue(world)) {
    // Its constructor sets PortalShown. The test used the hero's place of the last frame.
    const TWorldPoint at = world.ScreenOf(world.PortalX, world.PortalY);
    new TPortal(world, static_cast<int>(at.X), static_cast<int>(at.Y));
  }
  if (world.WorldLive) {
    world.HeroWorldX -= world.ScrollDX;
    world.HeroWorldY -= world.ScrollDY;
  }
  PlaceDueLife(world);
  world.Engine.DrawAll();
  world.Engine.Purge();
  DropUnusedFloors(world);
  if (Display* surface = world.Engine.Surface()) DrawPlayTexts(world, surface->Canvas(), frame);
}

int PlaySightSpeed(const TWorld& world) {
  return std::clamp<int>(world.SightSpeed, kSightSpeedMin, kSightSpeedMax);
}

bool StepSightSpeed(TWorld& world, int step, bool inPlay) {
  const int speed = std::clamp(PlaySightSpeed(world) + step, kSightSpeedMin, kSightSpeedMax);
  world.SightSpeedShownUntilMs = world.Clock_.NowMs() + kSightSpeedShownMs;
  if (speed == PlaySightSpeed(world)) return false;
  world.SightSpeed = speed;
  if (inPlay) world.Events.SetMouseSpeed(speed);
  return true;
}

void LeaveGameScreen(TWorld& world) {
  world.SetTimer(world.Timer_Monster, false);
  world.Events.SetMouseSpeed(world.SavedMouseSpeed);
  world.Engine.Clear();
  world.Engine.SetUnderlay(0, nullptr);
  world.Feedback.Clear();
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
  Text(canvas, layout::kLevelText, std::to_string(world.Level()));
  if (world.WeaponKind == WeaponGun) {
    Text(canvas, layout::kAmmoText, "inf.");
  } else if (world.WeaponKind == WeaponMachineGun || world.WeaponKind == WeaponBazooka) {
    Text(canvas, layout::kAmmoText, std::to_string(10 - world.WeaponShots));
  }
  if (world.WrongWay) {
    Text(canvas, layout::kWrongText, "WRONG");
    Text(canvas, layout::kWayText, "WAY!");
  }
  if (world.GamePaused && !frame.ExitPromptOpen)
    OutlinedText(canvas, layout::kPauseText, "PAUSE", layout::kBannerOutline);
  if (world.Timer_Level.Enabled() && !world.GamePaused && !frame.ExitPromptOpen)
    OutlinedText(canvas, layout::kBannerText, "Level " + std::to_string(world.Level()),
                 layout::kBannerOutline);
  if (world.Clock_.NowMs() < world.SightSpeedShownUntilMs && !frame.ExitPromptOpen)
    OutlinedText(canvas, layout::kSightSpeedText, "SIGHT SPEED " + std::to_string(PlaySightSpeed(world)),
                 layout::kSightSpeedOutline);
}

}  // namespace vh
