// One tick of play at peak load, on the world's own sprites and the game's generated pictures:
// 23 monsters and a dragon, a machine gun firing every tick (a screen of bullets), the blood of
// its hits, fires, bonuses, the hero, both floors, the sight and the head-up display.
//
//   BM_PeakTick   the tick without drawing: the monster timer's share, the shots, every sprite's
//                 move and collision pass, the purge
//   BM_PeakFrame  the whole frame on the software renderer: the same plus drawing, the texts
//                 over the display and the present
//   BM_Growth     both at 50, 100, 200 and 400 sprites (a fixed mix of kinds, topped up every
//                 tick as sprites leave or die)
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "tests/support/world_parts.h"
#include "world/bonuses.h"
#include "world/effects.h"
#include "world/game_screen.h"
#include "world/levels.h"
#include "world/monsters.h"
#include "world/spawning.h"
#include "world/weapons.h"
#include "world/world.h"

namespace vh {
namespace {

class Play : public test::TWorldParts {
 public:
  Play() {
    pictures_.LoadFromFile(VEXHOLLOW_MAIN_ARCHIVE);
    random_.Seed(7);
    TWorld& w = world_;
    w.Difficulty = 1.15;
    w.PortalDistance = 7000;
    w.Lives = 3;
    w.Health = 100;
    NextLevel(w);                // level 1: hero, floors, sight, display
    Timer_LevelTimer(w, false);  // the banner is over
    frame_.MouseX = 600;
    frame_.MouseY = 200;
  }

  // The game's own load of a tick: the monster timer, three machine-gun bullets swept round the hero, and the
  // hero walking right, so the world scrolls and what he leaves behind (blood, bonuses, fires, slow monsters)
  // goes off the screen as in play. He is kept alive (a life start would empty the screen) and never meets
  // the portal (it lies 2333 above or below his path).
  void Load() {
    TWorld& w = world_;
    ++ticks_;
    input_.KeyDown('D');
    w.HeroProtected = true;
    clock_.Advance(36);
    // The monster timer runs every 8th or 9th tick in play; here every tick, since the walk
    // leaves monsters behind faster than that refills them and the load is the full 23.
    Timer_MonsterTimer(w, true);
    if (!w.DragonAlive()) CreateEnemy(w, TMonsterKind::Dragon, 0);
    // A fire now and then, up to six at a time.
    if (ticks_ % 40 == 0 && Count<TFire>() < 6)
      new TFire(w, 50 + (ticks_ * 37) % 600, 70 + (ticks_ * 53) % 400);
    w.AimAngle = (ticks_ * 7) % 256 - 128;
    w.WeaponKind = WeaponMachineGun;
    FireWeapon(w);
    w.Health = 100;
    w.Lives = 3;
  }

  // Brings the mix of the growth runs back to its numbers.
  void TopUp(int total) {
    TWorld& w = world_;
    const int monsters = total * 3 / 10, bullets = total * 3 / 10, blood = total * 15 / 100;
    const int fires = total / 10, bonuses = total - monsters - bullets - blood - fires;
    int have[5] = {};
    for (int i = 0; i < engine_.ChildCount(); ++i) {
      TSprite* s = engine_.Child(i);
      if (s->Dead) continue;
      if (dynamic_cast<TEnemy*>(s))
        ++have[0];
      else if (dynamic_cast<TBuletSprite*>(s))
        ++have[1];
      else if (dynamic_cast<TBlood*>(s))
        ++have[2];
      else if (dynamic_cast<TFire*>(s))
        ++have[3];
      else if (dynamic_cast<TBonus*>(s))
        ++have[4];
    }
    for (; have[0] < monsters; ++have[0]) CreateEnemy(w, static_cast<TMonsterKind>(have[0] % 4), 0);
    for (; have[1] < bullets; ++have[1]) new TBuletSprite(w, static_cast<uint8_t>(have[1] * 11));
    for (; have[2] < blood; ++have[2]) new TBlood(w, Spot(have[2]), Spot(have[2] * 3) % 600, have[2]);
    for (; have[3] < fires; ++have[3]) new TFire(w, Spot(have[3] * 5), Spot(have[3] * 7) % 600);
    for (; have[4] < bonuses; ++have[4]) new TBonusMoney(w, Spot(have[4] * 13), Spot(have[4] * 17) % 600);
    w.Health = 100;
    w.Lives = 3;
  }

  template <class T>
  int Count() const {
    int n = 0;
    for (int i = 0; i < engine_.ChildCount(); ++i) {
      if (!engine_.Child(i)->Dead && dynamic_cast<T*>(engine_.Child(i))) ++n;
    }
    return n;
  }

  void TickWithoutDrawing() {
    engine_.MoveAll(1);
    world_.HeroWorldX -= world_.ScrollDX;
    world_.HeroWorldY -= world_.ScrollDY;
    engine_.Purge();
  }

  void WholeFrame() {
    GameFrame(world_, frame_);
    display_->Present();
  }

 private:
  int Spot(int i) { return 40 + (i * 97 + ticks_ * 31) % 720; }

  TPlayFrame frame_;
  int ticks_ = 0;
};

// Ticks until the monster timer has filled the screen and the bullets and blood are at their
// steady numbers.
void WarmUp(Play& play) {
  for (int i = 0; i < 120; ++i) {
    play.Load();
    play.WholeFrame();
  }
}

void Report(benchmark::State& state, Play& play) {
  state.counters["sprites"] = play.World().Engine.SpriteCount;
  state.counters["monsters"] = play.World().MonsterCount();
  state.counters["bullets"] = play.Count<TBuletSprite>();
  state.counters["bonuses"] = play.Count<TBonus>();
  state.counters["fires"] = play.Count<TFire>();
  state.counters["blood"] = play.Count<TBlood>();
}

void BM_PeakTick(benchmark::State& state) {
  Play play;
  WarmUp(play);
  for (auto _ : state) {
    play.Load();
    play.TickWithoutDrawing();
  }
  Report(state, play);
}
BENCHMARK(BM_PeakTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PeakFrame(benchmark::State& state) {
  Play play;
  WarmUp(play);
  for (auto _ : state) {
    play.Load();
    play.WholeFrame();
  }
  Report(state, play);
}
BENCHMARK(BM_PeakFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// range(0): sprites of the mix; range(1): 1 draws the whole frame, 0 does not.
void BM_Growth(benchmark::State& state) {
  Play play;
  const int total = static_cast<int>(state.range(0));
  const bool draw = state.range(1) != 0;
  for (int i = 0; i < 40; ++i) {
    play.TopUp(total);
    play.WholeFrame();
  }
  for (auto _ : state) {
    play.TopUp(total);
    if (draw) {
      play.WholeFrame();
    } else {
      play.TickWithoutDrawing();
    }
  }
  state.counters["sprites"] = play.World().Engine.SpriteCount;
}
BENCHMARK(BM_Growth)
    ->ArgNames({"sprites", "draw"})
    ->ArgsProduct({{50, 100, 200, 400}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace vh

BENCHMARK_MAIN();
