// The level's exit.
#pragma once

#include "world/sprite.h"

namespace vh {

class TWorld;

// The portal at a screen point (its world point mapped to the screen); sets PortalShown. It
// scrolls with the world and stays until the next life start; the hero touching it starts the
// next level at once, from within the portal's move.
class TPortal : public TImageSprite {
 public:
  TPortal(TWorld& world, int x, int y);
  void OnMove(int moveCount) override;
  void OnCollide(TSprite* other, bool& done) override;
  const char* ClassName() const override { return "TPortal"; }

 private:
  TWorld& World;
};

}  // namespace vh
