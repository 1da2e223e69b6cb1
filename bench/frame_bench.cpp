// One frame of play on the headless software renderer: MoveAll (every moving sprite runs its
// own collision pass, as the game's sprites do), DrawAll, Purge, and the present that makes
// the renderer finish the frame's drawing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/pattern_cache.h"
#include "platform/pictures.h"
#include "tests/support/picture_fixtures.h"
#include "world/sprite.h"

namespace vh {
namespace {

// A picture of `count` patterns of w x h: an opaque disc with transparent corners, as the
// game's creatures are, in a colour per pattern.
PictureImage Disc(const std::string& name, int w, int h, int count) {
  return test::MakePicture(name, w, h, count, [w, h](int p, int x, int y) -> uint32_t {
    const double dx = (x + 0.5 - w / 2.0) / (w / 2.0);
    const double dy = (y + 0.5 - h / 2.0) / (h / 2.0);
    if (dx * dx + dy * dy > 1) return 0;
    return 0xFF000000u | uint32_t(40 + 50 * p) << 16 | uint32_t(x * 255 / w) << 8 | uint32_t(y * 255 / h);
  });
}

// Opaque tiles for the scrolling floor.
PictureImage Tiles(const std::string& name, int size, int count) {
  return test::MakePicture(name, size, size, count, [size, count](int p, int x, int y) -> uint32_t {
    const size_t i = static_cast<size_t>(y) * size * count + p * size + x;
    return 0xFF000000u | uint32_t(i % 97) << 16 | 60u << 8 | uint32_t(y % 61);
  });
}

// Wanders across the surface, bouncing at its edges, animating, and testing itself against
// every other sprite each tick, as monsters and bullets do.
class Walker : public TImageSprite {
 public:
  Walker(TSprite* parent, TPicture* picture, int i) : TImageSprite(parent) {
    Picture = picture;
    Width = picture->PatternWidth();
    Height = picture->PatternHeight();
    PosX = (i * 97) % (800 - Width);
    PosY = (i * 61) % (600 - Height);
    dx_ = (i % 7) - 3 + 0.5;
    dy_ = (i % 5) - 2 + 0.25;
    FrameCount = picture->PatternCount();
    FrameLoop = true;
    FrameSpeed = 0.25;
    PixelExact = i % 3 == 0;
    if (i % 4 == 1) Angle = static_cast<uint8_t>(i * 37);
    if (i % 6 == 2) Alpha = 160;
    SetLayer(i % 4);
  }

  int hits = 0;

  void OnMove(int moveCount) override {
    TImageSprite::OnMove(moveCount);
    PosX += dx_;
    PosY += dy_;
    if (PosX < 0 || PosX + Width > 800) dx_ = -dx_;
    if (PosY < 0 || PosY + Height > 600) dy_ = -dy_;
    Collide();
  }
  void OnCollide(TSprite*, bool&) override { ++hits; }

 private:
  double dx_, dy_;
};

struct World {
  std::unique_ptr<Display> display;
  std::unique_ptr<TPictureList> pictures;
  std::unique_ptr<TSpriteEngine> engine;
  std::vector<TPicture*> kinds;
  int made = 0;

  explicit World(bool backgrounds) {
    display = Display::Create({.headless = true, .vsync = false});
    pictures = std::make_unique<TPictureList>(*display);
    // 28 to 70 pixels, one to eight patterns, as the game's sprites are.
    const int sizes[][3] = {{28, 28, 4}, {32, 32, 8}, {40, 40, 6}, {48, 48, 4},
                            {56, 56, 2}, {64, 64, 4}, {70, 70, 1}, {36, 52, 3}};
    for (const auto& s : sizes) {
      kinds.push_back(
          &pictures->Add(Disc("Kind" + std::to_string(s[0]) + "x" + std::to_string(s[1]), s[0], s[1], s[2])));
    }
    engine = std::make_unique<TSpriteEngine>(display.get());
    if (backgrounds) {
      TPicture* floor = &pictures->Add(Tiles("Floor", 64, 4));
      for (int layer : {-2, -1}) {
        auto* bg = new TBackgroundSprite(engine.get());
        bg->Picture = floor;
        bg->Wrap = true;
        bg->SetMapSize(16, 16);
        // The lower floor is solid; the upper one has holes (negative cells).
        for (int y = 0; y < 16; ++y) {
          for (int x = 0; x < 16; ++x) {
            bg->SetCell(x, y, layer == -2 ? (x + y) % 4 : -((x * y) % 3));
          }
        }
        bg->PosX = -13 * (layer + 3);
        bg->PosY = 7 * layer;
        bg->SetLayer(layer);
      }
    }
    for (int i = 0; i < 150; ++i) Make();
  }

