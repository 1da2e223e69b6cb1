// The system's one-line description of an errno value, for error messages.
#pragma once

#include <string>
#include <system_error>

namespace vh {

inline std::string SystemErrorText(int err) { return std::generic_category().message(err); }

}  // namespace vh
