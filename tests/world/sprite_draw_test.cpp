// Drawing and the pixel test on the headless display, with pictures made here.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/pictures.h"
#include "tests/support/picture_fixtures.h"
#include "tests/world/probe.h"
#include "world/sprite.h"

namespace vh {
namespace {

using test::Log;
using test::MakePicture;
using test::Only;
using test::Probe;
using Strings = std::vector<std::string>;

constexpr TColor kFill = 0x000000;
constexpr TColor kRed = 0xFF0000;
constexpr TColor kMarker = 0xFFFFFF;

class SpriteDrawTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { display_ = Display::Create({.headless = true, .vsync = false}).release(); }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }

  void SetUp() override {
    display_->Fill(kFill);
    pictures_ = std::make_unique<TPictureList>(*display_);
    engine_ = std::make_unique<TSpriteEngine>(display_);
  }
  void TearDown() override {
    engine_.reset();
    pictures_.reset();
  }

  TPicture* Solid(TColor colour, int w, int h) {
    return &pictures_->Add(MakePicture("Solid" + std::to_string(pictures_->Count()), w, h, 1,
                                       [&](int, int, int) { return 0xFF000000u | colour; }));
  }

  TColor At(int x, int y) const { return display_->PixelAt(x, y) & 0xFFFFFF; }

  static Display* display_;
  Log log;  // outlives the engine: probes write to it when they are freed
  std::unique_ptr<TPictureList> pictures_;
  std::unique_ptr<TSpriteEngine> engine_;
};

Display* SpriteDrawTest::display_ = nullptr;

TEST_F(SpriteDrawTest, DrawOrderFollowsTheDrawList) {
  new Probe(engine_.get(), "a", log);
  auto* b = new Probe(engine_.get(), "b", log);
  new Probe(engine_.get(), "c", log);
  auto* top = new Probe(engine_.get(), "top", log);
  top->SetLayer(5);
  b->SetLayer(0);  // same layer: not moved
  engine_->DrawAll();
  // Among equal layers the one placed last is drawn first, underneath the others.
  EXPECT_EQ(log, (Strings{"draw c", "draw b", "draw a", "draw top"}));
}

TEST_F(SpriteDrawTest, TheUnderlayIsDrawnOnceBeforeTheFirstSpriteAtItsLayer) {
  auto* low = new Probe(engine_.get(), "low", log);
  low->SetLayer(2);
  auto* child = new Probe(low, "child", log);
  child->SetLayer(900);  // a child's layer orders it among its siblings only
  auto* high = new Probe(engine_.get(), "high", log);
  high->SetLayer(800);
  auto* mid = new Probe(engine_.get(), "mid", log);
  mid->SetLayer(500);
  engine_->SetUnderlay(500, [&] { log.push_back("underlay"); });
  engine_->DrawAll();
  EXPECT_EQ(log, (Strings{"draw low", "draw child", "underlay", "draw mid", "draw high"}));
  // Above every sprite it comes last; removed, it is gone.
  log.clear();
  engine_->SetUnderlay(1000, [&] { log.push_back("underlay"); });
  engine_->DrawAll();
  EXPECT_EQ(log.back(), "underlay");
  log.clear();
  engine_->SetUnderlay(0, nullptr);
  engine_->DrawAll();
  EXPECT_EQ(log, (Strings{"draw low", "draw child", "draw mid", "draw high"}));
}

TEST_F(SpriteDrawTest, WhatIsSkipped) {
  auto* hidden = new Probe(engine_.get(), "hidden", log);
  hidden->Shown = false;
  new Probe(hidden, "under-hidden", log);  // not drawn either
  auto* off = new Probe(engine_.get(), "off", log, -100, -100);
  new Probe(off, "under-off", log, 100, 100);            // on the surface: drawn though its parent is not
  new Probe(engine_.get(), "right-edge", log, 800, 10);  // touches the surface only
  new Probe(engine_.get(), "bottom-edge", log, 10, 600);
  new Probe(engine_.get(), "inside-edge", log, 799, 599);
  new Probe(engine_.get(), "left-edge", log, -10, 0);
  engine_->DrawAll();
  EXPECT_EQ(log, (Strings{"draw inside-edge", "draw under-off"}));

  log.clear();
  TSpriteEngine detached(nullptr);  // no surface: nothing is drawn
  new Probe(&detached, "x", log);
  detached.DrawAll();
  EXPECT_TRUE(Only(log, "draw").empty());
}

