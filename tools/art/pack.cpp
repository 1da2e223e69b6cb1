/*
 * Turns each picture of a Book into one ARGB32 image holding a grid of patterns, then into PNG
 * bytes, and finally into a zip archive whose bytes depend only on the book. WriteArchive drives
 * the flow. It calls CheckOutputFile, then handles each picture in turn: RenderPicture lays out
 * the grid with PatternsPerRow and rejects a fully transparent result through HasInk, EncodePng
 * produces the bytes, MemberName picks a unique member name, and a manifest line is added.
 * WriteRepeatableZip then writes the archive with the manifest first. Every failure surfaces as an
 * ArtError, and RenderPicture and WriteArchive destroy any surface they hold before an exception
 * leaves them.
 */
#include "tools/art/pack.h"
#include "platform/whole_file.h"
#include "tools/zip/repeatable_zip.h"

#include <png.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string_view>

namespace art {

namespace {

// Widest image row, in pixels, that PatternsPerRow will accept before it wraps patterns onto more
// rows.
constexpr int kMaxRowWidth = 2048;

// True as soon as one pixel has a non-zero alpha. RenderPicture uses this to refuse a painter that
// drew nothing.
bool HasInk(cairo_surface_t* image) {
  // Flushes pending drawing so the raw bytes read below are current.
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < h; ++y) {
    // Whole native-endian ARGB words, alpha in the top byte, as EncodePng reads them.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x)
      if ((row[x] >> 24) != 0) return true;
  }
  return false;
}

// The folder can take a new file: one is made there and removed again (permissions alone do not
// tell, on a read-only file system or for root).
void ProbeFolder(const std::string& dir, const std::string& what) {
  // mkstemp replaces the trailing XXXXXX in place. An empty folder (a bare file name) means the
  // current folder.
  std::string probe = (std::filesystem::path(dir.empty() ? "." : dir) / ".vexhollow-art-XXXXXX").string();
  const int fd = mkstemp(probe.data());
  if (fd < 0)
    throw ArtError(what + ": cannot write into \"" + (dir.empty() ? "." : dir) +
                   "\": " + std::strerror(errno));
  // The probe file is needed only to prove a file can be created, so it is closed and deleted at
  // once.
  close(fd);
  unlink(probe.c_str());
}

}  // namespace

// Cairo encodes into memory first, so an encoding error throws before anything touches the disk.
void WritePngFile(cairo_surface_t* image, const std::string& path) {
  std::vector<unsigned char> bytes;
  const cairo_status_t encoded = cairo_surface_write_to_png_stream(
      image,
      [](void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<unsigned char>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  if (encoded != CAIRO_STATUS_SUCCESS)
    throw ArtError("cannot write " + path + ": " + cairo_status_to_string(encoded));

  // A picture is for everyone to read, as any new file.
  const mode_t mask = umask(0);
  umask(mask);
  vh::TWriteFailure failure;
  if (!vh::WriteWholeFileAtomically(
          path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), 0666 & ~mask,
          &failure)) {
    throw ArtError("cannot write " + path + ": " + std::strerror(failure.error));
  }
}

// Collects every reason to refuse up front, each as an ArtError whose message starts with the
// path.
void CheckOutputFile(const std::string& path) {
  const std::string what = "cannot write " + path;
  struct stat st {};
  // A missing file (ENOENT) is fine because it will be created. Any other stat failure, such as a
  // permission error on the path, is refused.
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) throw ArtError(what + ": it is a folder");
    if (!S_ISREG(st.st_mode)) throw ArtError(what + ": it is not a regular file");
  } else if (errno != ENOENT) {
    throw ArtError(what + ": " + std::strerror(errno));
  }
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  struct stat folder {};
  // A bare name like "out.zip" has an empty parent, which skips this check and is probed as ".".
  if (!parent.empty() && (stat(parent.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))) {
    throw ArtError(what + ": there is no folder \"" + parent.string() + "\"");
  }
  ProbeFolder(parent.string(), what);
}

void CheckOutputFolder(const std::string& dir) {
  const std::string what = "cannot write into " + dir;
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0) throw ArtError(what + ": " + std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) throw ArtError(what + ": it is not a folder");
  ProbeFolder(dir, what);
}

// Tries the largest row length first. With 12 patterns 300 px wide, 12, 11, 10, 9, 8 and 7 either
// fail to divide 12 or are too wide, so 6 is chosen (1800 px), giving 2 rows. A single pattern, or
// one wider than 2048, ends at 1.
int PatternsPerRow(const PictureSpec& picture) {
  // The image must be an exact grid of patterns, so the row length divides the count.
  for (int perRow = picture.patternCount; perRow > 1; --perRow) {
    if (picture.patternCount % perRow == 0 && perRow * picture.patternWidth <= kMaxRowWidth) return perRow;
  }
  return 1;
}

