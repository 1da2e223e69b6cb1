// The sprite model every screen is built from: a tree of sprites under one engine root, moved,
// collided, drawn and freed in a fixed order.
//
// Ownership: a sprite belongs to its parent from the moment its constructor runs (the base
// constructor links it into the parent's lists), so game code creates sprites with `new` and
// never deletes them; they are freed by Purge (after Kill), by the parent's Clear, or with the
// engine. If a derived constructor throws, the base destructor unlinks the half-made sprite.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace vh {

class Display;
class TPicture;
class TSpriteEngine;

// What a sprite is to a restricted collision pass: several kinds react to the hero alone, so
// their passes look only at sprites of the hero's kind.
enum class TCollisionKind : uint8_t { Plain, Hero };

class TSprite {
 public:
  // Create(parent): appends to the parent's children and inserts into its draw list at layer 0.
  // A null parent throws std::invalid_argument.
  explicit TSprite(TSprite* parent);
  virtual ~TSprite();
  TSprite(const TSprite&) = delete;
  TSprite& operator=(const TSprite&) = delete;

  TSpriteEngine* Engine = nullptr;
  TSprite* Parent = nullptr;
  bool Dead = false;
  bool Collides = true;
  bool Moves = true;
  bool Shown = true;
  double PosX = 0;
  double PosY = 0;
  int Width = 0;
  int Height = 0;

  int Layer() const { return layer_; }
  // Re-inserts the sprite in front of the first sibling whose layer is z or more; nothing
  // happens when z is the current layer.
  void SetLayer(int z);

  // Marks the sprite dead; it stays in every list (moved, drawn, hit) until the next Purge.
  void Kill();
  // Frees all children at once, last child first. Throws std::logic_error during a MoveAll,
  // Collide or DrawAll pass of the engine (the pass would run on freed sprites); Kill instead.
  void Clear();

  int ChildCount() const { return static_cast<int>(children_.size()); }
  // Throws std::out_of_range for an index outside the children.
  TSprite* Child(int i) const;
  const std::vector<TSprite*>& DrawList() const { return drawList_; }

  double AbsX() const;
  double AbsY() const;

  // Tests this sprite against the whole tree; returns the number of hits. A pass started from
  // inside another pass's OnCollide runs on scratch of its own and leaves the outer pass as it
  // was.
  int Collide();
  // The same pass over the same tree in the same order, but only sprites of `kind` are tested
  // and reported to OnCollide; the rest are passed over before any bounds are asked for (their
  // children are still visited). For a sprite whose OnCollide does nothing with other kinds,
  // this is the whole pass's effect, at the cost of a tag compare per other sprite.
  int Collide(TCollisionKind kind);
  TCollisionKind CollisionKind() const { return collisionKind_; }

  virtual void OnCollide(TSprite* other, bool& done);
  virtual void OnDraw();
  virtual void OnMove(int moveCount);
  virtual TRect GetBounds() const;
  virtual bool HitTest(TSprite* other);
  // Class name for dumps and class tests in scripts.
  virtual const char* ClassName() const { return "TSprite"; }

 protected:
  // For the engine root, which has no parent.
  struct RootTag {};
  explicit TSprite(RootTag);
  // Set once by the constructor of a class that restricted passes look for.
  void SetCollisionKind(TCollisionKind kind) { collisionKind_ = kind; }

 private:
  friend class TSpriteEngine;
  friend class TImageSprite;
  void MoveTree(int moveCount);
  void DrawTree();
  // A Collide pass, over every sprite or (Restricted) over those of `kind`.
  template <bool Restricted>
  int CollidePass(TCollisionKind kind);
  // One step of a Collide pass: the sprites of `list` (as many as it holds when the step
  // starts) and, after each, its children.
  template <bool Restricted>
  void CollideWith(const std::vector<TSprite*>& list, TCollisionKind kind);
  // GetBounds without the virtual call where the class's rule is known (see imageBounds_).
  TRect CollisionBounds() const;
  TRect PlainBounds() const;  // TSprite's own rule: the size at the absolute position
  void Unlink();              // leaves parent's lists and the dead list
  void FreeChildren();        // last child first

  int layer_ = 0;
  // Set by TImageSprite's constructor. Its GetBounds is final, so every sprite made through it
  // has exactly that rule, and the collision pass, which asks every sprite of the tree for its
  // bounds, computes them in place.
  bool imageBounds_ = false;
  TCollisionKind collisionKind_ = TCollisionKind::Plain;
  std::vector<TSprite*> children_;  // owning, creation order
  std::vector<TSprite*> drawList_;  // same sprites, by layer
};

