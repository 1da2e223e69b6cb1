/*
 * Reads a picture manifest held as one string. The constructor consumes the first line and checks
 * it against the format's name; each Next then takes lines through NextLine, which alone advances
 * at_ and line_, skips blank ones, splits the rest on tabs and checks the four fields. Errors
 * throw PlatformError starting with where_, the file name and, for entries, the line number.
 * FindInPictureManifest scans entries, comparing case-folded names.
 */
#include "platform/picture_manifest.h"

#include <cctype>
#include <utility>
#include <vector>

#include "platform/errors.h"

namespace vh {
namespace {

bool ParsePositive(const std::string& s, int& out) {
  // At most six digits keeps v at or below 999999, far from int overflow; "0", signs and spaces
  // are refused.
  if (s.empty() || s.size() > 6) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v <= 0) return false;
  out = v;
  return true;
}

// Example: "a\tb\t\t7" gives "a", "b", "", "7"; a line with no tab still gives one field.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return fields;
}

}  // namespace

std::string FoldedPictureName(const std::string& name) {
  std::string out(name);
  // The unsigned char cast keeps bytes above 127 from reaching tolower as negative values.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

TPictureManifest::TPictureManifest(std::string text, const std::string& where)
    : text_(std::move(text)), where_(where) {
  std::string first;
  NextLine(first);
  if (first != kPictureManifestMagic) {
    throw PlatformError(where_ + kPictureManifestFile + " does not start with \"" + kPictureManifestMagic +
                        "\"");
  }
}

// Lines end at '\n' (a '\r' before it is dropped); a last line without one still counts.
bool TPictureManifest::NextLine(std::string& line) {
  if (at_ >= text_.size()) return false;
  std::size_t end = text_.find('\n', at_);
  if (end == std::string::npos) end = text_.size();
  line.assign(text_, at_, end - at_);
  // Without a final newline at_ lands one past the end, and the next call returns false.
  at_ = end + 1;
  ++line_;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool TPictureManifest::Next(TManifestEntry& entry) {
  std::string line;
  do {
    if (!NextLine(line)) return false;
  } while (line.empty());
  const std::vector<std::string> f = SplitTabs(line);
  // "Wall\twall.png\t64\t32" passes as 64 by 32; three fields or a size of "0" throws.
  if (f.size() != 4 || f[0].empty() || f[1].empty() || !ParsePositive(f[2], entry.patternWidth) ||
      !ParsePositive(f[3], entry.patternHeight)) {
    throw PlatformError(where_ + kPictureManifestFile + " line " + std::to_string(line_) +
                        ": expected name, file, pattern width and pattern height separated by tabs");
  }
  entry.name = f[0];
  entry.member = f[1];
  return true;
}

bool FindInPictureManifest(const std::string& text, const std::string& name, TManifestEntry& entry) {
  TPictureManifest manifest(text, "");
  const std::string wanted = FoldedPictureName(name);
  while (manifest.Next(entry)) {
    // The first match wins; lines before it are still checked, so a malformed earlier line throws.
    if (FoldedPictureName(entry.name) == wanted) return true;
  }
  return false;
}

}  // namespace vh