cairo_surface_t* RenderPicture(const PictureSpec& picture) {
  const std::string what = "picture \"" + picture.name + "\"";
  // Checked before allocation: a zero or negative size, or a missing painter, would otherwise make
  // an empty or invalid surface.
  if (picture.patternWidth <= 0 || picture.patternHeight <= 0 || picture.patternCount <= 0 ||
      !picture.paint) {
    throw ArtError(what + ": bad pattern size or count");
  }
  const int perRow = PatternsPerRow(picture);
  const int rows = picture.patternCount / perRow;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, perRow * picture.patternWidth,
                                                      rows * picture.patternHeight);
  // Cairo returns an error surface instead of null when creation fails, so the status is the only
  // signal.
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    throw ArtError(what + ": image too large");
  }
  cairo_t* cr = cairo_create(image);
  try {
    for (int i = 0; i < picture.patternCount; ++i) {
      // Each pattern gets its own save/restore, translation and clip, so the painter draws in
      // local 0..width, 0..height coordinates and cannot spill into its neighbours.
      cairo_save(cr);
      const int column = i % perRow, row = i / perRow;  // patterns fill rows left to right
      cairo_translate(cr, column * picture.patternWidth, row * picture.patternHeight);
      cairo_rectangle(cr, 0, 0, picture.patternWidth, picture.patternHeight);
      cairo_clip(cr);
      // Clears the path so the painter starts with no current point.
      cairo_new_path(cr);
      try {
        picture.paint(cr, i);
      } catch (const std::exception& e) {
        // Prefixes the message with the picture and pattern index so the failing painter can be
        // found.
        throw ArtError(what + ", pattern " + std::to_string(i) + ": " + e.what());
      }
      cairo_restore(cr);
      // Cairo errors are sticky, so checking after every pattern attributes the first failure to
      // the pattern that caused it.
      if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        throw ArtError(what + ", pattern " + std::to_string(i) +
                       ": cairo: " + cairo_status_to_string(cairo_status(cr)));
      }
    }
  } catch (...) {
    cairo_destroy(cr);
    cairo_surface_destroy(image);
    throw;
  }
  cairo_destroy(cr);
  if (!HasInk(image)) {
    cairo_surface_destroy(image);
    throw ArtError(what + ": painted nothing (every pixel is transparent)");
  }
  return image;
}

// The surface must be ARGB32 with readable data; anything else is refused.
std::vector<unsigned char> EncodePng(cairo_surface_t* image) {
  // Written with libpng rather than cairo's writer, which drops the alpha channel of opaque
  // images: every picture is 8-bit RGBA, and no time stamp or text chunk is written.
  cairo_surface_flush(image);
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  if (cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32 || !data) {
    throw ArtError("PNG encoding needs an ARGB32 image");
  }
  // Cairo keeps premultiplied native-endian ARGB; PNG wants straight RGBA bytes.
  std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t px = row[x];
      const unsigned a = px >> 24;
      unsigned char* out = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      for (int c = 0; c < 3; ++c) {
        // c = 0, 1, 2 picks bits 16, 8 and 0, which are red, green and blue of the native ARGB
        // word.
        const unsigned v = (px >> (16 - 8 * c)) & 0xff;
        out[c] = a == 0 ? 0 : static_cast<unsigned char>((v * 255 + a / 2) / a);
      }
      out[3] = static_cast<unsigned char>(a);
    }
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(w);
  png.height = static_cast<png_uint_32>(h);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // The first call, with a null buffer, only reports the needed size. The second call fills a
  // buffer of that size.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
    throw ArtError(std::string("PNG encoding failed: ") + png.message);
  }
  std::vector<unsigned char> bytes(size);
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) {
    throw ArtError(std::string("PNG encoding failed: ") + png.message);
  }
  // The second call may report a size smaller than the first call's estimate, so the buffer is
  // trimmed.
  bytes.resize(size);
  return bytes;
}

// Letters and digits are lower-cased and everything else becomes '_'. For example, "Main Menu!"
// becomes "main_menu_.png".
std::string MemberName(const std::string& pictureName) {
  std::string out;
  for (unsigned char c : pictureName) out += std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '_';
  return out + ".png";
}

void WriteArchive(const Book& book, const std::string& path) {
  // Runs before the old file is removed, so a refused path is left untouched.
  CheckOutputFile(path);
  // Render everything first: a painter that fails leaves no archive behind at all, so a
  // build never mistakes a stale or half-written file for a good one. (Only a regular file is
  // ever removed: CheckOutputFile has refused anything else.)
  std::remove(path.c_str());
  // The manifest has a header line, then one tab-separated line per picture: its name, member
  // name, pattern width and pattern height.
  std::string manifest = "vexhollow-pictures 1\n";
  ziptool::ZipMembers members;
  std::set<std::string> used;
  for (const PictureSpec& picture : book.Pictures()) {
    cairo_surface_t* image = RenderPicture(picture);
    std::vector<unsigned char> png;
    try {
      png = EncodePng(image);
    } catch (...) {
      cairo_surface_destroy(image);
      throw;
    }
    cairo_surface_destroy(image);
    std::string member = MemberName(picture.name);
    // On a clash, suffixes are tried starting at _2. If "A b" already took "a_b.png", then "A-b"
    // becomes "a_b_2.png", and a third clash would try _3.
    for (int n = 2; used.count(member); ++n) member = MemberName(picture.name + "_" + std::to_string(n));
    used.insert(member);
    manifest += picture.name + "\t" + member + "\t" + std::to_string(picture.patternWidth) + "\t" +
                std::to_string(picture.patternHeight) + "\n";
    members.emplace_back(member, std::move(png));
  }
  // The manifest is known only after every picture has been rendered, so it is inserted at the
  // front afterwards.
  members.insert(members.begin(),
                 {"manifest.txt", std::vector<unsigned char>(manifest.begin(), manifest.end())});

  try {
    ziptool::WriteRepeatableZip(path, members);
  } catch (const std::runtime_error& e) {
    // Zip writer errors are rewrapped so callers only need to catch ArtError.
    throw ArtError(e.what());
  }
}

}  // namespace art
