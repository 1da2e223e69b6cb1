// The game-over screen and the name entry.
#pragma once

#include <string>

#include "shell/screens.h"

namespace vh {

class TScreenContext;

// The name being typed (kept for the life of the window and saved in "Config.cfg"), the copy
// of it the last frame showed (which the table receives), and the name box and its send mark.
struct TGameOverState final : TScreenState {
  std::string Name;
  std::string PlayerName;
  bool EnterName = false;   // the name box is open
  bool SendResult = false;  // the result goes to the score service too
  void ReadSettings(const TConfigData& data) override;
  void WriteSettings(TConfigData& data) const override;
};

void EnterGameOverScreen(TScreenContext& ctx);
void GameOverFrame(TScreenContext& ctx, const TFrame& frame);
void LeaveGameOverScreen(TScreenContext& ctx);
void GameOverKeyDown(TScreenContext& ctx, int key, bool alt);
void GameOverMouseMove(TScreenContext& ctx);
void GameOverMouseDown(TScreenContext& ctx, MouseButton button);

// Timer1 on this screen: the five seconds are over.
void GameOverTimerEnds(TScreenContext& ctx);
void GameEnterNameClick(TScreenContext& ctx);
void GameSendResultClick(TScreenContext& ctx);

}  // namespace vh
