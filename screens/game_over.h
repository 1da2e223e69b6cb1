// The game-over screen and the name entry.
#pragma once

namespace vh {

class TMainForm;

void LeaveGameOverScreen(TMainForm& form);

}  // namespace vh