  void Make() {
    new Walker(engine.get(), kinds[static_cast<size_t>(made) % kinds.size()], made);
    ++made;
  }

  // Two sprites die and two are born every frame, so Purge has work and the count stays.
  void Turnover() {
    const int first = engine->ChildCount() - 150;  // after the backgrounds
    const int victim = (made * 7) % 150;
    engine->Child(first + victim)->Kill();
    engine->Child(first + (victim + 75) % 150)->Kill();
    Make();
    Make();
  }

  void Frame() {
    engine->MoveAll(1);
    Turnover();
    engine->DrawAll();
    engine->Purge();
    display->Present();
  }
};

void BM_Frame(benchmark::State& state) {
  World world(state.range(0) != 0);
  for (int i = 0; i < 10; ++i) world.Frame();
  const PatternCacheStats before = PatternCacheOf(*world.display);
  for (auto _ : state) world.Frame();
  const PatternCacheStats after = PatternCacheOf(*world.display);
  state.counters["sprites"] = world.engine->SpriteCount;
  // Turned and faded patterns made per frame, and the cache's pixel memory at the end.
  state.counters["made"] =
      benchmark::Counter(static_cast<double>(after.made - before.made), benchmark::Counter::kAvgIterations);
  state.counters["hits"] =
      benchmark::Counter(static_cast<double>(after.hits - before.hits), benchmark::Counter::kAvgIterations);
  state.counters["cacheKB"] = static_cast<double>(after.bytes) / 1024;
}
BENCHMARK(BM_Frame)
    ->ArgName("backgrounds")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The same frame without drawing: the sprite model's own share.
void BM_FrameNoDraw(benchmark::State& state) {
  World world(false);
  for (auto _ : state) {
    world.engine->MoveAll(1);
    world.Turnover();
    world.engine->Purge();
  }
}
BENCHMARK(BM_FrameNoDraw)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Turned draws of 48 x 48 creatures in a window (the dummy driver's surface, without alpha,
// as an X server's), none kept turned: 20 a frame (or none, for the cost of the rest of the
// frame) at headings that change every frame. direct 0: SDL's renderer turns them; 1: they
// are turned straight onto the window's surface.
void BM_TurnedDraws(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  std::unique_ptr<Display> display;
  try {
    display = Display::Create({.vsync = false});
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  SetSurfaceCopies(*display, state.range(0) != 0);
  SetPatternCacheLimit(*display, 0);
  TPictureList pictures(*display);
  TPicture& creature = pictures.Add(Disc("Creature", 48, 48, 4));
  int frame = 0;
  for (auto _ : state) {
    display->Fill(frame % 2 ? 0x203040 : 0x203041);  // a frame unlike the last, to be shown
    for (int i = 0; i < state.range(1); ++i) {
      creature.DrawPatternRotated(*display, 40 + 37 * i, 60 + 23 * i, 48, 48, i % 4, 0.5, 0.5,
                                  (frame * 7 + i * 13) % 256);
    }
    display->Present();
    ++frame;
  }
}
BENCHMARK(BM_TurnedDraws)
    ->ArgNames({"direct", "draws"})
    ->ArgsProduct({{0, 1}, {0, 20}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace vh

BENCHMARK_MAIN();
