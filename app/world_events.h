// The main window's side of TWorldEvents: what play asks of the window.
#pragma once

#include <memory>

#include "world/world.h"

namespace vh {

class TMainForm;

std::unique_ptr<TWorldEvents> MakeFormWorldEvents(TMainForm& form);

}  // namespace vh
