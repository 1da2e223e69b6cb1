// A picture archive's manifest.txt (docs/archive-format.md): a first line naming the format,
// then one picture a line — its name, its member, its pattern's width and height, separated by
// tabs. The game's picture list and the front's splash (which maps nothing of SDL's) read it
// the same way, so both accept and refuse the same archives.
#pragma once

#include <cstddef>
#include <string>

namespace vh {

inline constexpr const char* kPictureManifestFile = "manifest.txt";
inline constexpr const char* kPictureManifestMagic = "vexhollow-pictures 1";

struct TManifestEntry {
  std::string name, member;
  int patternWidth = 0, patternHeight = 0;
};

// Picture names are looked up without regard to case.
std::string FoldedPictureName(const std::string& name);

class TPictureManifest {
 public:
  // Throws PlatformError, `where` first, when the first line does not name the format.
  TPictureManifest(std::string text, const std::string& where);

  // The next picture's line, blank lines skipped; false past the last. Throws PlatformError
  // naming the line when it is not four fields with whole positive sizes.
  bool Next(TManifestEntry& entry);
  // The line Next read last, counted from 1 (the format's line).
  int Line() const { return line_; }

 private:
  bool NextLine(std::string& line);

  std::string text_, where_;
  std::size_t at_ = 0;
  int line_ = 0;
};

// The picture called `name` (in any case); false when the manifest does not list it. Throws as
// TPictureManifest does on a wrong first line or a malformed line before it.
bool FindInPictureManifest(const std::string& text, const std::string& name, TManifestEntry& entry);

}  // namespace vh
