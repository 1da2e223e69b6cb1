// The input device: named input states, each on while one of its bound keys is held. Play reads
// InputButton10..InputButton23 (walking with WASD and the arrows). Key state is fed from the key
// events the loop sees; Update takes a snapshot once per tick, as the game expects.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

namespace vh {

enum InputState : int {
  InputButton10 = 0,  // W
  InputButton11,      // S
  InputButton12,      // A
  InputButton13,      // D
  InputButton20,      // Up arrow
  InputButton21,      // Down arrow
  InputButton22,      // Right arrow
  InputButton23,      // Left arrow
  InputStateCount
};

class TDXInput {
 public:
  // Bound keys of each state (virtual-key codes).
  static int BoundKey(InputState state);

  void KeyDown(int vk);
  void KeyUp(int vk);
  bool Held(int vk) const { return vk >= 0 && vk < 256 && held_[static_cast<size_t>(vk)]; }
  void ReleaseAll();  // focus lost: nothing stays held
  void Update();      // refresh the states from the keys held now
  bool States(InputState state) const { return states_[state]; }

 private:
  std::bitset<256> held_;
  std::array<bool, InputStateCount> states_{};
};

}  // namespace vh
