/*
 * Builds TWorld from its links and carries out the state changes that must happen together: the
 * level with its portal and boss fight, arming and disarming the special weapon with its timer,
 * and resetting the hero for a life. TMonsterBook keeps two numbers per kind, an alive count and
 * an era. Join hands out the current era as a ticket, and Forget raises the era and zeroes the
 * count. A ticket from an older era is then ignored by Leave, so monsters being removed cannot
 * take newcomers off the count.
 */
#include "world/world.h"

#include <algorithm>
#include <stdexcept>

#include "platform/clock.h"
#include "platform/pictures.h"
#include "platform/random.h"
#include "platform/timers.h"

namespace vh {

namespace {

// Turns a null link into std::invalid_argument naming it, so every reference member of TWorld is
// bound to a real object.
template <class T>
T& Need(T* link, const char* name) {
  if (link == nullptr) throw std::invalid_argument(std::string("TWorld: no ") + name + " given");
  return *link;
}

}  // namespace

int TWorldEventLog::Count(const std::string& line) const {
  return static_cast<int>(std::count(Lines.begin(), Lines.end(), line));
}

// The members are bound in declaration order, so when several links are missing the error names
// the first of them.
TWorld::TWorld(const TWorldLinks& links)
    : Engine(Need(links.Engine, "sprite engine")),
      Pictures(Need(links.Pictures, "picture list")),
      Random(Need(links.Random, "random generator")),
      Clock_(Need(links.Time, "clock")),
      Input(Need(links.Input, "input device")),
      Timer_Level(Need(links.Timer_Level, "Timer_Level")),
      Timer_Weapon(Need(links.Timer_Weapon, "Timer_Weapon")),
      Timer_Monster(Need(links.Timer_Monster, "Timer_Monster")),
      Events(Need(links.Events, "event sink")) {}

TMonsterBook::Ticket TMonsterBook::Join(TMonsterKind kind) {
  const auto k = static_cast<size_t>(kind);
  // The .at calls throw std::out_of_range for a kind outside the arrays.
  ++alive_.at(k);
  return era_[k];
}

void TMonsterBook::Leave(TMonsterKind kind, Ticket ticket) {
  const auto k = static_cast<size_t>(kind);
  // Example: a dragon joins with ticket 0 and ForgetAll raises the era to 1. A new dragon joins
  // with ticket 1, giving a count of 1. The old dragon's Leave with ticket 0 changes nothing, and
  // the count stays 1.
  if (ticket == era_.at(k) && alive_[k] > 0) --alive_[k];
}

void TMonsterBook::Forget(TMonsterKind kind) {
  const auto k = static_cast<size_t>(kind);
  ++era_.at(k);
  alive_[k] = 0;
}

void TMonsterBook::ForgetAll() {
  for (const TMonsterTraits& t : kMonsterRows) Forget(t.kind);
}

void TMonsterBook::ForgetCommon() {
  for (const TMonsterTraits& t : kMonsterRows) {
    if (t.population == TMonsterPopulation::Common) Forget(t.kind);
  }
}

int TMonsterBook::Alive(TMonsterKind kind) const { return alive_.at(static_cast<size_t>(kind)); }

int TMonsterBook::CommonCount() const {
  int n = 0;
  for (const TMonsterTraits& t : kMonsterRows) {
    if (t.population == TMonsterPopulation::Common) n += alive_[static_cast<size_t>(t.kind)];
  }
  return n;
}

TWorldPoint TWorld::ScreenOf(double worldX, double worldY) const {
  // Rounded as a difference, so a sprite placed from its world point lands on whole pixels
  // the same way wherever the hero stands.
  return {400.0 - RoundHalfEven(HeroWorldX - worldX), 300.0 - RoundHalfEven(HeroWorldY - worldY)};
}

TPicture* TWorld::FindPicture(const std::string& name) const { return Pictures.FindPicture(name); }

void TWorld::AdvanceLevel() {
  ++level_;
  portalShown_ = false;
}

void TWorld::JumpToLevel(int32_t level) {
  level_ = level;
  portalShown_ = false;
  bossLevel_ = false;
}

void TWorld::ShowPortal() {
  // During a boss fight the request is dropped, not deferred.
  if (!bossLevel_) portalShown_ = true;
}

void TWorld::StartBossFight(double health) {
  bossLevel_ = true;
  portalShown_ = false;
  BossHealth = health;
}

void TWorld::Reseed() { Random.Reseed(Clock_); }

int TWorld::RandomInt(int n) { return Random.Next(n); }

void TWorld::HurtHero(double damage) {
  if (!HeroProtected) Health -= damage;
}

void TWorld::ArmSpecialWeapon(uint8_t kind) {
  WeaponKind = kind;
  WeaponShots = 0;
  // Arming while already armed restarts the ten ticks, because the count is cleared and the timer
  // is enabled again at the present time.
  SetTimer(Timer_Weapon, true);
}

void TWorld::DisarmSpecialWeapon() {
  SetTimer(Timer_Weapon, false);
  WeaponShots = 0;
  WeaponKind = 0;  // the gun
}

void TWorld::ResetHeroForLife() {
  HeroDirection = 8;
  HeroSpeed = 0;
  AimBearing = 180;
  Armor = 0;
  // Armor is always cleared, but Health is restored only when it is at or below zero; a living
  // hero keeps what he has.
  if (Health <= 0) Health = 100;
}

void TWorld::SetTimer(TTimer& timer, bool on) { timer.SetEnabled(on, Clock_.NowMs()); }

}  // namespace vh
