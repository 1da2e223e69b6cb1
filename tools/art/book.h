// The list of pictures the art generator draws. Each picture family registers itself with a
// painter; the generator then renders every pattern into one RGBA image per picture and packs
// the images into a picture archive (docs/archive-format.md).
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace art {

// Paints one pattern. The context is clipped to the pattern's cell and translated so that
// (0, 0) is the cell's top-left corner; the cell starts fully transparent.
using Painter = std::function<void(cairo_t* cr, int pattern)>;

struct PictureSpec {
  std::string name;  // exactly as the game asks for it, e.g. "Start Game_n"
  int patternWidth;  // size of one pattern in pixels
  int patternHeight;
  int patternCount;  // patterns are laid out left to right, then top to bottom
  Painter paint;
};

class Book {
 public:
  // Registers a picture. Names must be unique ignoring letter case.
  void Add(std::string name, int patternWidth, int patternHeight, int patternCount, Painter paint);
  const std::vector<PictureSpec>& Pictures() const { return pictures_; }
  const PictureSpec* Find(const std::string& name) const;  // ignores letter case

 private:
  std::vector<PictureSpec> pictures_;
};

// The two archives' contents.
void AddMenuPictures(Book& book);  // "Data/GraphicsMenu.dxg"
void AddGamePictures(Book& book);  // "Data/GraphicsMain.dxg"

}  // namespace art
