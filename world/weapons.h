// The player's weapons: the firing step, the player's bullet, the special weapon's timer and
// the sight with its crosshair.
#pragma once

#include <cstdint>

#include "world/sprite.h"

namespace vh {

class TPicture;
class TWorld;

enum TWeaponKind : uint8_t { WeaponGun = 0, WeaponMachineGun = 1, WeaponBazooka = 2 };

// The firing step of the left mouse button in play: the bullets of the current weapon.
// Neither pause nor a stopped world blocks it.
void FireWeapon(TWorld& world);

// Timer_Weapon's handler: the special weapon ends at the tenth tick.
void Timer_WeaponTimer(TWorld& world);

// Picture name of the bullet of a weapon kind ("" for none).
const char* BulletPicture(uint8_t weaponKind);

class TBuletSprite : public TImageSprite {
 public:
  // Starts at the screen centre flying in `direction` (256ths of a turn, 0 up).
  TBuletSprite(TWorld& world, uint8_t direction);
  uint8_t Direction;
  void OnMove(int moveCount) override;
  void OnCollide(TSprite*, bool&) override {}
  const char* ClassName() const override { return "TBuletSprite"; }

 private:
  TWorld& World;
};

class TGunPricel : public TImageSprite {
 public:
  explicit TGunPricel(TWorld& world);
  void OnMove(int moveCount) override;
  void OnDraw() override;
  void OnCollide(TSprite* other, bool& done) override;
  const char* ClassName() const override { return "TGunPricel"; }

 private:
  TWorld& World;
  TPicture* lineDown_;    // "Height": the vertical line of the crosshair
  TPicture* lineAcross_;  // "Width": the horizontal line
};

}  // namespace vh
