// A world of play without a window for the tests of single sprite families: every picture of
// play made in memory at the archive's sizes (so no archive is needed and a change of art cannot
// move a test), a manual clock, a fixed seed and an event log instead of sound and screens.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/pictures.h"
#include "platform/random.h"
#include "platform/timers.h"
#include "tests/support/picture_fixtures.h"
#include "tests/support/world_parts.h"
#include "world/levels.h"
#include "world/sprite.h"
#include "world/world.h"

namespace vh::test {

struct PictureSize {
  const char* name;
  int w, h, patterns;
};

// The pictures of play with the sizes and pattern counts the generator gives them.
inline constexpr PictureSize kPlayPictures[] = {
    {"hero", 28, 28, 9},
    {"pricel", 32, 32, 9},
    {"Height", 1, 600, 1},
    {"Width", 800, 1, 1},
    {"background1_1", 64, 64, 1},
    {"background1_2", 64, 64, 1},
    {"background1_3", 64, 64, 1},
    {"background1_4", 64, 64, 1},
    {"background2_1", 64, 64, 1},
    {"background2_2", 64, 64, 1},
    {"background2_3", 64, 64, 1},
    {"buletGun", 8, 8, 1},
    {"buletMashineGun", 6, 6, 1},
    {"buletBazuka", 10, 24, 1},
    {"buletEnemyKentavr", 14, 14, 6},
    {"buletEnemyDragon", 18, 18, 6},
    {"pesik", 30, 30, 9},
    {"derevo", 42, 42, 9},
    {"kentavr", 38, 48, 9},
    {"spider", 44, 44, 9},
    {"dragon", 96, 96, 9},
    {"boom", 64, 64, 8},
    {"blood2", 32, 32, 1},
    {"fireStart", 36, 44, 6},
    {"fireMove", 36, 44, 8},
    {"portal", 70, 70, 1},
    {"bMoney", 28, 28, 1},
    {"bGrenade", 28, 28, 4},
    {"bLive", 28, 28, 8},
    {"bHelth", 28, 28, 8},
    {"bArmor", 28, 28, 1},
    {"bMashineGun", 40, 24, 1},
    {"bBazuka", 40, 24, 1},
    {"bGun", 40, 24, 1},
    {"panel", 800, 64, 1},
    {"face", 52, 52, 3},
    {"radar", 110, 99, 16},
    {"radar_pixel", 5, 5, 1},
    {"portalFinder", 72, 72, 1},
    {"boss", 140, 120, 8},
    {"BossHelthLine", 8, 10, 1},
};

// Counts n common monsters into the world's books without making them: a screen as full as the
// spawner's limit, at no cost.
inline void CountInCommon(TWorld& w, int n) {
  for (int i = 0; i < n; ++i) w.Monsters.Join(TMonsterKind::Pesik);
}

class SpriteWorld : public TWorldParts {
 public:
  SpriteWorld() {
    uint32_t colour = 0x203040;
    for (const PictureSize& p : kPlayPictures) {
      colour += 0x0B0907;
      const uint32_t argb = 0xFF000000u | (colour & 0xFFFFFF);
      pictures_.Add(MakePicture(p.name, p.w, p.h, p.patterns, [argb](int, int, int) { return argb; }));
    }
    random_.Seed(12345);
    world_.Difficulty = 1.15;
    world_.JumpToLevel(1);
    world_.Lives = 3;
    world_.Health = 100;
    world_.PortalDistance = 7000;
    world_.PortalX = 7000 / 3.0;
    world_.PortalY = -7000 / 3.0;
    world_.HeroCenterX = 400;
    world_.HeroCenterY = 300;
  }

  // Frames of sprite work: move everything, then free the killed.
  void Tick(int moves = 1) {
    for (int i = 0; i < moves; ++i) {
      engine_.MoveAll(1);
      PlaceDueLife(world_);
      engine_.Purge();
    }
  }

  int Count(const std::string& className) { return static_cast<int>(Alive(className).size()); }
};

// A seed whose first draws give `wanted` (each pair: range, value; a value of -1 takes any);
// fails the test when none of a million seeds does.
inline uint32_t SeedDrawing(const std::vector<std::pair<int, int>>& wanted) {
  for (uint32_t seed = 1; seed < 1000000; ++seed) {
    TRandom r;
    r.Seed(seed);
    bool all = true;
    for (auto [range, value] : wanted) {
      if (const int got = r.Next(range); value >= 0 && got != value) {
        all = false;
        break;
      }
    }
    if (all) return seed;
  }
  ADD_FAILURE() << "no seed gives the wanted draws";
  return 0;
}

}  // namespace vh::test
