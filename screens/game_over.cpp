/*
 * Runs the game-over screen. Entering plays its music and starts Timer1, and when Timer1 ends a
 * score that qualifies opens the name box. While Editing is on, keys edit TGameOverState::Name;
 * each frame copies it into PlayerName and draws the score and name centred. Return then enters
 * PlayerName into the table and switches to the high-score screen. Leaving clears the sprites and
 * flags and saves the config.
 */
#include "screens/game_over.h"

#include "platform/keys.h"
#include "screens/cursor.h"
#include "screens/menu_sprites.h"
#include "screens/mouse.h"
#include "screens/play_state.h"
#include "screens/splash_menu.h"
#include "screens/text_field.h"
#include "screens/web_links.h"
#include "shell/screen_context.h"

namespace vh {

namespace {

TGameOverState& State(TScreenContext& ctx) { return ctx.State<TGameOverState>(); }
std::string& Name(TScreenContext& ctx) { return State(ctx).Name; }

void Centred(TScreenContext& ctx, const std::string& text, int y) {
  TextCanvas& canvas = ctx.DXDraw.Canvas();
  canvas.SetBrushClear();
  canvas.Font = TFont{ctx.TextFontName(), layout::kGameOverTextSize, layout::kBlack};
  const int w = canvas.TextWidth(text);
  // The text is centred on kGameOverCentreX by half its width, rounded half to even: a width of
  // 101 gives 50.5, which rounds to 50.
  canvas.TextOut(layout::kGameOverCentreX - RoundHalfEven(w / 2.0), y, text);
}

// The short wait before leaving, on the window's thread: no tick runs during it.
void ShortWait(TScreenContext& ctx) { ctx.Clock_.SleepMs(200); }

}  // namespace

// Both copies start from the saved name, so the box opens with that name already filled in.
void TGameOverState::ReadSettings(const TConfigData& data) { Name = PlayerName = data.Name; }
void TGameOverState::WriteSettings(TConfigData& data) const { data.Name = Name; }

void EnterGameOverScreen(TScreenContext& ctx) {
  AddPicture(ctx, layout::kGameOverPicture);
  ctx.Audio().StopMusic();
  ctx.Audio().PlayMusic(MusicContext::GameOver);
  const uint64_t now = ctx.Clock_.NowMs();
  ctx.Timer1.SetEnabled(false, now);
  ctx.Timer1.SetEnabled(true, now);
  ctx.Timer1.SetInterval(layout::kGameOverMs, now);
  ResetCursorBlink(ctx);
}

void GameOverFrame(TScreenContext& ctx, const TFrame&) {
  MenuFrame(ctx, true);
  // The score and name are drawn only while the name box is open.
  if (!State(ctx).EnterName) return;
  State(ctx).PlayerName = Name(ctx);
  Centred(ctx, std::to_string(WorldOf(ctx).Score), layout::kScoreTextY);
  Centred(ctx, State(ctx).PlayerName, layout::kNameTextY);
}

void LeaveGameOverScreen(TScreenContext& ctx) {
  ctx.SpriteEngine.Clear();
  // A window's worth of pixels shown once a game; decoded again should another game end.
  ctx.ImageList.ReleasePixels(layout::kGameOverPicture.picture);
  WorldOf(ctx).GameOverPending = false;
  State(ctx).EnterName = false;
  Editing(ctx) = false;
  State(ctx).SendResult = false;
  ctx.Settings.SaveConfig();
}

void GameOverTimerEnds(TScreenContext& ctx) {
  ctx.DXDraw.SetPointer(PointerShape::Arrow);
  // The default table, not the live one: the box opens for every score above its last row.
  if (ScoreOpensNameBox(WorldOf(ctx).Score)) GameEnterNameClick(ctx);
}

void GameEnterNameClick(TScreenContext& ctx) {
  State(ctx).EnterName = !State(ctx).EnterName;
  // The call toggles the box; a call that closes it returns before any sprite is made.
  if (!State(ctx).EnterName) return;
  new TMenuBox(&ctx.SpriteEngine, ctx.ImageList, TBoxKind::TEnter_Name);
  // Typing starts at once only for an empty name; a name that was kept needs a click on the field
  // first.
  Editing(ctx) = Name(ctx).empty();
}

void GameSendResultClick(TScreenContext& ctx) {
  State(ctx).SendResult = !State(ctx).SendResult;
  // The mark is removed on every toggle and made again only when sending is switched on.
  KillAll<TEnter_Name_Send>(ctx.SpriteEngine);
  if (State(ctx).SendResult) new TEnter_Name_Send(&ctx.SpriteEngine, ctx.ImageList);
}

void GameOverKeyDown(TScreenContext& ctx, int key, bool alt) {
  // Escape or Return goes to the main menu only once Timer1 has stopped, and only for a score that
  // does not beat the last row.
  if ((key == VK_ESCAPE || key == VK_RETURN) &&
      !ScoreBeatsLastRow(ctx.Settings.HighScores, WorldOf(ctx).Score) && !ctx.Timer1.Enabled()) {
    ShortWait(ctx);
    ctx.SwitchScreen(ScreenMainMenu);
  }
  std::string& name = Name(ctx);
  if (Editing(ctx) && key == VK_BACK) DeleteLastCharacter(name);
  // A key is appended only while the name is shorter than kNameMaxLength, so the name never grows
  // past that limit.
  if (Editing(ctx) && name.size() < static_cast<size_t>(layout::kNameMaxLength)) {
    AppendKey(name, key);
  }
  // Return with Alt held is ignored here. The empty check reads PlayerName, the copy taken by the
  // last frame.
  if (key == VK_RETURN && !alt && !State(ctx).PlayerName.empty() &&
      ScoreBeatsLastRow(ctx.Settings.HighScores, WorldOf(ctx).Score)) {
    // A replayed game shows the way to the table but enters nothing and sends nothing.
    if (!ctx.Settings.Replaying) {
      InsertHighScore(ctx.Settings.HighScores, State(ctx).PlayerName, WorldOf(ctx).Score);
      if (State(ctx).SendResult) SendScore(ctx);
    }
    ctx.SwitchScreen(ScreenHighScore);
  }
}

void GameOverMouseMove(TScreenContext& ctx) {
  KillHighlights(ctx);
  ctx.DXDraw.SetPointer(PointerShape::Arrow);
  if (layout::kNameFieldHit.Contains(ctx.MouseX(), ctx.MouseY())) {
    ctx.DXDraw.SetPointer(PointerShape::IBeam);
  }
}

void GameOverMouseDown(TScreenContext& ctx, MouseButton button) {
  if (button != MouseButton::Left) return;
  if (ctx.Timer1.Enabled()) return;  // the first five seconds
  // For a score below the last row, any left click after Timer1 stops leaves the screen.
  if (ScoreBelowLastRow(ctx.Settings.HighScores, WorldOf(ctx).Score)) {
    ShortWait(ctx);
    ctx.SwitchScreen(ScreenMainMenu);
    return;
  }
  // A click off the field stops typing only when a name exists, so an empty name keeps its cursor.
  if (!Name(ctx).empty()) Editing(ctx) = false;
  if (layout::kNameFieldHit.Contains(ctx.MouseX(), ctx.MouseY())) {
    Editing(ctx) = true;
    ClickSound(ctx);
  } else if (layout::kSendHit.Contains(ctx.MouseX(), ctx.MouseY())) {
    GameSendResultClick(ctx);
    ClickSound(ctx);
  }
}

}  // namespace vh
