// The start of a life and the two scrolling backgrounds it lays under the world.
#pragma once

#include <string>

#include "world/sprite.h"

namespace vh {

class TWorld;

// Takes one life and rebuilds the world around the hero; with no life left it only marks the
// game as over (GameOverPending) and leaves every sprite where it is, the world stopped.
// Safe inside a collision pass: old sprites are killed, not freed.
void ByeByeMyCar(TWorld& world);

// Picture names of the two backgrounds by level.
std::string BackgroundPicture1(int level);  // "background1_1" .. "background1_4"
std::string BackgroundPicture2(int level);  // "background2_1" .. "background2_3"

class TScrollBackground : public TBackgroundSprite {
 public:
  explicit TScrollBackground(TWorld& world);
  void OnMove(int moveCount) override;
  const char* ClassName() const override { return "TScrollBackground"; }

 protected:
  TScrollBackground(TWorld& world, const std::string& picture, double y, int layer);
  TWorld& World;
};

class TScrollBackground2 : public TScrollBackground {
 public:
  explicit TScrollBackground2(TWorld& world);
  const char* ClassName() const override { return "TScrollBackground2"; }
};

}  // namespace vh
