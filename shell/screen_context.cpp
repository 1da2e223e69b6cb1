/*
 * Forwards what a screen asks to the main window without handing the window itself out. The
 * constructor binds references to the window's display, sprite engine, pictures, clock, first
 * timer, mouse speed, settings and state list. The accessors read or call the window's members at
 * the moment of each call, so a pointer position or screen number read here is the window's
 * current one.
 */
#include "shell/screen_context.h"

#include "platform/loop.h"
#include "shell/main_form.h"

namespace vh {

TScreenContext::TScreenContext(TMainForm& form, Display& display, TSpriteEngine& engine,
                               TPictureList& pictures, Clock& clock, TTimer& timer1, MouseSpeed& mouseSpeed,
                               TGameSettings& settings, const TStates& states)
    : DXDraw(display),
      SpriteEngine(engine),
      ImageList(pictures),
      Clock_(clock),
      Timer1(timer1),
      SystemMouseSpeed(mouseSpeed),
      Settings(settings),
      form_(form),
      states_(states) {}

const std::string& TScreenContext::TextFontName() const { return form_.TextFontName; }
int TScreenContext::MouseX() const { return form_.MouseX; }
int TScreenContext::MouseY() const { return form_.MouseY; }
TAudio& TScreenContext::Audio() { return form_.Audio(); }
uint8_t TScreenContext::CurrentScreen() const { return form_.CurrentScreen; }
void TScreenContext::SwitchScreen(uint8_t screen) { form_.SwitchScreen(screen); }
void TScreenContext::ToggleFullScreen() { form_.GameFullScreenClick(); }
void TScreenContext::ResetHighScores() { form_.ResetHighScores(); }

// Does nothing when no loop has been set on the window, so the program then goes on running.
void TScreenContext::EndProgram() {
  if (form_.Loop) form_.Loop->Terminate();
}

std::string TScreenContext::PathOf(const std::string& relative) const { return form_.PathOf(relative); }

std::string TScreenContext::UserPathOf(const std::string& relative) const {
  return form_.UserPathOf(relative);
}

// A recorder left unset gives "", the same answer as no game being recorded.
std::string TScreenContext::RecordingSoFar() const {
  return form_.RecordingSoFar ? form_.RecordingSoFar() : std::string();
}

}  // namespace vh
