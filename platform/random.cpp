/*
 * A 32-bit linear congruential generator, seeded directly or from the clock mixed with a reseed
 * counter.
 */
#include "platform/random.h"

#include "platform/clock.h"

namespace vh {
namespace {

// splitmix64's finaliser: nearby inputs (consecutive milliseconds, consecutive counters) give
// unrelated outputs.
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

void TRandom::Reseed(const Clock& clock) {
  ++reseeds_;
  state_ = static_cast<uint32_t>(Mix(Mix(clock.NowMs()) ^ reseeds_));
}

int TRandom::Next(int n) {
  state_ = state_ * 0x08088405u + 1u;
  // The state advances before this check, so a call with n <= 0 still uses up a draw.
  if (n <= 0) return 0;
  // State times n, shifted down 32 bits, falls in 0..n-1: a state of 0x80000000 with n of 6 gives
  // 3.
  return static_cast<int>((static_cast<uint64_t>(state_) * static_cast<uint32_t>(n)) >> 32);
}

double TRandom::NextDouble() {
  state_ = state_ * 0x08088405u + 1u;
  return state_ / 4294967296.0;
}

}  // namespace vh
