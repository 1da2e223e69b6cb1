// The options screen.
#pragma once

namespace vh {

class TMainForm;

void LeaveOptionsScreen(TMainForm& form);

}  // namespace vh
