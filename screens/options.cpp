#include "screens/options.h"

#include "app/main_form.h"

namespace vh {

void LeaveOptionsScreen(TMainForm& form) {
  form.SpriteEngine.Clear();
  form.GamegoEdit = false;
  form.SaveConfig();
}

}  // namespace vh
