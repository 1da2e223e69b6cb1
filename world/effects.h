// Small picture sprites of the world: the explosion that plays once, the blood splat that fades,
// and the fire that flares up and then burns.
#pragma once

#include "world/sprite.h"

namespace vh {

class TWorld;

// An explosion in screen space: it plays once, holds its last pattern and drifts left by the
// hero's step while he walks, until it passes x = -50. The constructor adds 10 to x.
class TBoomSprite : public TImageSprite {
 public:
  TBoomSprite(TWorld& world, double x, double y);
  void OnMove(int moveCount) override;
  const char* ClassName() const override { return "TBoomSprite"; }

 private:
  TWorld& World;
};

// A blood splat turned by `angle` (256ths of a turn, the sense of AimAngle) that fades out over
// 37 moves or goes as soon as it leaves the screen.
class TBlood : public TImageSprite {
 public:
  TBlood(TWorld& world, int x, int y, int angle);
  int BloodAngle;
  int BloodFade = 0;
  void OnMove(int moveCount) override;
  void OnDraw() override;
  const char* ClassName() const override { return "TBlood"; }

 private:
  TWorld& World;
};

// A fire on the floor: harmless while it flares up ("fireStart"); once its flare-up reaches the
// last pattern it burns ("fireMove") and takes 0.5 health per frame from a hero standing in it.
class TFire : public TImageSprite {
 public:
  TFire(TWorld& world, int x, int y);
  bool Burning = false;
  void OnMove(int moveCount) override;
  void OnCollide(TSprite* other, bool& done) override;
  const char* ClassName() const override { return "TFire"; }

 private:
  TWorld& World;
};

}  // namespace vh
