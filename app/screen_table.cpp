#include "app/screen_table.h"

#include "screens/game_over.h"
#include "screens/high_score.h"
#include "screens/options.h"
#include "screens/splash_menu.h"

namespace vh {

TScreenTable GameScreenTable() {
  TScreenTable table;
  table.Screens[ScreenSplash] = {EnterSplashScreen, SplashFrame, LeaveSplashScreen};
  table.Screens[ScreenMainMenu] = {EnterMainMenuScreen, MainMenuFrame, LeaveMainMenuScreen};
  table.Screens[ScreenHighScore].Leave = LeaveHighScoreScreen;
  table.Screens[ScreenOptions].Leave = LeaveOptionsScreen;
  table.Screens[ScreenGameOver].Leave = LeaveGameOverScreen;
  table.Timer1Timer = Timer1Timer;
  return table;
}

}  // namespace vh