class TImageSprite : public TSprite {
 public:
  explicit TImageSprite(TSprite* parent);

  TPicture* Picture = nullptr;
  int FrameStart = 0;
  int FrameCount = 0;
  bool FrameLoop = false;
  double FramePos = 0;
  double FrameSpeed = 0;
  bool PixelExact = false;
  bool Wrap = false;
  bool Transparent = true;
  uint8_t Angle = 0;
  int Alpha = 255;

  // FrameStart + trunc(FramePos).
  int CurrentPattern() const;
  // The set-up every sprite of play starts with: shows `picture` (not null) and takes its size
  // from its pattern.
  void TakePicture(TPicture* picture);
  // Plays patterns from the first, `count` of them, `speed` patterns per move.
  void Animate(int count, bool loop, double speed);

  void OnMove(int moveCount) override;    // the default animation step
  void OnDraw() override;                 // the default draw
  TRect GetBounds() const final;          // the surface when Wrap is set
  bool HitTest(TSprite* other) override;  // pixel test when PixelExact
  const char* ClassName() const override { return "TImageSprite"; }
};

class TBackgroundSprite : public TSprite {
 public:
  explicit TBackgroundSprite(TSprite* parent);

  TPicture* Picture = nullptr;
  bool Wrap = false;

  int MapWidth() const { return mapWidth_; }
  int MapHeight() const { return mapHeight_; }
  // Resizes both maps and refills them (cells 0, collision 1); a size <= 0 makes the map 0 x 0.
  void SetMapSize(int w, int h);
  int Cell(int x, int y) const;
  void SetCell(int x, int y, int pattern);
  bool CollisionMap(int x, int y) const;
  void SetCollisionMap(int x, int y, bool on);

  void OnDraw() override;
  // The surface when wrapped; otherwise the map's extent from the position (with no picture,
  // the plain Width x Height rectangle).
  TRect GetBounds() const override;
  const char* ClassName() const override { return "TBackgroundSprite"; }

 private:
  int mapWidth_ = 0;
  int mapHeight_ = 0;
  std::vector<int> cells_;
  std::vector<uint8_t> collision_;
};

class TSpriteEngine : public TSprite {
 public:
  // Draws on the display (may be null: nothing is drawn, as when the surface is not ready).
  explicit TSpriteEngine(Display* display);
  ~TSpriteEngine() override;

  Display* Surface() const { return display_; }
  void SetSurface(Display* display);
  TRect SurfaceRect = {0, 0, 800, 600};
  int SpriteCount = 0;
  const std::vector<TSprite*>& DeadList() const { return deadList_; }

  void MoveAll(int moveCount);
  void DrawAll();
  // Drawing that is no sprite (the fight's flashes): run once by every DrawAll, just before
  // the first sprite of the engine's own at `layer` or above, or last when there is none. An
  // empty function removes it.
  void SetUnderlay(int layer, std::function<void()> draw);
  // Frees every killed sprite, last killed first.
  void Purge();
  const char* ClassName() const override { return "TSpriteEngine"; }

 private:
  friend class TSprite;
  // Freeing (Purge, Clear) while a pass runs would pull sprites from under it: refused.
  struct PassGuard {
    explicit PassGuard(TSpriteEngine& e) : engine(e) { ++engine.passes_; }
    ~PassGuard() { --engine.passes_; }
    TSpriteEngine& engine;
  };
  void RefuseFreeingDuringAPass() const;
  int passes_ = 0;
  Display* display_;
  int underlayLayer_ = 0;
  std::function<void()> underlay_;
  std::vector<TSprite*> deadList_;
  // Collision scratch of the pass under way.
  int collisionCount_ = 0;
  bool collisionDone_ = false;
  TRect collisionRect_;
  TSprite* collisionSprite_ = nullptr;
};

// Cosine and sine of an angle in 256ths of a turn, from a table of 256 cosines; the angle is
// reduced modulo 256, negative angles too. A heading h (0 up, 64 right, 128 down, 192 left)
// steps by (TurnCos(h - 64), TurnSin(h - 64)).
double TurnCos(int angle);
double TurnSin(int angle);  // TurnCos(angle + 192)

// Round to nearest, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundHalfEven(double x);
// Towards zero.
int Trunc(double x);

}  // namespace vh
