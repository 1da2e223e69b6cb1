/*
 * Builds the table the main window works through: a list of factories for the window's screen
 * states, one set of handlers per screen number, and the window-wide handlers for closing,
 * destruction, music level and the four timers. Each screen entry pairs the enter, frame and leave
 * steps with its key and mouse handlers, so adding a screen means adding its number's entry here.
 */
#include "app/screen_table.h"

#include "app/play_wiring.h"
#include "screens/cursor.h"
#include "screens/game_input.h"
#include "screens/game_over.h"
#include "screens/help.h"
#include "screens/high_score.h"
#include "screens/mouse.h"
#include "screens/options.h"
#include "screens/prompts.h"
#include "screens/splash_menu.h"
#include "screens/web_links.h"

namespace vh {

namespace {

// The factory of most states ignores the form and default-constructs T, so each state listed
// through it needs a default constructor.
template <class T>
std::unique_ptr<TScreenState> Make(TMainForm&) {
  return std::make_unique<T>();
}

}  // namespace

TScreenTable GameScreenTable() {
  TScreenTable table;
  // Each entry makes one state object; only the play state comes from a factory of its own,
  // MakePlayState, which is handed the form.
  table.States = {Make<THelpState>,      Make<TOptionsState>, Make<TGameOverState>,   Make<TCursorBlinkState>,
                  Make<TMouseState>,     Make<TOnlineState>,  Make<TExitPromptState>, Make<THighScoreState>,
                  Make<TMenuMusicState>, MakePlayState};
  auto& s = table.Screens;
  // Designated initializers must follow the handler struct's member order, so a new handler goes
  // in its declared place, as BeforeFrame sits between Leave and KeyDown below. Members left out
  // keep their defaults, and ScreenNone is given no entry here.
  s[ScreenSplash] = {.Enter = EnterSplashScreen,
                     .Frame = SplashFrame,
                     .Leave = LeaveSplashScreen,
                     .KeyDown = SplashKeyDown,
                     .MouseDown = SplashMouseDown};
  s[ScreenMainMenu] = {.Enter = EnterMainMenuScreen,
                       .Frame = MainMenuFrame,
                       .Leave = LeaveMainMenuScreen,
                       .KeyDown = MainMenuKeyDown,
                       .MouseMove = MainMenuMouseMove,
                       .MouseDown = MainMenuMouseDown};
  // The keys, the prompt and the pointer are the shell's; the left button fires.
  s[ScreenGame] = {.Enter = EnterPlay,
                   .Frame = PlayFrame,
                   .Leave = LeavePlay,
                   .KeyDown = GameKeyDown,
                   .MouseMove = GameMouseMove,
                   .MouseDown = PlayMouseDown,
                   .CapturesPointer = true};
  s[ScreenHelp] = {.Enter = EnterHelpScreen,
                   .Frame = HelpFrame,
                   .Leave = LeaveHelpScreen,
                   .KeyDown = HelpKeyDown,
                   .MouseMove = HelpMouseMove,
                   .MouseDown = HelpMouseDown};
  // BeforeFrame is set only on the options and game-over screens, the two with a blinking text
  // cursor.
  s[ScreenOptions] = {.Enter = EnterOptionsScreen,
                      .Frame = OptionsFrame,
                      .Leave = LeaveOptionsScreen,
                      .BeforeFrame = CountryCursorBlink,
                      .KeyDown = OptionsKeyDown,
                      .MouseMove = OptionsMouseMove,
                      .MouseDown = OptionsMouseDown};
  s[ScreenHighScore] = {.Enter = EnterHighScoreScreen,
                        .Frame = HighScoreFrame,
                        .Leave = LeaveHighScoreScreen,
                        .KeyDown = HighScoreKeyDown,
                        .MouseMove = HighScoreMouseMove,
                        .MouseDown = HighScoreMouseDown};
  s[ScreenGameOver] = {.Enter = EnterGameOverScreen,
                       .Frame = GameOverFrame,
                       .Leave = LeaveGameOverScreen,
                       .BeforeFrame = NameCursorBlink,
                       .KeyDown = GameOverKeyDown,
                       .MouseMove = GameOverMouseMove,
                       .MouseDown = GameOverMouseDown};
  // FormDestroy, MusicLevel and three of the timers take the play handlers named Play..., while
  // Timer1Timer and FormClose take handlers of those same names.
  table.FormClose = FormClose;
  table.FormDestroy = PlayWindowDestroy;
  table.MusicLevel = PlayMusicLevel;
  table.Timer1Timer = Timer1Timer;
  table.Timer_LevelTimer = PlayLevelTimer;
  table.Timer_WeaponTimer = PlayWeaponTimer;
  table.Timer_MonsterTimer = PlayMonsterTimer;
  return table;
}

}  // namespace vh
