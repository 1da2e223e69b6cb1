// The game's single pseudo-random generator. Several constructors reseed it from the clock
// before drawing from it; reseeds within the same millisecond still give different seeds
// (a counter is mixed in) so that monsters created in one timer tick do not land on one spot.
// With an injected clock a whole run is reproducible.
#pragma once

#include <cstdint>

namespace vh {

class Clock;

class TRandom {
 public:
  void Seed(uint32_t seed) { state_ = seed; }
  uint32_t State() const { return state_; }
  // How many reseeds came so far: the next one mixes it in (recordings keep and restore it).
  uint32_t Reseeds() const { return reseeds_; }
  void SetReseeds(uint32_t count) { reseeds_ = count; }
  // Seed from the clock's milliseconds mixed with a running counter.
  void Reseed(const Clock& clock);
  // Uniform integer 0 .. n-1; 0 when n <= 0.
  int Next(int n);
  // Uniform real in [0, 1).
  double NextDouble();

 private:
  uint32_t state_ = 0;
  uint32_t reseeds_ = 0;
};

}  // namespace vh
