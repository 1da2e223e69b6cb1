// The boss: a large enemy in screen space with a health bar over the panel. Every fifth level is
// a boss level; while the fight lasts the level cannot be left, and every life start brings the
// boss back (at its entry, with the health it had).
#pragma once

#include <cstdint>

#include "world/sprite.h"

namespace vh {

class TWorld;

inline constexpr int kBossLevelEvery = 5;
// Under 720 so the bar (its width in pixels from x 72) stays on the panel. At level 5 a gun
// bullet takes 11, so the fight takes 64 hits: about half a minute of steady fire.
inline constexpr double kBossStartHealth = 700;

enum TBossState : int {
  BossEntering = 0,
  BossGoingUp = 1,
  BossGoingDown = 2,
  BossCharging = 3,
  BossReturning = 4,
  BossHoming = 5,
};

bool IsBossLevel(int32_t level);  // 5, 10, 15, ...
// For NextLevel, once the new level number is set and before its life start: on a boss level
// sets BossLevel and the boss's starting health, so the life start creates the boss.
void PrepareBossLevel(TWorld& world);
// Step size by level: round((level / 2.5 + 2) * 1.5).
int BossSpeedFor(int32_t level);
// BossHealth taken by one player bullet on a level: 3 + max(0, 10 - round(level / 3)).
int BossDamageFor(int32_t level);

class TBoss : public TImageSprite {
 public:
  // Creates the health bar. Made by a life start while a fight is under way (BossLevel).
  explicit TBoss(TWorld& world);
  int BossState = BossEntering;
  int BossSpeed;
  void OnMove(int moveCount) override;
  void OnCollide(TSprite* other, bool& done) override;
  const char* ClassName() const override { return "TBoss"; }

 private:
  TWorld& World;
};

// The boss's health bar: a sprite BossHealth wide and 10 high at (72, 19), drawn scaled into its
// frame (layout::kBossBarDrawW at the starting health) so it stays clear of the panel's numbers.
class TBossHelthLine : public TImageSprite {
 public:
  explicit TBossHelthLine(TWorld& world);
  void OnMove(int moveCount) override;
  void OnDraw() override;
  // The drawn length of a bar `width` wide: 0 .. layout::kBossBarDrawW.
  static int DrawnWidth(int width);
  const char* ClassName() const override { return "TBossHelthLine"; }

 private:
  TWorld& World;
};

}  // namespace vh
