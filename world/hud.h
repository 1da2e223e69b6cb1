// The head-up display's pictures: panel, face, weapon picture, radar with the portal's dot, and
// the faint arrow towards the portal. They stay in screen space on high layers; the numbers and
// the wrong-way warning are texts the game screen writes over them.
#pragma once

#include <cstdint>

#include "world/sprite.h"

namespace vh {

class TWorld;

// The face's pattern for a health value: 2 hurt (0..30), 1 (31..65), 0 well (66..100), by the
// health rounded half to even; any other value keeps `current`.
int FacePattern(double health, int current);
// The portal finder's angle (256ths of a turn, may be negative) from the hero's world point
// towards the portal's aim point 35 right of and below its top-left corner.
int FinderAngleFor(double portalX, double portalY, double heroWorldX, double heroWorldY);

class TPanel : public TImageSprite {
 public:
  explicit TPanel(TWorld& world);
  const char* ClassName() const override { return "TPanel"; }
};

class TIndexFace : public TImageSprite {
 public:
  explicit TIndexFace(TWorld& world);
  void OnMove(int moveCount) override;
  const char* ClassName() const override { return "TIndexFace"; }

 private:
  TWorld& World;
};

// The current weapon's picture, drawn at the gun picture's size whatever the weapon.
class TIndexWeapon : public TImageSprite {
 public:
  explicit TIndexWeapon(TWorld& world);
  void OnMove(int moveCount) override;
  const char* ClassName() const override { return "TIndexWeapon"; }

 private:
  TWorld& World;
};

class TIndexRadar : public TImageSprite {
 public:
  explicit TIndexRadar(TWorld& world);
  const char* ClassName() const override { return "TIndexRadar"; }
};

// The portal's dot on the radar; shown only inside the radar's window, and sets WrongWay when
// it falls outside.
class TIndexRadarPixel : public TImageSprite {
 public:
  explicit TIndexRadarPixel(TWorld& world);
  double RadarScaleX;
  double RadarScaleY;
  void OnMove(int moveCount) override;
  const char* ClassName() const override { return "TIndexRadarPixel"; }

 private:
  TWorld& World;
};

// A faint arrow over the hero pointing at the portal, its angle taken afresh every 50th move.
class TIndexPortalFinder : public TImageSprite {
 public:
  explicit TIndexPortalFinder(TWorld& world);
  int FinderAngle = 0;
  uint8_t FinderCount = kRecompute;
  void OnMove(int moveCount) override;
  void OnDraw() override;
  const char* ClassName() const override { return "TIndexPortalFinder"; }

  static constexpr uint8_t kRecompute = 50;

 private:
  TWorld& World;
};

// The six, in the order the life start makes them.
void CreateHud(TWorld& world);

}  // namespace vh
