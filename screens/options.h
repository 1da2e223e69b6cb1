// The options screen: window or full screen, music, sound, and the player's country.
#pragma once

#include <string>

#include "app/screens.h"

namespace vh {

class TMainForm;

// The country being typed (kept for the life of the window and saved in "Config.cfg"), and its
// pixel width as the cursor bar last measured it, which the typing limit reads.
struct TOptionsState final : TScreenState {
  std::string Country;
  int CountryTextWidth = 0;
  void ReadSettings(const TConfigData& data) override;
  void WriteSettings(TConfigData& data) const override;
};

void EnterOptionsScreen(TMainForm& form);
void OptionsFrame(TMainForm& form, const TFrame& frame);
void LeaveOptionsScreen(TMainForm& form);
void OptionsKeyDown(TMainForm& form, int key, bool alt);
void OptionsMouseMove(TMainForm& form);
void OptionsMouseDown(TMainForm& form, MouseButton button);

}  // namespace vh