TEST_F(SpriteDrawTest, KilledInMoveIsDrawnOnceMore) {
  auto* victim = new Probe(engine_.get(), "victim", log);
  new Probe(engine_.get(), "other", log);
  victim->onMove = [&](int) { victim->Kill(); };
  auto frame = [&] {
    engine_->MoveAll(1);
    engine_->DrawAll();
    engine_->Purge();
  };
  frame();
  EXPECT_EQ(Only(log, "draw"), (Strings{"draw other", "draw victim"}));
  EXPECT_EQ(Only(log, "free"), Strings{"free victim"});
  log.clear();
  frame();
  EXPECT_EQ(log, (Strings{"move other", "draw other"}));
  EXPECT_EQ(engine_->SpriteCount, 1);
}

TEST_F(SpriteDrawTest, DefaultDrawStretchesToTheSpriteSize) {
  auto* s = new TImageSprite(engine_.get());
  s->Picture = Solid(kRed, 10, 10);
  s->Width = 20;
  s->Height = 10;
  s->PosX = 100.7;  // trunc: 100
  s->PosY = 50.2;
  engine_->DrawAll();
  EXPECT_EQ(At(100, 50), kRed);
  EXPECT_EQ(At(119, 59), kRed);
  EXPECT_EQ(At(120, 55), kFill);
  EXPECT_EQ(At(99, 55), kFill);
  EXPECT_EQ(At(110, 60), kFill);
}

TEST_F(SpriteDrawTest, DefaultDrawPatternAndOpacity) {
  // Pattern 0 red, pattern 1 green; FrameStart + trunc(FramePos) picks green.
  TPicture* pic = &pictures_->Add(
      MakePicture("Two", 8, 8, 2, [](int p, int, int) { return p == 0 ? 0xFFFF0000u : 0xFF00FF00u; }));
  auto* s = new TImageSprite(engine_.get());
  s->Picture = pic;
  s->Width = s->Height = 8;
  s->FramePos = 0.9;
  s->FrameStart = 1;
  auto* half = new TImageSprite(engine_.get());
  half->Picture = pic;
  half->Width = half->Height = 8;
  half->PosX = 20;
  half->Alpha = 128;
  auto* gone = new TImageSprite(engine_.get());
  gone->Picture = pic;
  gone->Width = gone->Height = 8;
  gone->PosX = 40;
  gone->Alpha = 0;
  engine_->DrawAll();
  EXPECT_EQ(At(4, 4), 0x00FF00u);
  const TColor blended = At(24, 4);
  EXPECT_GE(blended >> 16, 0x70u) << std::hex << blended;
  EXPECT_LE(blended >> 16, 0x90u) << std::hex << blended;
  EXPECT_EQ(blended & 0xFFFF, 0u);
  EXPECT_EQ(At(44, 4), kFill);
}

TEST_F(SpriteDrawTest, RotatedDrawTurnsAboutTheMiddle) {
  auto* s = new TImageSprite(engine_.get());
  s->Picture = Solid(kRed, 40, 20);
  s->Width = 40;
  s->Height = 20;
  s->PosX = 100;
  s->PosY = 100;
  s->Angle = 64;  // a quarter turn: 20 wide, 40 high around (120, 110)
  engine_->DrawAll();
  EXPECT_EQ(At(120, 110), kRed);
  EXPECT_EQ(At(120, 93), kRed);
  EXPECT_EQ(At(120, 127), kRed);
  EXPECT_EQ(At(103, 110), kFill);
  EXPECT_EQ(At(137, 110), kFill);

  display_->Fill(kFill);
  s->Alpha = 100;
  engine_->DrawAll();
  const TColor c = At(120, 110);
  EXPECT_GT(c >> 16, 0x20u) << std::hex << c;
  EXPECT_LT(c >> 16, 0xC0u) << std::hex << c;
  EXPECT_EQ(At(120, 93) >> 16, c >> 16) << "rotated and blended";
}

TEST_F(SpriteDrawTest, WrappedPictureSpriteShowsAcrossTheEdges) {
  auto* s = new TImageSprite(engine_.get());
  s->Picture = Solid(kRed, 20, 10);
  s->Width = 20;
  s->Height = 10;
  s->PosX = 790 - 800 * 2;  // folded into the surface first
  s->PosY = 595;
  s->Wrap = true;
  EXPECT_EQ(s->GetBounds(), engine_->SurfaceRect);
  engine_->DrawAll();
  EXPECT_EQ(At(795, 597), kRed);
  EXPECT_EQ(At(5, 597), kRed);
  EXPECT_EQ(At(795, 2), kRed);
  EXPECT_EQ(At(5, 2), kRed);
  EXPECT_EQ(At(15, 597), kFill);
  EXPECT_EQ(At(795, 10), kFill);
  EXPECT_EQ(At(400, 300), kFill);
}

