#include "screens/game_over.h"

#include "app/main_form.h"

namespace vh {

void LeaveGameOverScreen(TMainForm& form) {
  form.SpriteEngine.Clear();
  form.GameOverPending = false;
  form.GameEnterName = false;
  form.GamegoEdit = false;
  form.GameSendResult = false;
  form.SaveConfig();
}

}  // namespace vh
