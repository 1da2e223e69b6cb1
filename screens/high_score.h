// The high-score table screen, with its clear prompt.
#pragma once

#include "shell/screens.h"

namespace vh {

class TScreenContext;

// The clear prompt is open over the table.
struct THighScoreState final : TScreenState {
  bool ClearPromptOpen = false;
};

bool& ClearPromptOpen(TScreenContext& ctx);

void EnterHighScoreScreen(TScreenContext& ctx);
void HighScoreFrame(TScreenContext& ctx, const TFrame& frame);
void LeaveHighScoreScreen(TScreenContext& ctx);
void HighScoreKeyDown(TScreenContext& ctx, int key, bool alt);
void HighScoreMouseMove(TScreenContext& ctx);
void HighScoreMouseDown(TScreenContext& ctx, MouseButton button);

}  // namespace vh
