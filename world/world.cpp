#include "world/world.h"

#include <algorithm>
#include <stdexcept>

#include "platform/clock.h"
#include "platform/pictures.h"
#include "platform/random.h"
#include "platform/timers.h"

namespace vh {

namespace {

template <class T>
T& Need(T* link, const char* name) {
  if (link == nullptr) throw std::invalid_argument(std::string("TWorld: no ") + name + " given");
  return *link;
}

}  // namespace

int TWorldEventLog::Count(const std::string& line) const {
  return static_cast<int>(std::count(Lines.begin(), Lines.end(), line));
}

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

TWorldPoint TWorld::ScreenOf(double worldX, double worldY) const {
  // Rounded as a difference, so a sprite placed from its world point lands on whole pixels
  // the same way wherever the hero stands.
  return {400.0 - RoundHalfEven(HeroWorldX - worldX), 300.0 - RoundHalfEven(HeroWorldY - worldY)};
}

TPicture* TWorld::FindPicture(const std::string& name) const { return Pictures.FindPicture(name); }

void TWorld::Reseed() { Random.Reseed(Clock_); }

int TWorld::RandomInt(int n) { return Random.Next(n); }

void TWorld::SetTimer(TTimer& timer, bool on) { timer.SetEnabled(on, Clock_.NowMs()); }

}  // namespace vh
