/*
 * Play's slots of the screen table and its timers pass through to world/: each handler finds the
 * TWorld with WorldOf and calls the matching world function, adding only what the context knows,
 * such as whether the exit prompt is open, the current screen or the font. MakePlayState builds
 * that world on the window's own sprite engine, pictures, random source, clock, input and play
 * timers, so the world and the window share them.
 */
#include "app/play_wiring.h"

#include "app/world_events.h"
#include "screens/cursor.h"
#include "screens/game_input.h"
#include "screens/play_state.h"
#include "screens/prompts.h"
#include "shell/main_form.h"
#include "world/game_screen.h"
#include "world/levels.h"
#include "world/spawning.h"
#include "world/weapons.h"

namespace vh {

std::unique_ptr<TScreenState> MakePlayState(TMainForm& form) {
  // The links point into the form's own members, so the play state is only usable while the form
  // lives; the last link is left null here.
  TWorldLinks links{&form.SpriteEngine, &form.ImageList,    &form.Random,        &form.Clock_, &form.DXInput,
                    &form.Timer_Level,  &form.Timer_Weapon, &form.Timer_Monster, nullptr};
  return std::make_unique<TPlayState>(links, MakeFormWorldEvents(form));
}

void EnterPlay(TScreenContext& ctx) {
  ResetCursorBlink(ctx);
  TWorld& world = WorldOf(ctx);
  // The player's setting, as it stands when the game starts.
  world.SightSpeed = ctx.Settings.SightSpeed;
  EnterGameScreen(world);
}

void PlayFrame(TScreenContext& ctx, const TFrame& frame) {
  TPlayFrame play;
  play.LagCount = frame.LagCount;
  play.MouseX = frame.MouseX;
  play.MouseY = frame.MouseY;
  play.ExitPromptOpen = ExitPromptOpen(ctx);
  play.FontName = ctx.TextFontName();
  play.GameOverScreen = ScreenGameOver;
  GameFrame(WorldOf(ctx), play);
}

void LeavePlay(TScreenContext& ctx) { LeaveGameScreen(WorldOf(ctx)); }

void PlayMouseDown(TScreenContext& ctx, MouseButton button) {
  if (GamePromptMouseDown(ctx, button)) return;
  if (button == MouseButton::Left) FireWeapon(WorldOf(ctx));
}

void PlayLevelTimer(TScreenContext& ctx) { Timer_LevelTimer(WorldOf(ctx), ExitPromptOpen(ctx)); }

void PlayWeaponTimer(TScreenContext& ctx) { Timer_WeaponTimer(WorldOf(ctx)); }

void PlayMonsterTimer(TScreenContext& ctx) {
  // Monsters advance only while the game screen itself shows and no exit prompt covers it.
  Timer_MonsterTimer(WorldOf(ctx), ctx.CurrentScreen() == ScreenGame && !ExitPromptOpen(ctx));
}

void PlayWindowDestroy(TScreenContext& ctx) {
  // 0 (no game played yet) is outside the system's scale and leaves the speed alone.
  ctx.SystemMouseSpeed.Set(WorldOf(ctx).SavedMouseSpeed);
}

int32_t PlayMusicLevel(TScreenContext& ctx) { return WorldOf(ctx).Level(); }

}  // namespace vh
