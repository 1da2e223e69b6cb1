/*
 * Keeps a list of picture specifications that Add fills and Find searches. Add checks each
 * argument in turn and throws std::invalid_argument on the first bad one, so a rejected picture is
 * never stored. It then uses Find to refuse a name already present, ignoring letter case, and only
 * after all checks appends the entry. Find walks the list in insertion order and returns the first
 * match, or nullptr.
 */
#include "tools/art/book.h"

#include <strings.h>
#include <stdexcept>

namespace art {

void Book::Add(std::string name, int patternWidth, int patternHeight, int patternCount, Painter paint) {
  const std::string what = "picture \"" + name + "\": ";
  if (name.empty()) throw std::invalid_argument("a picture needs a name");
  for (char c : name) {
    // The manifest is TAB-separated, one picture per line.
    if (c == '\t' || c == '\n' || c == '\r')
      throw std::invalid_argument(what + "name holds a TAB or line break");
  }
  if (patternWidth <= 0 || patternHeight <= 0)
    throw std::invalid_argument(what + "pattern size must be positive");
  if (patternCount <= 0) throw std::invalid_argument(what + "needs at least one pattern");
  if (!paint) throw std::invalid_argument(what + "has no painter");
  // Registering "Hero" after "hero" throws, and the message names the stored "hero".
  if (const PictureSpec* old = Find(name)) {
    throw std::invalid_argument(what + "registered twice (the other is \"" + old->name +
                                "\"; names are compared ignoring letter case)");
  }
  pictures_.push_back({std::move(name), patternWidth, patternHeight, patternCount, std::move(paint)});
}

const PictureSpec* Book::Find(const std::string& name) const {
  for (const PictureSpec& p : pictures_) {
    // Comparing lengths first skips strcasecmp for names that cannot match. strcasecmp then
    // compares byte by byte, ignoring case.
    if (p.name.size() == name.size() && strcasecmp(p.name.c_str(), name.c_str()) == 0) return &p;
  }
  return nullptr;
}

}  // namespace art
