// Renders the pictures of a Book and packs them into a picture archive
// (docs/archive-format.md).
#pragma once

#include <cairo.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/art/book.h"

namespace art {

// A picture that cannot be rendered or packed (bad size, a painter that failed or drew
// nothing, an archive that cannot be written). The message names the picture or file.
class ArtError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Patterns per row of a picture's image: all of them on one row unless that row would be
// wider than 2048 pixels.
int PatternsPerRow(const PictureSpec& picture);

// Paints every pattern of a picture into one ARGB32 image laid out as the archive format
// describes. The caller owns the returned surface.
cairo_surface_t* RenderPicture(const PictureSpec& picture);

// PNG bytes of an image surface.
std::vector<unsigned char> EncodePng(cairo_surface_t* image);

// The archive member name of a picture: a plain lower-case file name derived from the
// picture's name.
std::string MemberName(const std::string& pictureName);

// Renders every picture of the book and writes the archive to `path` (replacing it). The
// bytes depend only on the book: members in the book's order after "manifest.txt", each
// dated 1980-01-01 00:00, deflated at a fixed level. Nothing is left at `path` on failure, and
// the file appears only when written whole. A path that CheckOutputFile refuses is refused
// before anything is drawn (a folder is never removed).
void WriteArchive(const Book& book, const std::string& path);

// Writes an image surface to path as PNG, whole or not at all: into a fresh file beside it,
// flushed and renamed over it, so a full disk or a size limit never leaves a truncated file.
void WritePngFile(cairo_surface_t* image, const std::string& path);

// Refuses (ArtError naming the path and the reason) a file the tool must not or cannot write,
// so that the drawing is not done for nothing: an existing folder, device or anything else
// but a regular file, or a file whose folder is missing or takes no new files.
void CheckOutputFile(const std::string& path);
// The same for a folder the tool writes files into: it must exist and take new files.
void CheckOutputFolder(const std::string& dir);

}  // namespace art
