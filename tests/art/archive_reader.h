// Reads a picture archive back the way the game's loader sees it: the manifest, and each
// picture's PNG decoded to an image.
#pragma once

#include <cairo.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/zip_archive.h"

namespace art_test {

// Lets Surface own a cairo surface and destroy it when the Picture holding it goes.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// One manifest row: patternWidth and patternHeight come from the manifest, while Width and Height
// are read from the decoded image.
struct Picture {
  std::string name, file;
  int patternWidth = 0, patternHeight = 0;
  Surface image;
  int Width() const { return cairo_image_surface_get_width(image.get()); }
  int Height() const { return cairo_image_surface_get_height(image.get()); }
};

struct Archive {
  // The name Names lists first; the manifest header is its first line.
  std::string firstMember;
  std::string manifestHeader;
  std::vector<Picture> pictures;
  // Linear search that returns the first picture with that name, or nullptr.
  const Picture* Find(const std::string& name) const {
    for (const Picture& p : pictures)
      if (p.name == name) return &p;
    return nullptr;
  }
};

inline Archive ReadArchive(const std::string& path) {
  const vh::TZipArchive zip(path, "picture archive");
  // The largest uint64_t, given to Read as the size argument for every member.
  const uint64_t anySize = ~uint64_t{0};
  auto member = [&](const std::string& name) {
    const std::vector<uint8_t> bytes = zip.Read(name, anySize);
    return std::string(bytes.begin(), bytes.end());
  };
  Archive archive;
  const std::vector<std::string> names = zip.Names();
  if (names.empty()) throw std::runtime_error("no members in " + path);
  archive.firstMember = names.front();
  std::istringstream manifest(member("manifest.txt"));
  // The first line is kept as the header; each later non-blank line holds tab-separated name,
  // file, width and height.
  std::getline(manifest, archive.manifestHeader);
  std::string line;
  while (std::getline(manifest, line)) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    Picture p;
    std::string w, h;
    std::getline(fields, p.name, '\t');
    std::getline(fields, p.file, '\t');
    std::getline(fields, w, '\t');
    std::getline(fields, h, '\t');
    // std::stoi throws on a width or height that is not a number.
    p.patternWidth = std::stoi(w);
    p.patternHeight = std::stoi(h);
    // Holds the member's bytes and the read offset for the callback below.
    struct Reader {
      std::string data;
      size_t at = 0;
    } reader{member(p.file)};
    p.image.reset(cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* out, unsigned int length) {
          auto* r = static_cast<Reader*>(closure);
          // With 10 bytes left and 16 asked, the read fails, so a truncated PNG yields an error
          // surface.
          if (r->data.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
          std::copy_n(r->data.data() + r->at, length, out);
          r->at += length;
          return CAIRO_STATUS_SUCCESS;
        },
        &reader));
    // Cairo reports failure through the surface's status, so this check turns a bad PNG into an
    // exception naming the picture.
    if (cairo_surface_status(p.image.get()) != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error("bad PNG for " + p.name);
    }
    archive.pictures.push_back(std::move(p));
  }
  return archive;
}

}  // namespace art_test
