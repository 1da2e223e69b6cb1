// What a screen may do: switch screens, draw on the surface and its sprite engine, play sounds
// and music, read and change the settings and the high-score table, keep its own state, and end
// the program. Every screen handler is given one; the window behind it stays out of reach.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/pictures.h"
#include "platform/system.h"
#include "platform/timers.h"
#include "shell/screens.h"
#include "shell/settings.h"
#include "world/sprite.h"

namespace vh {

class TMainForm;

class TScreenContext {
 public:
  // Made by the window for itself; TMainForm's members it refers to outlive it.
  using TStates = std::vector<std::unique_ptr<TScreenState>>;
  TScreenContext(TMainForm& form, Display& display, TSpriteEngine& engine, TPictureList& pictures,
                 Clock& clock, TTimer& timer1, MouseSpeed& mouseSpeed, TGameSettings& settings,
                 const TStates& states);
  TScreenContext(const TScreenContext&) = delete;
  TScreenContext& operator=(const TScreenContext&) = delete;

  // Drawing: the surface, the sprites on it and the pictures they show.
  Display& DXDraw;
  TSpriteEngine& SpriteEngine;
  TPictureList& ImageList;
  const std::string& TextFontName() const;
  // The last pointer position on the surface.
  int MouseX() const;
  int MouseY() const;

  Clock& Clock_;
  // The splash's four seconds, the game-over screen's five, the pause of the exit prompt.
  TTimer& Timer1;
  // The desktop's mouse speed, which play takes over.
  MouseSpeed& SystemMouseSpeed;
  TAudio& Audio();
  TGameSettings& Settings;

  uint8_t CurrentScreen() const;
  void SwitchScreen(uint8_t screen);
  // Between window and full screen (re-creates the surface; the sounds are loaded again).
  void ToggleFullScreen();
  // The table reset: default rows, then the high-score screen is entered.
  void ResetHighScores();
  // Ends the program through the loop (the exit prompt's Yes).
  void EndProgram();
  // A file of the run folder ("play.url") and of the user folder ("Online.cfg").
  std::string PathOf(const std::string& relative) const;
  std::string UserPathOf(const std::string& relative) const;
  // The game being recorded, as a whole recording up to now ("" when none is): a result sent
  // online goes with it, so the score service can check it.
  std::string RecordingSoFar() const;

  // The screen state of kind T the screen table listed; throws std::logic_error when none.
  template <class T>
  T& State() const {
    for (const auto& state : states_) {
      if (auto* found = dynamic_cast<T*>(state.get())) return *found;
    }
    throw std::logic_error("the screen table lists no state of this kind");
  }

 private:
  TMainForm& form_;
  const TStates& states_;
};

}  // namespace vh
