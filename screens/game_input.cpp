/*
 * Handles keys and mouse clicks on the game screen, each held back by whether the exit prompt is
 * open, the level timer runs or play is paused. Escape clears WorldLive and opens the prompt
 * through GameMainExitClick. GamePromptMouseDown answers that prompt and reports whether it took
 * the click.
 */
#include "screens/game_input.h"

#include "platform/keys.h"
#include "screens/mouse.h"
#include "screens/play_state.h"
#include "screens/prompts.h"
#include "shell/screen_context.h"
#include "world/game_screen.h"

namespace vh {

namespace {

// The keys of "[" and "]" (by their place on the keyboard).
constexpr int kKeySightSlower = 0xDB, kKeySightFaster = 0xDD;

}  // namespace

void GameKeyDown(TScreenContext& ctx, int key, bool) {
  TWorld& world = WorldOf(ctx);
  if ((key == kKeySightSlower || key == kKeySightFaster) && !ExitPromptOpen(ctx)) {
    // Settings are written only when StepSightSpeed returns true.
    if (StepSightSpeed(world, key == kKeySightFaster ? 1 : -1, true)) {
      ctx.Settings.SightSpeed = world.SightSpeed;
      ctx.Settings.SaveSettings();
    }
  }
  if (key == 'P' && !world.Timer_Level.Enabled() && !ExitPromptOpen(ctx)) {
    world.TogglePause();
    // Timer1 is toggled together with the world's pause and is given the current clock time.
    ctx.Timer1.SetEnabled(!ctx.Timer1.Enabled(), ctx.Clock_.NowMs());
  }
  if (key == VK_ESCAPE && !world.Timer_Level.Enabled() && !world.GamePaused && !ExitPromptOpen(ctx)) {
    world.WorldLive = false;
    GameMainExitClick(ctx);
  }
}

void GameMouseMove(TScreenContext& ctx) {
  KillHighlights(ctx);
  if (ExitPromptOpen(ctx)) TestPrompt(ctx, false);
}

bool GamePromptMouseDown(TScreenContext& ctx, MouseButton) {
  if (ExitPromptOpen(ctx)) {
    if (OnYes(ctx)) {
      ClickSound(ctx);
      GameMainExitClick(ctx);
      // Yes leads to the game-over screen only for a score above the table's last row; any other
      // score goes straight to the main menu.
      const bool entersTable = ScoreBeatsLastRow(ctx.Settings.HighScores, WorldOf(ctx).Score);
      ctx.SwitchScreen(entersTable ? ScreenGameOver : ScreenMainMenu);
    } else if (OnNo(ctx)) {
      ClickSound(ctx);
      GameMainExitClick(ctx);
      // No brings back the world that Escape froze.
      WorldOf(ctx).WorldLive = true;
    }
    return true;
  }
  return false;
}

}  // namespace vh
