// The state of play as a screen state: the window keeps one TWorld for its whole life, made by
// the game's wiring on the window's pieces, and play's screen, keys and timers find it here.
#pragma once

#include <memory>

#include "shell/screens.h"
#include "world/world.h"

namespace vh {

struct TPlayState final : TScreenState {
  // `links` without its event sink: the state keeps `events` and hands it to the world.
  TPlayState(TWorldLinks links, std::unique_ptr<TWorldEvents> events)
      : Events(std::move(events)), World(WithEvents(links, Events.get())) {}
  std::unique_ptr<TWorldEvents> Events;
  TWorld World;

 private:
  static TWorldLinks WithEvents(TWorldLinks links, TWorldEvents* events) {
    links.Events = events;
    return links;
  }
};

// The world of a screen context or of the window itself (anything with State<T>()).
template <class Owner>
TWorld& WorldOf(Owner& owner) {
  return owner.template State<TPlayState>().World;
}

}  // namespace vh
