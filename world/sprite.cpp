#include "world/sprite.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/display.h"
#include "platform/pictures.h"

namespace vh {

namespace {

// Removes one pointer from a list. Sprites are usually freed in the reverse order of their
// creation (Purge, Clear), so the search starts at the back.
void Erase(std::vector<TSprite*>& list, TSprite* sprite) {
  auto it = std::find(list.rbegin(), list.rend(), sprite);
  if (it != list.rend()) list.erase(std::next(it).base());
}

// Remainder into 0 .. n-1 whatever the sign of a (n > 0).
int Modulo(int a, int n) {
  int r = a % n;
  return r < 0 ? r + n : r;
}

int ClampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// A double that is already integral, brought into int range (NaN becomes 0) so that
// positions far off the surface never overflow a conversion.
int IntegralToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(v);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TSprite

TSprite::TSprite(TSprite* parent) {
  if (parent == nullptr) throw std::invalid_argument("a sprite needs a parent sprite");
  Parent = parent;
  Engine = parent->Engine ? parent->Engine : dynamic_cast<TSpriteEngine*>(parent);

  // Link last, so that nothing can fail half-linked.
  parent->children_.push_back(this);
  try {
    auto& draw = parent->drawList_;
    auto at = std::find_if(draw.begin(), draw.end(), [](const TSprite* s) { return s->layer_ >= 0; });
    draw.insert(at, this);
  } catch (...) {
    parent->children_.pop_back();
    throw;
  }
  if (Engine) ++Engine->SpriteCount;
}

TSprite::TSprite(RootTag) {}

TSprite::~TSprite() {
  // No pass check here: a destructor must not throw, and a sprite whose constructor failed
  // mid-pass has no children anyway.
  FreeChildren();
  Unlink();
}

void TSprite::Unlink() {
  if (Parent) {
    Erase(Parent->children_, this);
    Erase(Parent->drawList_, this);
    Parent = nullptr;
  }
  if (Engine) {
    if (Dead) Erase(Engine->deadList_, this);
    --Engine->SpriteCount;
    Engine = nullptr;
  }
}

void TSprite::SetLayer(int z) {
  if (z == layer_) return;
  layer_ = z;
  if (!Parent) return;
  auto& draw = Parent->drawList_;
  Erase(draw, this);
  auto at = std::find_if(draw.begin(), draw.end(), [z](const TSprite* s) { return s->layer_ >= z; });
  draw.insert(at, this);
}

void TSprite::Kill() {
  if (!Engine || Dead) return;
  Dead = true;
  Engine->deadList_.push_back(this);
}

void TSprite::Clear() {
  TSpriteEngine* e = Engine ? Engine : dynamic_cast<TSpriteEngine*>(this);
  if (e) e->RefuseFreeingDuringAPass();
  FreeChildren();
}

void TSprite::FreeChildren() {
  while (!children_.empty()) delete children_.back();
}

TSprite* TSprite::Child(int i) const {
  if (i < 0 || i >= ChildCount()) {
    throw std::out_of_range("sprite child index " + std::to_string(i) + " outside 0.." +
                            std::to_string(ChildCount() - 1));
  }
  return children_[static_cast<size_t>(i)];
}

double TSprite::AbsX() const {
  double x = PosX;
  for (const TSprite* p = Parent; p; p = p->Parent) x += p->PosX;
  return x;
}

double TSprite::AbsY() const {
  double y = PosY;
  for (const TSprite* p = Parent; p; p = p->Parent) y += p->PosY;
  return y;
}

int TSprite::Collide() { return CollidePass<false>(TCollisionKind::Plain); }

int TSprite::Collide(TCollisionKind kind) { return CollidePass<true>(kind); }

template <bool Restricted>
int TSprite::CollidePass(TCollisionKind kind) {
  if (!Engine || Dead || !Collides) return 0;
  TSpriteEngine& e = *Engine;
  // A pass started from inside another pass's OnCollide gets scratch of its own, so the outer
  // pass carries on with its own rectangle and sprite afterwards.
  const int savedCount = e.collisionCount_;
  const bool savedDone = e.collisionDone_;
  const TRect savedRect = e.collisionRect_;
  TSprite* const savedSprite = e.collisionSprite_;

  TSpriteEngine::PassGuard pass(e);
  e.collisionCount_ = 0;
  e.collisionDone_ = false;
  e.collisionRect_ = GetBounds();
  e.collisionSprite_ = this;
  // Sprites created during the pass land after the last one counted and are not tested.
  CollideWith<Restricted>(e.children_, kind);
  const int hits = e.collisionCount_;

  e.collisionCount_ = savedCount;
  e.collisionDone_ = savedDone;
  e.collisionRect_ = savedRect;
  e.collisionSprite_ = savedSprite;
  return hits;
}

template <bool Restricted>
void TSprite::CollideWith(const std::vector<TSprite*>& list, TCollisionKind kind) {
  TSpriteEngine& e = *Engine;
  // Counted once: sprites an OnCollide creates here are appended after n - 1.
  const size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    if (e.collisionDone_) return;
    TSprite* target = list[i];
    if (!target->Collides) continue;  // and neither are its children tested
    // The tag compare comes first: it spares the bounds walk up the parents.
    if ((!Restricted || target->collisionKind_ == kind) && target != this &&
        OverlapRect(target->CollisionBounds(), e.collisionRect_) && HitTest(target) &&
        target->HitTest(this)) {
      ++e.collisionCount_;
      OnCollide(target, e.collisionDone_);
      if (!Collides || Dead) e.collisionDone_ = true;
      if (e.collisionDone_) return;
    }
    // Counted now, after the hit: children the hit created are tested too.
    if (!target->children_.empty()) CollideWith<Restricted>(target->children_, kind);
  }
}

void TSprite::MoveTree(int moveCount) {
  if (Moves) OnMove(moveCount);
  // Children created by this pass are appended after n - 1 and first move next tick.
  const size_t n = children_.size();
  for (size_t i = 0; i < n && i < children_.size(); ++i) children_[i]->MoveTree(moveCount);
}

void TSprite::DrawTree() {
  if (!Shown) return;
  if (Engine && OverlapRect(GetBounds(), Engine->SurfaceRect)) OnDraw();
  for (size_t i = 0; i < drawList_.size(); ++i) drawList_[i]->DrawTree();
}

void TSprite::OnCollide(TSprite*, bool&) {}
void TSprite::OnDraw() {}
void TSprite::OnMove(int) {}

TRect TSprite::PlainBounds() const {
  // AbsX and AbsY in one walk up the parents (the same additions in the same order): the
  // collision pass asks every sprite for this, and the walk's loads are its cost.
  double x = PosX;
  double y = PosY;
  for (const TSprite* p = Parent; p; p = p->Parent) {
    x += p->PosX;
    y += p->PosY;
  }
  const int left = Trunc(x);
  const int top = Trunc(y);
  return {left, top, ClampToInt(static_cast<long long>(left) + Width),
          ClampToInt(static_cast<long long>(top) + Height)};
}

TRect TSprite::GetBounds() const { return PlainBounds(); }

TRect TSprite::CollisionBounds() const {
  // TImageSprite's rule is final: called by name, it needs no virtual call and is inlined.
  if (imageBounds_) return static_cast<const TImageSprite*>(this)->TImageSprite::GetBounds();
  return GetBounds();
}

bool TSprite::HitTest(TSprite*) { return true; }

// ---------------------------------------------------------------------------------------------
// TImageSprite

TImageSprite::TImageSprite(TSprite* parent) : TSprite(parent) { imageBounds_ = true; }

void TImageSprite::TakePicture(TPicture* picture) {
  if (picture == nullptr) throw std::invalid_argument("a sprite needs a picture");
  Picture = picture;
  Width = picture->PatternWidth();
  Height = picture->PatternHeight();
}

void TImageSprite::Animate(int count, bool loop, double speed) {
  FramePos = 0;
  FrameCount = count;
  FrameLoop = loop;
  FrameSpeed = speed;
}

int TImageSprite::CurrentPattern() const {
  return ClampToInt(static_cast<long long>(FrameStart) + Trunc(FramePos));
}

void TImageSprite::OnMove(int moveCount) {
  FramePos += FrameSpeed * moveCount;
  if (FrameLoop) {
    if (FrameCount > 0) {
      FramePos -= std::trunc(FramePos / FrameCount) * FrameCount;
      if (FramePos < 0) FramePos += FrameCount;
    } else {
      FramePos = 0;
    }
  } else {
    if (FramePos >= FrameCount) {
      FramePos = FrameCount - 1;
      FrameSpeed = 0;
    }
    if (FramePos < 0) {
      FramePos = 0;
      FrameSpeed = 0;
    }
  }
}

void TImageSprite::OnDraw() {
  if (!Picture || !Engine || !Engine->Surface()) return;
  Display& dest = *Engine->Surface();
  const int pattern = CurrentPattern();
  const TRect bounds = TSprite::GetBounds();

  auto drawAt = [&](int left, int top) {
    const int right = left + Width;
    const int bottom = top + Height;
    if (Angle != 0) {
      const int cx = (left + right) / 2;
      const int cy = (top + bottom) / 2;
      if (Alpha < 255) {
        Picture->DrawPatternRotatedAlpha(dest, cx, cy, Width, Height, pattern, 0.5, 0.5, Angle, Alpha);
      } else {
        Picture->DrawPatternRotated(dest, cx, cy, Width, Height, pattern, 0.5, 0.5, Angle);
      }
    } else {
      const TRect rect{left, top, right, bottom};
      if (Alpha < 255) {
        Picture->DrawPatternAlpha(dest, rect, pattern, Alpha);
      } else {
        Picture->StretchPattern(dest, rect, pattern);
      }
    }
  };

  if (!Wrap) {
    drawAt(bounds.Left, bounds.Top);
    return;
  }
  // Wrapped: the rectangle is folded into the surface, and the copies one surface to the left
  // and above show what crosses the right and bottom edges.
  const TRect& s = Engine->SurfaceRect;
  const int w = s.Width();
  const int h = s.Height();
  if (w <= 0 || h <= 0) return;
  const int left = s.Left + Modulo(bounds.Left - s.Left, w);
  const int top = s.Top + Modulo(bounds.Top - s.Top, h);
  for (int dy : {0, -h}) {
    for (int dx : {0, -w}) {
      const TRect r{left + dx, top + dy, left + dx + Width, top + dy + Height};
      if (OverlapRect(r, s)) drawAt(r.Left, r.Top);
    }
  }
}

TRect TImageSprite::GetBounds() const {
  if (Wrap && Engine) return Engine->SurfaceRect;
  return PlainBounds();
}

namespace {

// The rectangle a picture sprite's current pattern is drawn into for the pixel test: its
// bounds shifted so the pattern sits centred.
TRect PatternRect(const TImageSprite& s) {
  const TRect b = s.GetBounds();
  const int pw = s.Picture->PatternWidth();
  const int ph = s.Picture->PatternHeight();
  const int left = b.Left + (s.Width - pw) / 2;
  const int top = b.Top + (s.Height - ph) / 2;
  return {left, top, left + pw, top + ph};
}

}  // namespace

bool TImageSprite::HitTest(TSprite* other) {
  if (!PixelExact) return true;
  auto* t = dynamic_cast<TImageSprite*>(other);
  if (!t) return true;
  if (!Picture || !t->Picture) return OverlapRect(GetBounds(), t->GetBounds());

  const TRect a = PatternRect(*this);
  const TRect b = PatternRect(*t);
  if (!OverlapRect(a, b)) return false;
  if (!Picture->HasPixels() || !t->Picture->HasPixels()) return true;

  const int left = std::max(a.Left, b.Left);
  const int right = std::min(a.Right, b.Right);
  const int top = std::max(a.Top, b.Top);
  const int bottom = std::min(a.Bottom, b.Bottom);
  const int pa = CurrentPattern();
  const int pb = t->CurrentPattern();
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (Picture->PixelOpaque(pa, x - a.Left, y - a.Top) &&
          t->Picture->PixelOpaque(pb, x - b.Left, y - b.Top)) {
        return true;
      }
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// TBackgroundSprite

TBackgroundSprite::TBackgroundSprite(TSprite* parent) : TSprite(parent) { Collides = false; }

void TBackgroundSprite::SetMapSize(int w, int h) {
  if (w <= 0 || h <= 0) w = h = 0;
  const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
  std::vector<int> newCells(cells, 0);
  std::vector<uint8_t> newCollision(cells, 1);
  cells_.swap(newCells);
  collision_.swap(newCollision);
  mapWidth_ = w;
  mapHeight_ = h;
}

namespace {

size_t CellIndex(int x, int y, int w, int h) {
  if (x < 0 || x >= w || y < 0 || y >= h) {
    throw std::out_of_range("background cell (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") outside the " + std::to_string(w) + " x " + std::to_string(h) + " map");
  }
  return static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
}

}  // namespace

int TBackgroundSprite::Cell(int x, int y) const { return cells_[CellIndex(x, y, mapWidth_, mapHeight_)]; }

void TBackgroundSprite::SetCell(int x, int y, int pattern) {
  cells_[CellIndex(x, y, mapWidth_, mapHeight_)] = pattern;
}

bool TBackgroundSprite::CollisionMap(int x, int y) const {
  return collision_[CellIndex(x, y, mapWidth_, mapHeight_)] != 0;
}

void TBackgroundSprite::SetCollisionMap(int x, int y, bool on) {
  collision_[CellIndex(x, y, mapWidth_, mapHeight_)] = on ? 1 : 0;
}

void TBackgroundSprite::OnDraw() {
  if (!Picture || mapWidth_ <= 0 || mapHeight_ <= 0 || !Engine || !Engine->Surface()) return;
  Display& dest = *Engine->Surface();
  const int cw = Picture->PatternWidth();
  const int ch = Picture->PatternHeight();
  if (cw <= 0 || ch <= 0) return;
  const int px = Trunc(AbsX());
  const int py = Trunc(AbsY());
  const TRect& s = Engine->SurfaceRect;

  if (Wrap) {
    // C++ division and remainder truncate, which is the grid's own arithmetic: the offset keeps
    // the sign of the position.
    const int ox = px % cw;
    const int oy = py % ch;
    const int sx = px / cw;
    const int sy = py / ch;
    const int lastRow = (s.Bottom + ch) / ch + 1;
    const int lastColumn = (s.Right + cw) / cw + 1;
    for (int r = -1; r <= lastRow; ++r) {
      const int row = Modulo(r - sy, mapHeight_);
      const int* line = &cells_[static_cast<size_t>(row) * static_cast<size_t>(mapWidth_)];
      for (int c = -1; c <= lastColumn; ++c) {
        const int value = line[Modulo(c - sx, mapWidth_)];
        const int x = c * cw + ox, y = r * ch + oy;
        // The grid reaches a cell beyond each edge; those that miss the surface draw nothing.
        if (value >= 0 && OverlapRect({x, y, x + cw, y + ch}, s)) Picture->DrawPattern(dest, x, y, value);
      }
    }
    return;
  }

  // Once, with the top-left cell at the position; only the cells that reach the surface.
  const long long x0 = px;
  const long long y0 = py;
  const int firstColumn =
      static_cast<int>(std::clamp<long long>(x0 >= s.Left ? 0 : (s.Left - x0) / cw, 0, mapWidth_));
  const int firstRow =
      static_cast<int>(std::clamp<long long>(y0 >= s.Top ? 0 : (s.Top - y0) / ch, 0, mapHeight_));
  const int endColumn =
      static_cast<int>(std::clamp<long long>(s.Right <= x0 ? 0 : (s.Right - x0 + cw - 1) / cw, 0, mapWidth_));
  const int endRow = static_cast<int>(
      std::clamp<long long>(s.Bottom <= y0 ? 0 : (s.Bottom - y0 + ch - 1) / ch, 0, mapHeight_));
  for (int y = firstRow; y < endRow; ++y) {
    for (int x = firstColumn; x < endColumn; ++x) {
      const int value =
          cells_[static_cast<size_t>(y) * static_cast<size_t>(mapWidth_) + static_cast<size_t>(x)];
      if (value >= 0) {
        Picture->DrawPattern(dest, static_cast<int>(x0 + static_cast<long long>(x) * cw),
                             static_cast<int>(y0 + static_cast<long long>(y) * ch), value);
      }
    }
  }
}

TRect TBackgroundSprite::GetBounds() const {
  if (Wrap && Engine) return Engine->SurfaceRect;
  if (!Picture) return TSprite::GetBounds();
  // Unwrapped, the sprite covers its map.
  const int left = Trunc(AbsX());
  const int top = Trunc(AbsY());
  return {left, top, ClampToInt(left + static_cast<long long>(mapWidth_) * Picture->PatternWidth()),
          ClampToInt(top + static_cast<long long>(mapHeight_) * Picture->PatternHeight())};
}

// ---------------------------------------------------------------------------------------------
// TSpriteEngine

TSpriteEngine::TSpriteEngine(Display* display) : TSprite(RootTag{}), display_(nullptr) {
  SetSurface(display);
}

TSpriteEngine::~TSpriteEngine() {
  // Free the tree while the engine's own lists still exist: every sprite unlinks itself from
  // them as it goes.
  FreeChildren();
}

void TSpriteEngine::SetSurface(Display* display) {
  display_ = display;
  if (display_) SurfaceRect = display_->SurfaceRect();
  Width = SurfaceRect.Width();
  Height = SurfaceRect.Height();
}

void TSpriteEngine::MoveAll(int moveCount) {
  PassGuard pass(*this);
  MoveTree(moveCount);
}

void TSpriteEngine::DrawAll() {
  // With drawing off nothing would be seen; draw handlers change nothing else.
  if (!display_ || !display_->CanDraw() || !display_->Drawing()) return;
  PassGuard pass(*this);
  if (!underlay_) {
    DrawTree();
    return;
  }
  // The engine itself draws nothing; its sprites go in layer order with the underlay slotted in.
  if (!Shown) return;
  bool underlayDrawn = false;
  for (size_t i = 0; i < drawList_.size(); ++i) {
    if (!underlayDrawn && drawList_[i]->Layer() >= underlayLayer_) {
      underlay_();
      underlayDrawn = true;
    }
    drawList_[i]->DrawTree();
  }
  if (!underlayDrawn) underlay_();
}

void TSpriteEngine::SetUnderlay(int layer, std::function<void()> draw) {
  underlayLayer_ = layer;
  underlay_ = std::move(draw);
}

void TSpriteEngine::RefuseFreeingDuringAPass() const {
  // The pass holds pointers into the lists, the running sprite's own among them.
  if (passes_ > 0) {
    throw std::logic_error(
        "sprites cannot be freed while the engine moves, collides or draws them; Kill them");
  }
}

void TSpriteEngine::Purge() {
  RefuseFreeingDuringAPass();
  // Each free takes the sprite (and any dead children) off the list.
  while (!deadList_.empty()) delete deadList_.back();
}

// ---------------------------------------------------------------------------------------------
// Helpers

namespace {

const std::array<double, 256>& CosTable() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (int i = 0; i < 256; ++i) {
      t[static_cast<size_t>(i)] = std::cos(2 * std::numbers::pi * i / 256);
    }
    return t;
  }();
  return table;
}

}  // namespace

// Angles are reduced with a mask: two's complement makes -1 & 255 == 255, the same as the
// modulo into 0..255.
double TurnCos(int angle) { return CosTable()[static_cast<size_t>(angle & 255)]; }
double TurnSin(int angle) { return TurnCos((angle & 255) + 192); }

int RoundHalfEven(double x) {
  // Spelled out rather than left to the floating-point rounding mode.
  const double below = std::floor(x);
  const double frac = x - below;
  double r = below;
  if (frac > 0.5 || (frac == 0.5 && std::fmod(below, 2.0) != 0)) r = below + 1;
  return IntegralToInt(r);
}

int Trunc(double x) {
  // The conversion itself truncates; only values outside int need the slow way.
  if (x > -2147483649.0 && x < 2147483648.0) return static_cast<int>(x);
  return IntegralToInt(std::trunc(x));
}

}  // namespace vh
