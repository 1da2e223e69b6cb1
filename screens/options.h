// The options screen: window or full screen, music, sound, and the player's country.
#pragma once

#include <string>

#include "shell/screens.h"

namespace vh {

class TScreenContext;

// The country being typed (kept for the life of the window and saved in "Config.cfg"), and its
// pixel width as the cursor bar last measured it, which the typing limit reads.
// PlayerCountry is the copy the last frame showed.
struct TOptionsState final : TScreenState {
  std::string Country;
  std::string PlayerCountry;
  int CountryTextWidth = 0;
  void ReadSettings(const TConfigData& data) override;
  void WriteSettings(TConfigData& data) const override;
};

void EnterOptionsScreen(TScreenContext& ctx);
void OptionsFrame(TScreenContext& ctx, const TFrame& frame);
void LeaveOptionsScreen(TScreenContext& ctx);
void OptionsKeyDown(TScreenContext& ctx, int key, bool alt);
void OptionsMouseMove(TScreenContext& ctx);
void OptionsMouseDown(TScreenContext& ctx, MouseButton button);

}  // namespace vh
