// The picture list: named pictures loaded from a picture archive (docs/archive-format.md),
// each cut into equal patterns, drawn onto the display.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display.h"
#include "platform/geometry.h"

namespace vh {

class TPictureList;

class TPicture {
 public:
  ~TPicture();
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  const std::string& Name() const { return name_; }
  int PatternWidth() const { return patternWidth_; }
  int PatternHeight() const { return patternHeight_; }
  int PatternCount() const { return patternCount_; }
  int Width() const { return width_; }  // whole image
  int Height() const { return height_; }
  bool Transparent = true;

  // A pattern outside 0 .. PatternCount-1 draws nothing. Angles are 256ths of a turn growing
  // clockwise on screen; the pivot is a fraction of the drawn size. Opacity 0..255; nothing is
  // drawn at 0 or below.
  void DrawPattern(Display& dest, int x, int y, int pattern) const;
  void StretchPattern(Display& dest, const TRect& rect, int pattern) const;
  void DrawPatternAlpha(Display& dest, const TRect& rect, int pattern, int opacity) const;
  void DrawPatternRotated(Display& dest, int centreX, int centreY, int width, int height, int pattern,
                          double pivotX, double pivotY, int angle) const;
  void DrawPatternRotatedAlpha(Display& dest, int centreX, int centreY, int width, int height, int pattern,
                               double pivotX, double pivotY, int angle, int opacity) const;

  // Pixel transparency for the pixel-exact hit test. Coordinates inside the pattern; outside
  // the pattern a pixel is transparent. HasPixels is false for a picture whose pixels could
  // not be decoded.
  bool HasPixels() const;
  bool PixelOpaque(int pattern, int x, int y) const;
  // The pixels are decoded and held now (nothing is decoded to answer).
  bool Decoded() const;

 private:
  friend class TPictureList;
  TPicture() = default;
  // The pixels: a picture from an archive is decoded when first drawn or hit-tested.
  struct Pixels;
  const Pixels* Ready() const;  // nullptr when there are none
  const Pixels* Decode() const;
  std::string name_;
  int patternWidth_ = 0, patternHeight_ = 0, patternCount_ = 0;
  int width_ = 0, height_ = 0;
  int columns_ = 1;
  mutable std::unique_ptr<Pixels> pixels_;
};

// One decoded picture for building archives and fixtures: RGBA pixels, 4 bytes per pixel.
struct PictureImage {
  std::string name;
  int patternWidth = 0;
  int patternHeight = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

class TPictureList {
 public:
  // Pictures are made into textures of this display; the display must outlive the list.
  explicit TPictureList(Display& display);
  ~TPictureList();

  // Replaces the pictures with those of the archive. Throws PlatformError naming the file on a
  // missing, unreadable or malformed archive (manifest, members, PNG headers, sizes beyond
  // 4096 x 4096 a picture or 32 M pixels an archive), or one that lacks any of the `required`
  // pictures (all of them named in one message); the previous pictures are kept then. Only each
  // PNG's header is read here; pixels are decoded on first use, and a picture whose pixels turn
  // out unreadable then is reported once on stderr and draws nothing.
  void LoadFromFile(const std::string& path, std::span<const char* const> required = {});
  // Adds one picture from pixels (tests and tools).
  TPicture& Add(const PictureImage& image);
  // Adds a picture of width x height (one pattern) whose pixels `make` returns when the picture
  // is first drawn or hit-tested, so a picture made from others costs nothing in a run that
  // never draws it. When `make` throws PlatformError or returns pixels of another size, the
  // picture draws nothing and that is reported once on stderr.
  TPicture& AddMade(const std::string& name, int width, int height, std::function<PictureImage()> make);
  // The pixels of a picture of the loaded archive, read afresh from its archive (for pictures
  // made from others). Throws PlatformError for a picture that came from no archive or whose
  // member can no longer be read.
  PictureImage ReadImage(const TPicture& picture) const;
  void Clear();
  // Frees the named picture (nothing happens when there is none). Whoever still points to it
  // must not draw it again.
  void Remove(const std::string& name);
  // Lets go of the decoded pixels (texture and opacity mask) of the named picture of the
  // archive, for a screen that no longer shows it; they are decoded again should it be drawn or
  // hit-tested later. Nothing happens for an unknown name, a picture that is not decoded, or
  // one that did not come from an archive (there would be nothing to decode it from).
  void ReleasePixels(const std::string& name);

  // Ignores letter case. Throws PlatformError naming the picture and the archive when absent.
  TPicture* FindPicture(const std::string& name) const;
  TPicture* TryFindPicture(const std::string& name) const;  // nullptr when absent
  int Count() const { return static_cast<int>(pictures_.size()); }
  TPicture& Item(int i) const { return *pictures_.at(i); }
  const std::string& FileName() const { return fileName_; }

 private:
  // A picture of checked pixels, with its texture when the display can make one.
  std::unique_ptr<TPicture> Build(const PictureImage& image, const std::string& where);

  Display& display_;
  std::string fileName_;
  std::vector<std::unique_ptr<TPicture>> pictures_;
  std::unordered_map<std::string, TPicture*> index_;  // by case-folded name
};

// Writes a picture archive (PNG-encoded) — used by tests to build fixtures. Throws
// PlatformError on failure.
void WritePictureArchive(const std::string& path, const std::vector<PictureImage>& images);

}  // namespace vh
