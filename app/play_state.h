// The state of play shared by the world's sprites. One instance lives in the main window, so a
// fresh window is a fresh game.
#pragma once

#include <cstdint>

namespace vh {

struct TPlayState {
  int32_t Lives = 0;
  double Health = 0;
  double Armor = 0;
  uint8_t WeaponKind = 0;  // 0 gun, 1 machine gun, 2 bazooka
  int32_t WeaponShots = 0;
  uint8_t AimAngle = 0;
  double ScrollDX = 0;
  double ScrollDY = 0;
  double HeroWorldX = 0;
  double HeroWorldY = 0;
  double PortalX = 0;
  double PortalY = 0;
  int32_t PortalDistance = 0;
  double Difficulty = 0;
  bool WorldLive = false;
  bool BossLevel = false;
};

}  // namespace vh
