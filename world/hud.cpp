/*
 * Builds the head-up display's sprites, each reading or writing TWorld state as it moves. The face
 * follows Health, the weapon picture follows WeaponKind, and the radar dot places the portal
 * relative to the hero's world point and sets WrongWay. The finder arrow turns towards the portal
 * and is drawn at the screen's middle. CreateHud makes all six once per life.
 */
#include "world/hud.h"

#include <cmath>
#include <iterator>

#include "content/layout.h"
#include "platform/pictures.h"
#include "world/world.h"

namespace vh {

namespace {

// Takes the picture, position and layer from one layout entry.
void Place(TImageSprite& s, TWorld& world, const layout::Place& at) {
  s.TakePicture(world.FindPicture(at.picture));
  s.PosX = at.x;
  s.PosY = at.y;
  s.SetLayer(at.layer);
}

// The aim point lies this far right of and below the portal's top-left corner.
constexpr double kPortalMiddle = 35;

}  // namespace

// Example: a health of 30.5 rounds to 30, giving 2, and 65.5 rounds to 66, giving 0; a health of
// -1 keeps the current pattern.
int FacePattern(double health, int current) {
  const int h = RoundHalfEven(health);
  if (h >= 0 && h <= 30) return 2;
  if (h >= 31 && h <= 65) return 1;
  if (h >= 66 && h <= 100) return 0;
  return current;
}

// Traced: an aim point straight right of the hero gives dy 0, atan 0 and 90, so 90 * 256 / 360 =
// 64; straight left gives -64.
int FinderAngleFor(double portalX, double portalY, double heroWorldX, double heroWorldY) {
  const double dx = portalX + kPortalMiddle - heroWorldX;
  const double dy = portalY + kPortalMiddle - heroWorldY;
  const double bearing = std::atan(dy / dx) * 60 + (portalX + kPortalMiddle > heroWorldX ? 90 : -90);
  return RoundHalfEven(bearing * 256 / 360);
}

TPanel::TPanel(TWorld& world) : TImageSprite(&world.Engine) { Place(*this, world, layout::kHudPanel); }

TIndexFace::TIndexFace(TWorld& world) : TImageSprite(&world.Engine), World(world) {
  Place(*this, world, layout::kHudFace);
  FramePos = 0;
}

void TIndexFace::OnMove(int moveCount) {
  // The default step of a still picture puts FramePos back to 0; a health outside 0..100 keeps
  // the pattern shown before it.
  const int shown = Trunc(FramePos);
  TImageSprite::OnMove(moveCount);
  FramePos = FacePattern(World.Health, shown);
}

TIndexWeapon::TIndexWeapon(TWorld& world) : TImageSprite(&world.Engine), World(world) {
  Place(*this, world, layout::kHudWeapon);
  FramePos = 0;
}

void TIndexWeapon::OnMove(int moveCount) {
  TImageSprite::OnMove(moveCount);
  // Width and Height stay those of the gun picture: the others are drawn stretched to it.
  if (World.WeaponKind < std::size(layout::kHudWeaponPicture)) {
    Picture = World.FindPicture(layout::kHudWeaponPicture[World.WeaponKind]);
  }
}

TIndexRadar::TIndexRadar(TWorld& world) : TImageSprite(&world.Engine) {
  Place(*this, world, layout::kHudRadar);
  FrameLoop = true;
  // Loops through every pattern of the radar picture at 0.15 of a pattern per move.
  FrameCount = Picture->PatternCount();
  FrameSpeed = 0.15;
  FramePos = 0;
}

TIndexRadarPixel::TIndexRadarPixel(TWorld& world)
    : TImageSprite(&world.Engine),
      // The portal point is never 0 on either axis (it lies on a diagonal), so both are finite.
      RadarScaleX(layout::kRadarReachX / std::abs(world.PortalX)),
      RadarScaleY(layout::kRadarReachY / std::abs(world.PortalY)),
      World(world) {
  TakePicture(world.FindPicture(layout::kRadarPixel));
  SetLayer(layout::kHudOverPanelLayer);
}

void TIndexRadarPixel::OnMove(int moveCount) {
  TImageSprite::OnMove(moveCount);
  // The scale maps the portal's starting offset (hero at 0, 0) to the radar's reach: with PortalX
  // -200 the dot starts at kRadarCentreX - kRadarReachX.
  PosX = (World.PortalX - World.HeroWorldX) * RadarScaleX + layout::kRadarCentreX;
  PosY = (World.PortalY - World.HeroWorldY) * RadarScaleY + layout::kRadarCentreY;
  const layout::Rect& w = layout::kRadarWindow;
  const bool inside = PosX >= w.x0 && PosX <= w.x1 && PosY >= w.y0 && PosY <= w.y1;
  Shown = inside;
  World.WrongWay = !inside;
}

TIndexPortalFinder::TIndexPortalFinder(TWorld& world) : TImageSprite(&world.Engine), World(world) {
  TakePicture(world.FindPicture(layout::kPortalFinder));
  // Puts the picture's middle at (400, 300).
  PosX = 400 - Width / 2.0;
  PosY = 300 - Height / 2.0;
  SetLayer(layout::kPortalFinderLayer);
}

void TIndexPortalFinder::OnMove(int moveCount) {
  TImageSprite::OnMove(moveCount);
  // FinderCount starts at kRecompute, so the first move computes the angle; after that it counts
  // up from 1 and recomputes on every 50th move.
  if (FinderCount == kRecompute) {
    FinderAngle = FinderAngleFor(World.PortalX, World.PortalY, World.HeroWorldX, World.HeroWorldY);
    FinderCount = 0;
  }
  ++FinderCount;
}

void TIndexPortalFinder::OnDraw() {
  if (!Engine || !Engine->Surface()) return;
  // Masking with 255 turns a negative angle into its turn equivalent, e.g. -64 into 192.
  Picture->DrawPatternRotatedAlpha(*Engine->Surface(), layout::kScreenW / 2, layout::kScreenH / 2, Width,
                                   Height, 0, 0.5, 0.5, FinderAngle & 255, layout::kPortalFinderOpacity);
}

void CreateHud(TWorld& world) {
  new TPanel(world);
  new TIndexFace(world);
  new TIndexWeapon(world);
  new TIndexRadar(world);
  new TIndexRadarPixel(world);
  new TIndexPortalFinder(world);
}

}  // namespace vh