// Fifteen 64 x 64 patterns, each a colour of its own with a white top-left pixel, on a 3 x 5
// map where cell (x, y) shows pattern y * 3 + x. Odd map sizes, so that a wrong sign of the
// start cell shows.
constexpr int kMapW = 3;
constexpr int kMapH = 5;

class BackgroundTest : public SpriteDrawTest {
 protected:
  static TColor CellColour(int pattern) { return 0x204000u + static_cast<TColor>(pattern) * 0x0C0808u; }

  TBackgroundSprite* MakeBackground(double x, double y, bool wrap) {
    TPicture* pic = pictures_->TryFindPicture("Floor");
    if (!pic) {
      pic = &pictures_->Add(MakePicture("Floor", 64, 64, kMapW * kMapH, [](int p, int px, int py) {
        return 0xFF000000u | (px == 0 && py == 0 ? kMarker : CellColour(p));
      }));
    }
    auto* bg = new TBackgroundSprite(engine_.get());
    bg->Picture = pic;
    bg->Wrap = wrap;
    bg->SetMapSize(kMapW, kMapH);
    for (int cy = 0; cy < kMapH; ++cy) {
      for (int cx = 0; cx < kMapW; ++cx) bg->SetCell(cx, cy, cy * kMapW + cx);
    }
    bg->PosX = x;
    bg->PosY = y;
    return bg;
  }

  static int FloorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
  static int Mod(int a, int b) { return ((a % b) + b) % b; }
  // The pattern the endless map, anchored at (px, py), puts on pixel (x, y).
  static int Expected(int x, int y, int px, int py) {
    return Mod(FloorDiv(y - py, 64), kMapH) * kMapW + Mod(FloorDiv(x - px, 64), kMapW);
  }
};

TEST_F(BackgroundTest, WrappedGridAtMinus10Plus5) {
  auto* bg = MakeBackground(-10, 5, true);
  EXPECT_EQ(bg->GetBounds(), engine_->SurfaceRect);
  engine_->DrawAll();
  // Grid lines at x = -74, -10, 54, 118 ... and y = -59, 5, 69 ...: the visible corners.
  for (int x = 54; x < 800; x += 64) {
    for (int y = 5; y < 600; y += 64) {
      EXPECT_EQ(At(x, y), kMarker) << x << ", " << y;
      EXPECT_NE(At(x - 1, y), kMarker) << x << ", " << y;
      EXPECT_NE(At(x, y - 1), kMarker) << x << ", " << y;
    }
  }
  // The tile left of the surface (column at -10) and the row above (at -59) fill the edges:
  // column c of the grid shows map column c mod 3, row r map row r mod 5.
  EXPECT_EQ(At(0, 0), CellColour(4 * 3 + 0)) << "row -1, column 0";
  EXPECT_EQ(At(53, 4), CellColour(4 * 3 + 0));
  EXPECT_EQ(At(54 + 1, 4), CellColour(4 * 3 + 1)) << "row -1, column 1";
  EXPECT_EQ(At(0, 5 + 1), CellColour(0 * 3 + 0)) << "row 0, column 0";
  EXPECT_EQ(At(118 + 1, 69 + 1), CellColour(1 * 3 + 2)) << "row 1, column 2";
  EXPECT_EQ(At(182 + 1, 325 + 1), CellColour(0 * 3 + 0)) << "row 5, column 3";
  EXPECT_EQ(At(799, 599), CellColour(Expected(799, 599, -10, 5)));
}

