/*
 * Fires the player's bullets, runs the special weapon's countdown and drives the sight. FireWeapon
 * records the shot in Feedback and creates one bullet for the gun or bazooka, or three for the
 * machine gun, at headings spread around AimAngle. Each bullet belongs to the engine from its
 * constructor on and starts at the screen centre. Every move it steps 18 pixels plus the tick's
 * scroll and kills itself once outside 800 x 600. The sight follows the mouse and runs a collision
 * pass each move, so its animation plays only while over an enemy whose traits ask for it.
 */
#include "world/weapons.h"

#include "content/layout.h"
#include "platform/pictures.h"
#include "world/monsters.h"
#include "world/world.h"

namespace vh {

namespace {

constexpr double kBulletStep = 18;  // pixels per tick
constexpr int kSpecialWeaponTicks = 10;

// Directions are worked out in 16-bit arithmetic and stored as a byte: they wrap modulo 256.
uint8_t Heading(int angle) { return static_cast<uint8_t>(static_cast<int16_t>(angle)); }

}  // namespace

const char* BulletPicture(uint8_t weaponKind) {
  switch (weaponKind) {
    case WeaponGun: return "buletGun";
    case WeaponMachineGun: return "buletMashineGun";
    case WeaponBazooka: return "buletBazuka";
    default: return "";
  }
}

void FireWeapon(TWorld& world) {
  const int aim = world.AimAngle;
  if (world.WeaponKind <= WeaponBazooka) world.Feedback.Shot(aim, world.WeaponKind);
  switch (world.WeaponKind) {
    // RandomInt(7) gives 0..6, so the heading falls anywhere from aim + 3 down to aim - 3.
    case WeaponGun: new TBuletSprite(world, Heading(aim + 3 - world.RandomInt(7))); break;
    case WeaponMachineGun: {
      const int r1 = world.RandomInt(3);
      new TBuletSprite(world, Heading(aim + 1 + r1));
      new TBuletSprite(world, Heading(aim));
      // r2 is drawn after the first two bullets have reseeded the generator from the clock, so
      // moving this line changes which values come out.
      const int r2 = world.RandomInt(3);
      new TBuletSprite(world, Heading(aim - 1 - r2));
      break;
    }
    case WeaponBazooka: new TBuletSprite(world, Heading(aim)); break;
    default: break;
  }
}

void Timer_WeaponTimer(TWorld& world) {
  // WeaponShots is zero after ArmSpecialWeapon, so the first tick makes it 1 and the tenth
  // disarms.
  if (++world.WeaponShots == kSpecialWeaponTicks) {
    world.DisarmSpecialWeapon();
  }
}

TBuletSprite::TBuletSprite(TWorld& world, uint8_t direction)
    : TImageSprite(&world.Engine), Direction(direction), World(world) {
  world.PlaySound("bulet");
  world.Reseed();
  TakePicture(world.FindPicture(BulletPicture(world.WeaponKind)));
  // Only the bazooka's picture is turned to the heading; the other bullets draw unrotated.
  if (world.WeaponKind == WeaponBazooka) Angle = direction;
  PosX = 400;
  PosY = 300;
  SetLayer(layout::kBulletLayer);
}

void TBuletSprite::OnMove(int moveCount) {
  TImageSprite::OnMove(moveCount);
  // A bullet killed here still takes this tick's step and stays in the engine's lists until the
  // next Purge.
  if (PosX > 800 || PosX < 0 || PosY > 600 || PosY < 0) Kill();
  if (World.WorldLive) {
    // Direction is promoted to int before 64 is taken off, so heading 64 asks TurnCos(0) and steps
    // right; adding the scroll keeps the bullet fixed to the world while the hero walks.
    PosX += TurnCos(Direction - 64) * kBulletStep + World.ScrollDX;
    PosY += TurnSin(Direction - 64) * kBulletStep + World.ScrollDY;
  }
}

TGunPricel::TGunPricel(TWorld& world)
    : TImageSprite(&world.Engine),
      World(world),
      lineDown_(world.FindPicture(layout::kSightLineDown)),
      lineAcross_(world.FindPicture(layout::kSightLineAcross)) {
  TakePicture(world.FindPicture(layout::kSightPicture));
  SetLayer(layout::kSightLayer);
  // Speed 0 holds the first pattern until OnCollide raises FrameSpeed.
  Animate(Picture->PatternCount() - 1, true, 0);
}

void TGunPricel::OnMove(int moveCount) {
  TImageSprite::OnMove(moveCount);
  PosX = World.MouseX;
  PosY = World.MouseY;
  Collide();
}

void TGunPricel::OnCollide(TSprite* other, bool&) {
  const auto* monster = dynamic_cast<const TEnemy*>(other);
  // Each hit of the pass overwrites FrameSpeed and done is left alone, so the last sprite reported
  // decides.
  FrameSpeed = monster != nullptr && monster->Traits().sight == TSightHint::Shown ? 1 : 0;
}

void TGunPricel::OnDraw() {
  if (!World.WorldLive || !Engine->Surface()) return;
  Display& dest = *Engine->Surface();
  lineDown_->DrawPattern(dest, World.MouseX, 0, 0);
  lineAcross_->DrawPattern(dest, 0, World.MouseY, 0);
  Picture->DrawPatternRotated(dest, World.MouseX, World.MouseY, Width, Height, RoundHalfEven(FramePos), 0.5,
                              0.5, 0);
}

}  // namespace vh
