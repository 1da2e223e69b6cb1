#include "world/life.h"

#include "platform/pictures.h"
#include "world/layout.h"
#include "world/portal.h"
#include "world/boss.h"
#include "world/hero.h"
#include "world/hud.h"
#include "world/weapons.h"
#include "world/world.h"

namespace vh {

std::string BackgroundPicture1(int level) {
  const int n = level >= 1 && level <= 52 ? (level - 1) % 4 + 1 : 1;
  return "background1_" + std::to_string(n);
}

std::string BackgroundPicture2(int level) {
  const int n = level >= 1 && level <= 51 ? (level - 1) % 3 + 1 : 1;
  return "background2_" + std::to_string(n);
}

void ByeByeMyCar(TWorld& world) {
  // The game is already over: a second death in the same tick (another monster, a fire, the
  // boss) must neither take a life below zero nor end the game twice.
  if (world.GameOverPending) return;
  world.DragonAlive = false;
  world.HeroDirection = 8;
  world.WorldLive = false;
  world.Lives -= 1;
  world.AimBearing = 180;
  world.Armor = 0;
  if (world.Health <= 0) world.Health = 100;
  world.HeroSpeed = 0;
  world.WeaponKind = WeaponGun;
  world.SetTimer(world.Timer_Weapon, false);
  world.WeaponShots = 0;
  world.MonsterCount = 0;
  if (world.Lives <= 0) {
    world.GameOverPending = true;
    return;
  }
  TSpriteEngine& engine = world.Engine;
  for (int i = 0; i < engine.ChildCount(); ++i) engine.Child(i)->Kill();

  new THeroSprite(world);
  new TScrollBackground(world);
  new TScrollBackground2(world);
  new TGunPricel(world);
  if (world.PortalShown) {
    const TWorldPoint at = world.ScreenOf(world.PortalX, world.PortalY);
    new TPortal(world, static_cast<int>(at.X), static_cast<int>(at.Y));
  }
  if (world.BossLevel) {
    new TBoss(world);
  } else {
    world.HeroProtected = true;
  }
  CreateHud(world);
  world.WorldLive = true;
}

TScrollBackground::TScrollBackground(TWorld& world)
    : TScrollBackground(world, BackgroundPicture1(world.Level), 0, layout::kFloorLayer) {}

TScrollBackground::TScrollBackground(TWorld& world, const std::string& picture, double y,
                                     int layer)
    : TBackgroundSprite(&world.Engine), World(world) {
  SetMapSize(1, 1);
  Picture = world.FindPicture(picture);
  PosX = 0;
  PosY = y;
  SetLayer(layer);
  Wrap = true;
}

void TScrollBackground::OnMove(int) {
  if (!World.WorldLive) return;
  PosX += World.ScrollDX;
  PosY += World.ScrollDY;
}

TScrollBackground2::TScrollBackground2(TWorld& world)
    : TScrollBackground(world, BackgroundPicture2(world.Level), -2, layout::kOverlayLayer) {}

}  // namespace vh
