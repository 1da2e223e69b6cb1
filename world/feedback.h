// What a fight shows beyond its rules: a flash at the gun for each shot, a spark where a bullet
// strikes a monster and a burst where a monster dies. These are drawings only: no sprite, so
// nothing collides with them, moves or counts them, and the dump never sees them; they draw no
// random numbers. The sprite engine draws them under the sight and the head-up display.
#pragma once

#include <cstdint>
#include <vector>

namespace vh {

class Display;
class TWorld;

class TFeedback {
 public:
  enum class Kind : uint8_t { Muzzle, Hit, Death };
  struct Flash {
    Kind kind;
    double x, y;    // world point of its centre (screen point at the hero for a muzzle flash)
    int size;       // drawn size in pixels
    uint8_t angle;  // the muzzle flash's heading, 256ths of a turn
    int age = 0;    // frames shown so far
  };
  // More at once would be lost in the crowd anyway; the oldest give way.
  static constexpr std::size_t kMaxFlashes = 96;

  // A shot leaves the gun towards `aimAngle` (256ths of a turn, 0 up).
  void Shot(int aimAngle, uint8_t weaponKind);
  // A bullet struck a monster at the screen point (x, y).
  void Hit(const TWorld& world, double x, double y);
  // A monster of `size` pixels died with its centre at the screen point (x, y).
  void Death(const TWorld& world, double x, double y, int size);

  // One more frame gone by: flashes past their time are dropped.
  void Age(int frames);
  void Clear() { flashes_.clear(); }
  const std::vector<Flash>& Flashes() const { return flashes_; }

  // Draws every flash with the pictures of the game archive; a picture that is not loaded
  // (pictures made in memory by a test) leaves its flashes out.
  void Draw(const TWorld& world, Display& display) const;

  // Frames each kind stays on the screen.
  static int Lifetime(Kind kind);

 private:
  void Add(const Flash& flash);
  std::vector<Flash> flashes_;
};

}  // namespace vh
