/*
 * Key events set and clear bits in a set of 256 held keys. Update turns that set into one flag per
 * input state through BoundKey, so States shows a press only after the next Update.
 */
#include "platform/input.h"

#include "platform/keys.h"

namespace vh {

int TDXInput::BoundKey(InputState state) {
  switch (state) {
    case InputButton10: return 'W';
    case InputButton11: return 'S';
    case InputButton12: return 'A';
    case InputButton13: return 'D';
    case InputButton20: return VK_UP;
    case InputButton21: return VK_DOWN;
    case InputButton22: return VK_RIGHT;
    case InputButton23: return VK_LEFT;
    case InputStateCount: break;
  }
  return -1;
}

void TDXInput::KeyDown(int vk) {
  // Codes outside 0..255 are dropped rather than wrapped into the set.
  if (vk >= 0 && vk < static_cast<int>(held_.size())) held_.set(vk);
}

void TDXInput::KeyUp(int vk) {
  if (vk >= 0 && vk < static_cast<int>(held_.size())) held_.reset(vk);
}

void TDXInput::ReleaseAll() {
  held_.reset();
  states_.fill(false);
}

void TDXInput::Update() {
  for (int s = 0; s < InputStateCount; ++s) {
    int key = BoundKey(static_cast<InputState>(s));
    states_[s] = key >= 0 && held_.test(key);
  }
}

}  // namespace vh
