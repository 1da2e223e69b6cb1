#pragma once

#include <stdexcept>
#include <string>

namespace vh {

// Anything the platform layer cannot do (no display, unreadable archive, missing picture...).
// The message names what failed and why, ready to show to the user.
class PlatformError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vh
