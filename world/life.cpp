#include "world/life.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "platform/errors.h"

#include "platform/pictures.h"
#include "content/layout.h"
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

namespace {

constexpr double kOverlayY = -2;  // the overlay's start, two pixels above the floor's

std::string FloorName(int level) {
  return BackgroundPicture1(level) + "+" + BackgroundPicture2(level);
}

// The composed floor of the level, made on first use and kept in the picture list until the
// list is reloaded; nullptr when the two pictures cannot be composed (then both are drawn).
TPicture* ComposedFloor(TWorld& world) {
  const std::string name = FloorName(world.Level);
  if (TPicture* made = world.Pictures.TryFindPicture(name)) return made;
  try {
    TPicture* floor = world.FindPicture(BackgroundPicture1(world.Level));
    TPicture* overlay = world.FindPicture(BackgroundPicture2(world.Level));
    PictureImage image = ComposeFloor(world.Pictures.ReadImage(*floor),
                                      world.Pictures.ReadImage(*overlay),
                                      static_cast<int>(-kOverlayY), name);
    if (image.width == 0) return nullptr;
    TPicture& made = world.Pictures.Add(image);
    world.ComposedFloors.push_back(name);
    return &made;
  } catch (const PlatformError&) {
    return nullptr;  // pictures made in memory, or an archive gone since it was loaded
  }
}

}  // namespace

void DropUnusedFloors(TWorld& world) {
  if (world.ComposedFloors.size() < 2) return;
  // A composed floor takes megabytes, so only those still drawn stay. This runs after the
  // purge: a life replaced during the frame drew its floor once more, and its sprites are gone
  // only now. Any sprite's picture counts, not just the current level's floor, so a level
  // changed without a life start (a test's shortcut) cannot free a floor still in use.
  std::vector<const TPicture*> drawn;
  for (int i = 0; i < world.Engine.ChildCount(); ++i) {
    const TSprite* sprite = world.Engine.Child(i);
    if (const auto* back = dynamic_cast<const TBackgroundSprite*>(sprite)) {
      drawn.push_back(back->Picture);
    } else if (const auto* image = dynamic_cast<const TImageSprite*>(sprite)) {
      drawn.push_back(image->Picture);
    }
  }
  std::erase_if(world.ComposedFloors, [&](const std::string& name) {
    const TPicture* floor = world.Pictures.TryFindPicture(name);
    if (floor != nullptr && std::find(drawn.begin(), drawn.end(), floor) != drawn.end()) {
      return false;
    }
    if (floor != nullptr) world.Pictures.Remove(name);
    return true;
  });
}

PictureImage ComposeFloor(const PictureImage& floor, const PictureImage& overlay,
                          int overlayShiftY, const std::string& name) {
  PictureImage out;
  out.name = name;
  const int fw = floor.patternWidth, fh = floor.patternHeight;
  const int ow = overlay.patternWidth, oh = overlay.patternHeight;
  if (fw <= 0 || fh <= 0 || ow <= 0 || oh <= 0) return out;
  const long w = std::lcm(static_cast<long>(fw), static_cast<long>(ow));
  const long h = std::lcm(static_cast<long>(fh), static_cast<long>(oh));
  if (w > kMaxFloorSize || h > kMaxFloorSize) return out;
  for (int y = 0; y < fh; ++y) {
    for (int x = 0; x < fw; ++x) {
      if (floor.rgba[(static_cast<size_t>(y) * floor.width + x) * 4 + 3] != 255) return out;
    }
  }
  out.width = out.patternWidth = static_cast<int>(w);
  out.height = out.patternHeight = static_cast<int>(h);
  out.rgba.resize(static_cast<size_t>(w) * h * 4);
  const int shift = ((overlayShiftY % oh) + oh) % oh;
  for (int y = 0; y < h; ++y) {
    const uint8_t* frow = &floor.rgba[static_cast<size_t>(y % fh) * floor.width * 4];
    const uint8_t* orow = &overlay.rgba[static_cast<size_t>((y + shift) % oh) * overlay.width * 4];
    uint8_t* dst = &out.rgba[static_cast<size_t>(y) * w * 4];
    for (int x = 0; x < w; ++x) {
      const uint8_t* f = frow + (x % fw) * 4;
      const uint8_t* o = orow + (x % ow) * 4;
      const int a = o[3];
      for (int c = 0; c < 3; ++c) dst[x * 4 + c] = static_cast<uint8_t>((o[c] * a + f[c] * (255 - a) + 127) / 255);
      dst[x * 4 + 3] = 255;
    }
  }
  return out;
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
    : TScrollBackground(world, BackgroundPicture1(world.Level), 0, layout::kFloorLayer) {
  if (TPicture* composed = ComposedFloor(world)) Picture = composed;
}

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
    : TScrollBackground(world, BackgroundPicture2(world.Level), kOverlayY, layout::kOverlayLayer),
      DrawnByFloor(world.Pictures.TryFindPicture(FloorName(world.Level)) != nullptr) {}

void TScrollBackground2::OnDraw() {
  if (!DrawnByFloor) TScrollBackground::OnDraw();
}

}  // namespace vh
