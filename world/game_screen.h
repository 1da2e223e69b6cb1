// The game screen: starting a game, finishing each frame of play, and leaving play.
#pragma once

#include <cstdint>
#include <string>

namespace vh {

class TextCanvas;
class TWorld;

// What the window hands a frame of play.
struct TPlayFrame {
  int LagCount = 1;
  int MouseX = 0;
  int MouseY = 0;
  bool ExitPromptOpen = false;  // GameMainExit
  // The screen a lost game goes on to, as the window numbers its screens.
  uint8_t GameOverScreen = 0;
  std::string FontName = "Arial";
};

// Resets every variable of play, takes the mouse speed over, swaps to the game's pictures,
// starts the music and the first level.
void EnterGameScreen(TWorld& world);
// One frame of play: moves the world, asks for the game-over screen when it is due (the window
// switches after this frame), lets the portal appear near its point, keeps the hero's world
// position, draws, purges and writes the texts.
void GameFrame(TWorld& world, const TPlayFrame& frame);
// Gives the mouse speed back, frees the world and returns to the menu pictures.
void LeaveGameScreen(TWorld& world);

// Whether the level's portal is due this frame: near its point, the hero alive, not yet shown.
// Not during a boss fight: the portal cannot end that level, and touching it would only clear
// PortalShown and bring a fresh portal every frame of contact.
bool PortalDue(const TWorld& world);

// The sight's speed in play, 1..20 on the pointer-speed scale: the one place play, the keys
// that change it and anything recording a game read it from.
int PlaySightSpeed(const TWorld& world);
// Steps the sight speed by `step` within 1..20, applies it at once when play has the mouse and
// shows the new value for a second. True when it changed.
bool StepSightSpeed(TWorld& world, int step, bool inPlay);
// How long the new sight speed stays on the screen.
inline constexpr int kSightSpeedShownMs = 1000;

// The texts over the head-up display, written in the frame's font.
void DrawPlayTexts(const TWorld& world, TextCanvas& canvas, const TPlayFrame& frame);

}  // namespace vh
