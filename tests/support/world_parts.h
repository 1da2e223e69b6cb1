// The pieces a TWorld runs on outside the main window: a headless surface, a picture list, the
// sprite engine, a random generator, a manual clock, keys, the three play timers and a log of
// every request the world sends. Test fixtures and benchmarks build their worlds on it and fill
// the pictures and the world's numbers as they need.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/pictures.h"
#include "platform/random.h"
#include "platform/timers.h"
#include "world/sprite.h"
#include "world/world.h"

namespace vh::test {

class TWorldParts {
 public:
  TWorldParts()
      : display_(Display::Create({.headless = true, .vsync = false})),
        pictures_(*display_),
        engine_(display_.get()),
        world_(TWorldLinks{&engine_, &pictures_, &random_, &clock_, &input_, &timerLevel_, &timerWeapon_,
                           &timerMonster_, &events_}) {}

  TWorld& World() { return world_; }
  TSpriteEngine& Engine() { return engine_; }
  TWorldEventLog& Events() { return events_; }
  TDXInput& Input() { return input_; }
  TRandom& Random() { return random_; }
  ManualClock& Clock() { return clock_; }
  Display& Surface() { return *display_; }

  // Sprites of a class (by ClassName) not yet killed, in creation order.
  template <class T = TSprite>
  std::vector<T*> Alive(const std::string& className) {
    std::vector<T*> out;
    for (int i = 0; i < engine_.ChildCount(); ++i) {
      TSprite* s = engine_.Child(i);
      if (!s->Dead && className == s->ClassName()) out.push_back(static_cast<T*>(s));
    }
    return out;
  }

 protected:
  // In this order: the world is made from the links to all the others.
  std::unique_ptr<Display> display_;
  TPictureList pictures_;
  TSpriteEngine engine_;
  TRandom random_;
  ManualClock clock_;
  TDXInput input_;
  TTimer timerLevel_{2000};
  TTimer timerWeapon_{1000};
  TTimer timerMonster_{300};
  TWorldEventLog events_;
  TWorld world_;
};

}  // namespace vh::test