TEST_F(BackgroundTest, WrappedMapCoversTheSurfaceAtAnyPosition) {
  const double positions[][2] = {{-10, 5},         {0, 0},        {-74.5, 130.9}, {-300, 200},
                                 {-200.9, -130.2}, {1000, -7000}, {63.5, 64}};
  for (const auto& pos : positions) {
    SCOPED_TRACE(std::to_string(pos[0]) + ", " + std::to_string(pos[1]));
    display_->Fill(kFill);
    engine_->Clear();
    MakeBackground(pos[0], pos[1], true);
    engine_->DrawAll();
    const int px = Trunc(pos[0]);
    const int py = Trunc(pos[1]);
    // Every pixel shows the cell the endless map puts there, anchored at (px, py).
    int wrong = 0;
    for (int y = 0; y < 600; y += 3) {
      for (int x = 0; x < 800; x += 3) {
        const int dx = x - px;
        const int dy = y - py;
        const TColor want =
            Mod(dx, 64) == 0 && Mod(dy, 64) == 0 ? kMarker : CellColour(Expected(x, y, px, py));
        if (At(x, y) != want && ++wrong <= 3) ADD_FAILURE() << "at " << x << ", " << y;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(BackgroundTest, EmptyCellsAndUnwrappedMap) {
  auto* bg = MakeBackground(-10, 5, false);
  bg->SetCell(1, 1, -1);
  engine_->DrawAll();
  EXPECT_EQ(At(0, 6), CellColour(0));      // cell (0, 0) at (-10, 5)
  EXPECT_EQ(At(54, 5), kMarker);           // cell (1, 0)
  EXPECT_EQ(At(119, 6), CellColour(2));    // cell (2, 0)
  EXPECT_EQ(At(60, 80), kFill);            // cell (1, 1) is empty
  EXPECT_EQ(At(182, 6), kFill);            // right of the map: drawn once, not repeated
  EXPECT_EQ(At(10, 4), kFill);             // above it
  EXPECT_EQ(At(10, 324), CellColour(12));  // cell (0, 4), the last row
  EXPECT_EQ(At(10, 325), kFill);           // below it

  display_->Fill(kFill);
  bg->SetMapSize(0, 3);  // an empty map draws nothing
  engine_->DrawAll();
  EXPECT_EQ(At(0, 6), kFill);
}

// A 20 x 20 pattern opaque only in its middle 10 x 10 (transparent corners), and a second
// pattern that is transparent all over.
class PixelTest : public SpriteDrawTest {
 protected:
  void SetUp() override {
    SpriteDrawTest::SetUp();
    picture_ = &pictures_->Add(MakePicture("Blob", 20, 20, 2, [](int p, int x, int y) {
      const bool inside = p == 0 && x >= 5 && x < 15 && y >= 5 && y < 15;
      return inside ? 0xFF00FF00u : 0x0000FF00u;
    }));
  }
  TImageSprite* Make(double x, double y, bool exact, int size = 20) {
    auto* s = new TImageSprite(engine_.get());
    s->Picture = picture_;
    s->Width = s->Height = size;
    s->PosX = x;
    s->PosY = y;
    s->PixelExact = exact;
    return s;
  }
  TPicture* picture_ = nullptr;
};

TEST_F(PixelTest, OpaqueOverlapDecides) {
  struct Case {
    const char* name;
    double bx, by;
    bool aExact, bExact;
    int bSize;
    double bFrame;
    bool hit;
  };
  // a is 20 x 20 at (0, 0): opaque [5, 15) in both directions.
  const Case cases[] = {
      {"corners only", 12, 12, true, false, 20, 0, false},
      {"corners only, other side exact", 12, 12, false, true, 20, 0, false},
      {"without pixel test", 12, 12, false, false, 20, 0, true},
      {"opaque overlap", 8, 8, true, true, 20, 0, true},
      {"opaque parts touch", 10, 0, true, false, 20, 0, false},  // [5,15) and [15,25)
      {"one pixel column", 9, 0, true, false, 20, 0, true},
      {"transparent pattern", 0, 0, true, false, 20, 1, false},
      // b is 30 x 30 with a 20 x 20 pattern drawn centred: opaque at [b + 10, b + 20).
      {"centred away from a", 7, 0, true, false, 30, 0, false},  // [17, 27); uncentred a hit
      {"centred onto a", -12, 0, true, false, 30, 0, true},      // [-2, 8); uncentred a miss
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine_->Clear();
    TImageSprite* a = Make(0, 0, c.aExact);
    TImageSprite* b = Make(c.bx, c.by, c.bExact, c.bSize);
    b->FramePos = c.bFrame;
    EXPECT_EQ(a->Collide(), c.hit ? 1 : 0);
    EXPECT_EQ(b->Collide(), c.hit ? 1 : 0);
  }
}

TEST_F(PixelTest, WithoutTwoPicturesTheRectanglesDecide) {
  TImageSprite* a = Make(0, 0, true);
  auto* bare = new TImageSprite(engine_.get());  // a picture sprite without a picture
  bare->Width = bare->Height = 4;                // in a's transparent corner
  EXPECT_EQ(a->Collide(), 1);
  EXPECT_EQ(bare->Collide(), 1);
  bare->Kill();
  engine_->Purge();
  auto* plain = new TSprite(engine_.get());  // not a picture sprite
  plain->Width = plain->Height = 4;
  EXPECT_EQ(a->Collide(), 1);
  EXPECT_EQ(plain->Collide(), 1);
}

}  // namespace
}  // namespace vh
