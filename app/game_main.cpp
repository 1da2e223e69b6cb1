// The game: a window on the desktop, run from the folder that holds Data/, Music/ and
// Config.cfg.
#include <cstdio>
#include <exception>

#include "app/screen_table.h"
#include "app/session.h"
#include "platform/errors.h"
#include "platform/system.h"

int main() {
  std::unique_ptr<vh::TGameSession> session;
  try {
    session = std::make_unique<vh::TGameSession>(vh::TSessionOptions{}, vh::GameScreenTable());
  } catch (const std::exception& error) {
    // Without a display there is no message box to show; stderr is all there is.
    std::fprintf(stderr, "Vexhollow: %s\n", error.what());
    return 1;
  }
  try {
    session->Form().FormCreate();
    session->Loop().Run();
  } catch (const std::exception& error) {
    vh::ShowMessage("Vexhollow", error.what());
    return 1;
  }
  return 0;
}
