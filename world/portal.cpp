/*
 * This exit sprite scrolls with the world, and the hero touching it starts the next level from
 * within the portal's own move.
 */
#include "world/portal.h"

#include "platform/pictures.h"
#include "world/hero.h"
#include "world/levels.h"
#include "world/world.h"

namespace vh {

TPortal::TPortal(TWorld& world, int x, int y) : TImageSprite(&world.Engine), World(world) {
  TakePicture(world.FindPicture("portal"));
  PosX = x;
  PosY = y;
  SetLayer(8);
  world.ShowPortal();
}

void TPortal::OnMove(int moveCount) {
  TImageSprite::OnMove(moveCount);
  // The restricted pass tests only Hero-tagged sprites; OnCollide still checks the type.
  Collide(TCollisionKind::Hero);  // only the hero goes through (see OnCollide)
  if (World.WorldLive) {
    PosX += World.ScrollDX;
    PosY += World.ScrollDY;
  }
}

void TPortal::OnCollide(TSprite* other, bool&) {
  if (dynamic_cast<THeroSprite*>(other) != nullptr) NextLevelInFrame(World);
}

}  // namespace vh
