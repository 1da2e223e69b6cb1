// The game's wiring: which handler runs for which screen and event.
#pragma once

#include "shell/screens.h"

namespace vh {

TScreenTable GameScreenTable();

}  // namespace vh
