// The game-over screen and the name entry.
#pragma once

#include <string>

#include "app/screens.h"

namespace vh {

class TMainForm;

// The name being typed (kept for the life of the window and saved in "Config.cfg").
struct TGameOverState final : TScreenState {
  std::string Name;
  void ReadSettings(const TConfigData& data) override;
  void WriteSettings(TConfigData& data) const override;
};

void EnterGameOverScreen(TMainForm& form);
void GameOverFrame(TMainForm& form, const TFrame& frame);
void LeaveGameOverScreen(TMainForm& form);
void GameOverKeyDown(TMainForm& form, int key, bool alt);
void GameOverMouseMove(TMainForm& form);
void GameOverMouseDown(TMainForm& form, MouseButton button);

// Timer1 on this screen: the five seconds are over.
void GameOverTimerEnds(TMainForm& form);
void GameEnterNameClick(TMainForm& form);
void GameSendResultClick(TMainForm& form);

}  // namespace vh
