// The high-score table screen.
#pragma once

namespace vh {

class TMainForm;

void LeaveHighScoreScreen(TMainForm& form);

}  // namespace vh
