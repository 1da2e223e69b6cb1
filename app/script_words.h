// The scenario runner's reading of words and numbers, shared by its script and replay commands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace vh::script {

// The longest line a script may have; a longer one is refused, not read into memory.
inline constexpr size_t kMostLineBytes = 64 * 1024;

// One line of the script; false at its end. LF, CRLF and a lone CR each end a line. A line
// longer than kMostLineBytes stops the reading there (tooLong): a stream without line ends
// (/dev/zero) must not fill the memory.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong);

std::vector<std::string> Words(const std::string& line);
// A decimal whole number from low to high; the message names what the number is for.
int64_t ParseNumber(const std::string& text, const char* what, int64_t low, int64_t high);
// A key name or code (platform/keys.h); throws naming it when unknown.
int ParseKey(const std::string& name);

}  // namespace vh::script
