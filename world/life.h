// The start of a life and the two scrolling backgrounds it lays under the world.
#pragma once

#include <string>

#include "platform/pictures.h"
#include "world/sprite.h"

namespace vh {

class TWorld;

// Takes one life and rebuilds the world around the hero; with no life left it only marks the
// game as over (GameOverPending) and leaves every sprite where it is, the world stopped.
// Safe inside a collision pass: old sprites are killed, not freed.
void ByeByeMyCar(TWorld& world);
// ByeByeMyCar in two halves. EndLife takes the life: every state change, every sprite killed,
// the world live again; it returns whether a new life follows (false: the game is over).
// PlaceLife then makes the new life's sprites, which may wait until the pass has ended.
bool EndLife(TWorld& world);
void PlaceLife(TWorld& world);

// Removes the composed floors that no sprite draws any more; called after the frame's purge.
void DropUnusedFloors(TWorld& world);

// Picture names of the two backgrounds by level.
std::string BackgroundPicture1(int level);  // "background1_1" .. "background1_4"
std::string BackgroundPicture2(int level);  // "background2_1" .. "background2_3"

// The floor with its overlay laid over it, as one opaque picture: pattern 0 of `overlay` tiled
// over pattern 0 of `floor` tiled, the overlay's rows shifted by `overlayShiftY` (row y of the
// result shows overlay row y + overlayShiftY). The result repeats where both do, so its size
// is the least common multiple of the two patterns' sizes; where the floor has a hole, black
// shows through. Returns an empty image (width 0) when the result would exceed kMaxFloorSize
// either way.
inline constexpr int kMaxFloorSize = 2048;
PictureImage ComposeFloor(const PictureImage& floor, const PictureImage& overlay, int overlayShiftY,
                          const std::string& name);

class TScrollBackground : public TBackgroundSprite {
 public:
  explicit TScrollBackground(TWorld& world);
  void OnMove(int moveCount) override;
  const char* ClassName() const override { return "TScrollBackground"; }

 protected:
  TScrollBackground(TWorld& world, const std::string& picture, double y, int layer);
  TWorld& World;
};

// Both layers scroll by the same step forever, so when the two pictures can be made into one
// opaque floor the first background draws that and the second draws only the litter: the same
// picture for one plain copy instead of a copy and a full-screen blend each frame.
// The litter ("decals2_n", layout::kDecalSize) is placed on every floor tile by a hash of the
// tile's place in the world, so the floor shows no period of its own beyond the stones'; it is
// drawn only, and neither moves nor touches anything.
class TScrollBackground2 : public TScrollBackground {
 public:
  explicit TScrollBackground2(TWorld& world);
  void OnDraw() override;
  const char* ClassName() const override { return "TScrollBackground2"; }
  bool DrawnByFloor = false;   // the first background's picture already holds this one
  TPicture* Decals = nullptr;  // none: bare floor
};

// The litter of one floor tile: up to four decals, each a pattern of the decal sheet at an
// offset from the tile's top-left corner. The same tile and level set always give the same.
struct TDecal {
  int pattern;
  int x, y;
};
int DecalsOfTile(long long tileX, long long tileY, int levelSet, TDecal (&out)[4]);

}  // namespace vh
