#include "screens/high_score.h"

#include "app/main_form.h"

namespace vh {

void LeaveHighScoreScreen(TMainForm& form) {
  form.SpriteEngine.Clear();
  // Written on every leave, changed or not: this is how a reset or a new entry reaches disk.
  form.SaveConfig();
}

}  // namespace vh
