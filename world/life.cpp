#include "world/life.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "platform/errors.h"

#include "content/layout.h"
#include "platform/pictures.h"
#include "world/boss.h"
#include "world/hero.h"
#include "world/hud.h"
#include "world/portal.h"
#include "world/weapons.h"
#include "world/world.h"

namespace vh {

std::string BackgroundPicture1(int level) {
  const int n = level >= 1 && level <= 52 ? (level - 1) % 4 + 1 : 1;
  return "background1_" + std::to_string(n);
}

namespace {
// Which of the three stain and litter sets a level shows.
int OverlaySet(int level) { return level >= 1 && level <= 51 ? (level - 1) % 3 + 1 : 1; }
}  // namespace

std::string BackgroundPicture2(int level) { return "background2_" + std::to_string(OverlaySet(level)); }

namespace {

constexpr double kOverlayY = -2;  // the overlay's start, two pixels above the floor's

std::string DecalPicture(int level) { return "decals2_" + std::to_string(OverlaySet(level)); }

uint64_t SplitMix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Rounds towards minus infinity, so tiles left of and above the start count on as the others.
long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::string FloorName(int level) { return BackgroundPicture1(level) + "+" + BackgroundPicture2(level); }

// The composed floor of the level, kept in the picture list until the list is reloaded or the
// floor is no longer drawn; nullptr when the two pictures cannot be composed (then both are
// drawn). Its pixels are composed when it is first drawn: a level start costs a run that draws
// nothing (a replay, a soak) no more than the picture's size.
TPicture* ComposedFloor(TWorld& world) {
  const std::string name = FloorName(world.Level());
  if (TPicture* made = world.Pictures.TryFindPicture(name)) return made;
  TPicture* floor = world.Pictures.TryFindPicture(BackgroundPicture1(world.Level()));
  TPicture* overlay = world.Pictures.TryFindPicture(BackgroundPicture2(world.Level()));
  // Only pictures of an archive can be read again (not those made in memory).
  if (!floor || !overlay || world.Pictures.FileName().empty()) return nullptr;
  const long w =
      std::lcm(static_cast<long>(floor->PatternWidth()), static_cast<long>(overlay->PatternWidth()));
  const long h =
      std::lcm(static_cast<long>(floor->PatternHeight()), static_cast<long>(overlay->PatternHeight()));
  if (w <= 0 || h <= 0 || w > kMaxFloorSize || h > kMaxFloorSize) return nullptr;
  TPictureList& pictures = world.Pictures;
  TPicture& made =
      pictures.AddMade(name, static_cast<int>(w), static_cast<int>(h),
                       [&pictures, name, floorName = floor->Name(), overlayName = overlay->Name()] {
                         // Looked up again: the list may have been reloaded since (an archive gone since it
                         // was loaded throws, and the floor then draws nothing).
                         return ComposeFloor(pictures.ReadImage(*pictures.FindPicture(floorName)),
                                             pictures.ReadImage(*pictures.FindPicture(overlayName)),
                                             static_cast<int>(-kOverlayY), name);
                       });
  world.ComposedFloors.push_back(name);
  return &made;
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

PictureImage ComposeFloor(const PictureImage& floor, const PictureImage& overlay, int overlayShiftY,
                          const std::string& name) {
  PictureImage out;
  out.name = name;
  const int fw = floor.patternWidth, fh = floor.patternHeight;
  const int ow = overlay.patternWidth, oh = overlay.patternHeight;
  if (fw <= 0 || fh <= 0 || ow <= 0 || oh <= 0) return out;
  const long w = std::lcm(static_cast<long>(fw), static_cast<long>(ow));
  const long h = std::lcm(static_cast<long>(fh), static_cast<long>(oh));
  if (w > kMaxFloorSize || h > kMaxFloorSize) return out;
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
      // A hole in the floor shows black (our floors have none).
      const int fa = f[3];
      for (int c = 0; c < 3; ++c) {
        const int under = fa == 255 ? f[c] : (f[c] * fa + 127) / 255;
        dst[x * 4 + c] = static_cast<uint8_t>((o[c] * a + under * (255 - a) + 127) / 255);
      }
      dst[x * 4 + 3] = 255;
    }
  }
  return out;
}

bool EndLife(TWorld& world) {
  // The game is already over: a second death in the same tick (another monster, a fire, the
  // boss) must neither take a life below zero nor end the game twice.
  if (world.GameOverPending) return false;
  world.WorldLive = false;
  world.Lives -= 1;
  world.ResetHeroForLife();
  world.DisarmSpecialWeapon();
  world.Monsters.ForgetAll();
  if (world.Lives <= 0) {
    world.GameOverPending = true;
    return false;
  }
  TSpriteEngine& engine = world.Engine;
  for (int i = 0; i < engine.ChildCount(); ++i) engine.Child(i)->Kill();
  if (!world.BossLevel()) world.HeroProtected = true;
  // Live already for the rest of the pass: the sprites killed above still move in it.
  world.WorldLive = true;
  return true;
}

void PlaceLife(TWorld& world) {
  new THeroSprite(world);
  new TScrollBackground(world);
  new TScrollBackground2(world);
  new TGunPricel(world);
  if (world.PortalShown()) {
    const TWorldPoint at = world.ScreenOf(world.PortalX, world.PortalY);
    new TPortal(world, static_cast<int>(at.X), static_cast<int>(at.Y));
  }
  if (world.BossLevel()) new TBoss(world);
  CreateHud(world);
}

void ByeByeMyCar(TWorld& world) {
  if (EndLife(world)) PlaceLife(world);
}

TScrollBackground::TScrollBackground(TWorld& world)
    : TScrollBackground(world, BackgroundPicture1(world.Level()), 0, layout::kFloorLayer) {
  if (TPicture* composed = ComposedFloor(world)) Picture = composed;
}

TScrollBackground::TScrollBackground(TWorld& world, const std::string& picture, double y, int layer)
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
    : TScrollBackground(world, BackgroundPicture2(world.Level()), kOverlayY, layout::kOverlayLayer),
      DrawnByFloor(world.Pictures.TryFindPicture(FloorName(world.Level())) != nullptr),
      Decals(world.Pictures.TryFindPicture(DecalPicture(world.Level()))) {}

int DecalsOfTile(long long tileX, long long tileY, int levelSet, TDecal (&out)[4]) {
  uint64_t h = static_cast<uint64_t>(tileX) * 0x9E3779B97F4A7C15ull ^
               static_cast<uint64_t>(tileY) * 0xC2B2AE3D27D4EB4Full ^
               static_cast<uint64_t>(levelSet) * 0x165667B19E3779F9ull;
  int n = 0;
  constexpr int kQuarter = layout::kDecalTile / 2;
  for (int q = 0; q < 4; ++q) {
    h = SplitMix(h);
    if ((h & 3) == 0) continue;  // a quarter of the quarters stay bare
    // The item sits about its cell's middle: placed about the middle of the tile's quarter,
    // give or take most of a quarter, so neighbouring decals rarely meet and no grid shows.
    const int jx = static_cast<int>((h >> 8) % 97) - 48;
    const int jy = static_cast<int>((h >> 24) % 97) - 48;
    out[n++] = {static_cast<int>((h >> 40) % layout::kDecalCount),
                (q % 2) * kQuarter + kQuarter / 2 - layout::kDecalSize / 2 + jx,
                (q / 2) * kQuarter + kQuarter / 2 - layout::kDecalSize / 2 + jy};
  }
  return n;
}

void TScrollBackground2::OnDraw() {
  if (!DrawnByFloor) TScrollBackground::OnDraw();
  if (!Decals || !Engine || !Engine->Surface()) return;
  Display& dest = *Engine->Surface();
  const TRect& s = Engine->SurfaceRect;
  const long long px = Trunc(AbsX()), py = Trunc(AbsY());
  constexpr long long kTile = layout::kDecalTile;
  // Tiles whose decals can reach the surface: a decal strays at most a decal's size from its tile.
  auto first = [](long long from, long long origin) {
    return FloorDiv(from - origin - layout::kDecalSize, kTile);
  };
  auto last = [](long long to, long long origin) {
    return FloorDiv(to - origin + layout::kDecalSize, kTile);
  };
  const int set = OverlaySet(World.Level());
  for (long long ty = first(s.Top, py); ty <= last(s.Bottom, py); ++ty) {
    for (long long tx = first(s.Left, px); tx <= last(s.Right, px); ++tx) {
      TDecal decals[4];
      const int n = DecalsOfTile(tx, ty, set, decals);
      for (int i = 0; i < n; ++i) {
        const int x = static_cast<int>(px + tx * kTile + decals[i].x);
        const int y = static_cast<int>(py + ty * kTile + decals[i].y);
        if (OverlapRect({x, y, x + layout::kDecalSize, y + layout::kDecalSize}, s)) {
          Decals->DrawPattern(dest, x, y, decals[i].pattern);
        }
      }
    }
  }
}

}  // namespace vh
