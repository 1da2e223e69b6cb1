// The picture list: a ZIP archive (docs/archive-format.md) read through zip_archive.h. Loading reads
// only the manifest and each PNG's header; a picture's pixels are decoded with libpng on its
// first use, once, into a texture (and a one-bit opacity mask), so drawing never converts pixels.
#include "platform/pictures.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <unordered_map>

#include "platform/errors.h"
#include "platform/large_buffers.h"
#include "platform/picture_manifest.h"
#include "platform/png_codec.h"
#include "platform/sdl_display.h"
#include "platform/zip_archive.h"

namespace vh {

namespace {

// A member larger than this is not a picture of ours; refusing it keeps a damaged or hostile
// archive from exhausting memory.
constexpr uint64_t kMaxMember = 64u << 20;
// Pictures are decoded into memory whole (4 bytes a pixel, and a texture as large): a side of
// 4096 is twice the widest picture of ours, and an archive's pictures together may hold at most
// 32 M pixels, so a damaged or hostile archive cannot claim gigabytes with a few small PNGs.
constexpr int kMaxSide = 4096;
constexpr uint64_t kMaxArchivePixels = uint64_t{32} << 20;

// A member of the archive as a stdio stream, so libpng takes the compressed picture a buffer
// at a time instead of the whole of it at once. A fault of the archive is kept for the message
// (libpng sees a failed read).
class TMemberFile {
 public:
  explicit TMemberFile(TZipArchive::Member& member) : member_(member) {
    cookie_io_functions_t io{};
    io.read = [](void* cookie, char* into, size_t n) -> ssize_t {
      auto* self = static_cast<TMemberFile*>(cookie);
      try {
        return static_cast<ssize_t>(self->member_.Read(into, n));
      } catch (const std::exception& e) {
        self->fault_ = e.what();
        return -1;
      }
    };
    file_ = fopencookie(this, "rb", io);
  }
  ~TMemberFile() {
    if (file_) std::fclose(file_);
  }
  TMemberFile(const TMemberFile&) = delete;
  TMemberFile& operator=(const TMemberFile&) = delete;
  std::FILE* File() const { return file_; }
  const std::string& Fault() const { return fault_; }

 private:
  TZipArchive::Member& member_;
  std::FILE* file_ = nullptr;
  std::string fault_;
};

// Width and height from a PNG's signature and IHDR chunk; false when they are not there.
bool PngSize(const uint8_t* h, size_t n, int& width, int& height) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (n < 24 || std::memcmp(h, kSignature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) {
    return false;
  }
  auto be32 = [](const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
  };
  // A PNG's sides are below 2^31; anything larger is no PNG.
  const uint32_t w = be32(h + 16), hh = be32(h + 20);
  if (w > 0x7FFFFFFFu || hh > 0x7FFFFFFFu) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(hh);
  return true;
}

std::vector<uint8_t> EncodePng(const PictureImage& image) {
  std::string why;
  std::vector<uint8_t> png =
      EncodePngPixels(image.rgba.data(), image.width, image.height, image.width * 4, TPngPixels::Rgba, &why);
  if (png.empty()) throw PlatformError("cannot encode picture \"" + image.name + "\": " + why);
  return png;
}

// The picture's size and pattern size fit together.
void CheckSize(const PictureImage& image, const std::string& where) {
  auto fail = [&](const std::string& why) {
    throw PlatformError(where + "picture \"" + image.name + "\" " + why);
  };
  if (image.name.empty()) throw PlatformError(where + "a picture has no name");
  if (image.width <= 0 || image.height <= 0) {
    fail("has an unusable size " + std::to_string(image.width) + " x " + std::to_string(image.height));
  }
  if (image.width > kMaxSide || image.height > kMaxSide) {
    fail("is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
         " pixels, larger than the " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide) +
         " a picture may be");
  }
  int pw = image.patternWidth > 0 ? image.patternWidth : image.width;
  int ph = image.patternHeight > 0 ? image.patternHeight : image.height;
  if (image.width % pw != 0 || image.height % ph != 0) {
    fail("is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
         ", not a whole number of " + std::to_string(pw) + " x " + std::to_string(ph) + " patterns");
  }
}

void CheckImage(const PictureImage& image, const std::string& where) {
  CheckSize(image, where);
  if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    throw PlatformError(where + "picture \"" + image.name + "\" has the wrong number of pixel bytes");
  }
}

}  // namespace

// ---- TPicture ----

struct TPicture::Pixels {
  enum class State { Waiting, Ready, Failed };
  State state = State::Waiting;
  // Where the PNG is, or what makes the pixels. The archive stays open while any picture of
  // it lives, so pixels that were let go can be decoded again.
  std::shared_ptr<const TZipArchive> archive;
  std::string memberName;
  std::function<PictureImage()> make;
  // Ready: the texture (when the display can make one) and one bit per image pixel, set
  // where the pixel is opaque.
  SDL_Renderer* renderer = nullptr;
  SharedTexture texture;
  std::vector<uint64_t> opaque;
  // Every pixel fully opaque: blending would give the very pixels a plain copy gives, at
  // several times the cost in the software renderer (floors and backdrops cover the screen).
  bool solid = false;

  bool Opaque(size_t i) const { return (opaque[i >> 6] >> (i & 63)) & 1; }

  // The opacity mask of w x h RGBA pixels.
  void MakeMask(const uint8_t* pixels, int pitch, int w, int h) {
    const size_t width = static_cast<size_t>(w);
    opaque.assign((width * h + 63) / 64, 0);
    solid = true;
    for (int y = 0; y < h; ++y) {
      const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
      for (size_t x = 0; x < width; ++x) {
        if (row[x * 4 + 3] != 255) solid = false;
        if (row[x * 4 + 3] >= 128) {
          const size_t i = y * width + x;
          opaque[i >> 6] |= uint64_t{1} << (i & 63);
        }
      }
    }
  }

  // Takes the pixels of rgba (RGBA bytes, the picture's size).
  void Take(SDL_Surface* rgba) {
    SDL_LockSurface(rgba);
    MakeMask(static_cast<const uint8_t*>(rgba->pixels), rgba->pitch, rgba->w, rgba->h);
    SDL_UnlockSurface(rgba);
    if (renderer) {
      // In the surface's own format, as Decode makes them (no conversion at every draw).
      SurfacePtr argb(SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0));
      if (argb) texture = MakeTexture(argb->pixels, argb->pitch, argb->w, argb->h);
    }
    state = State::Ready;
  }

  // A texture of w x h ARGB8888 pixels (an opaque picture in the surface's format).
  SharedTexture MakeTexture(const void* pixels, int pitch, int w, int h) const {
    SharedTexture made(ShareTexture(SDL_CreateTexture(
        renderer, solid ? OpaqueTextureFormat(renderer) : Uint32{SDL_PIXELFORMAT_ARGB8888},
        IsSoftwareRenderer(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h)));
    if (made && SDL_UpdateTexture(made.get(), nullptr, pixels, pitch) != 0) made.reset();
    if (made) SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
    return made;
  }

  // Decodes a PNG of w x h, read from its member, into the texture and the mask; throws
  // PlatformError.
  void Decode(TZipArchive::Member& png, int w, int h);
};

TPicture::~TPicture() = default;

const TPicture::Pixels* TPicture::Ready() const {
  Pixels* p = pixels_.get();
  if (p && p->state == Pixels::State::Ready) return p;
  return p && p->state == Pixels::State::Waiting ? Decode() : nullptr;
}

const TPicture::Pixels* TPicture::Decode() const {
  Pixels* p = pixels_.get();
  try {
    if (p->make) {
      auto make = std::move(p->make);
      p->make = nullptr;
      const PictureImage image = make();
      if (image.width != width_ || image.height != height_ ||
          image.rgba.size() != static_cast<size_t>(width_) * height_ * 4) {
        throw PlatformError("it was made " + std::to_string(image.width) + " x " +
                            std::to_string(image.height) + " instead of " + std::to_string(width_) + " x " +
                            std::to_string(height_));
      }
      SurfacePtr rgba(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                         image.height, 32, image.width * 4,
                                                         SDL_PIXELFORMAT_RGBA32));
      if (rgba) p->Take(rgba.get());
      if (!rgba || (p->renderer && !p->texture)) {
        throw PlatformError(std::string("it cannot become a texture: ") + SDL_GetError());
      }
    } else {
      TZipArchive::Member png = p->archive->Open(p->memberName, kMaxMember);
      p->Decode(png, width_, height_);
    }
  } catch (const std::exception& e) {
    std::cerr << "Vexhollow: picture \"" << name_ << "\"";
    if (p->archive) std::cerr << " in \"" << p->archive->Path() << "\"";
    std::cerr << " cannot be drawn: " << e.what() << std::endl;
    p->state = Pixels::State::Failed;
    p->texture.reset();
    p->opaque = {};
  }
  return p->state == Pixels::State::Ready ? p : nullptr;
}

void TPicture::Pixels::Decode(TZipArchive::Member& png, int w, int h) {
  TMemberFile file(png);
  if (!file.File())
    throw PlatformError(std::string("cannot read \"") + memberName + "\": " + std::strerror(errno));
  struct Image : png_image {
    Image() : png_image{} { version = PNG_IMAGE_VERSION; }
    ~Image() { png_image_free(this); }
  } image;
  if (!png_image_begin_read_from_stdio(&image, file.File())) {
    if (!file.Fault().empty()) throw PlatformError(file.Fault());
    throw PlatformError("\"" + memberName + "\" is not a readable image: " + image.message);
  }
  if (image.width != static_cast<png_uint_32>(w) || image.height != static_cast<png_uint_32>(h)) {
    throw PlatformError("\"" + memberName + "\" is " + std::to_string(image.width) + " x " +
                        std::to_string(image.height) + ", not the " + std::to_string(w) + " x " +
                        std::to_string(h) + " its header said");
  }
  // In the surface's own byte order (ARGB8888 words are B, G, R, A in memory): the software
  // renderer then copies and blends without converting every pixel; alpha stays at byte 3.
  image.format = PNG_FORMAT_BGRA;

  // The software renderer's streaming texture is plain memory we may write into; other
  // renderers get the pixels through a buffer.
  const bool direct = IsSoftwareRenderer(renderer);
  // Straight into the window surface's own format where that differs: an opaque picture (the
  // large ones are) stays there, one with transparency moves into ARGB once it is known (the
  // bytes are the same in either format).
  const Uint32 guess = direct ? OpaqueTextureFormat(renderer) : Uint32{SDL_PIXELFORMAT_ARGB8888};
  SharedTexture made;
  std::vector<uint8_t> buffer;
  void* pixels = nullptr;
  int pitch = w * 4;
  if (renderer) {
    made = ShareTexture(SDL_CreateTexture(
        renderer, guess, direct ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h));
    if (!made) throw PlatformError(std::string("cannot become a texture: ") + SDL_GetError());
  }
  if (direct) {
    if (SDL_LockTexture(made.get(), nullptr, &pixels, &pitch) != 0) {
      throw PlatformError(std::string("cannot fill its texture: ") + SDL_GetError());
    }
  } else {
    buffer.resize(static_cast<size_t>(w) * h * 4);
    pixels = buffer.data();
  }
  bool decoded = png_image_finish_read(&image, nullptr, pixels, pitch, nullptr) != 0;
  std::string fault = file.Fault();
  if (decoded) {
    // The rest of the member (past the image's end) and its check sum.
    try {
      png.Finish();
    } catch (const PlatformError& e) {
      decoded = false;
      fault = e.what();
    }
  }
  if (decoded) MakeMask(static_cast<const uint8_t*>(pixels), pitch, w, h);
  SharedTexture own;
  const Uint32 wanted = solid ? OpaqueTextureFormat(renderer) : Uint32{SDL_PIXELFORMAT_ARGB8888};
  if (decoded && made && wanted != guess) own = MakeTexture(pixels, pitch, w, h);
  if (direct) SDL_UnlockTexture(made.get());
  if (!decoded) {
    opaque = {};
    if (!fault.empty()) throw PlatformError(fault);
    throw PlatformError("\"" + memberName + "\" is not a readable image: " + image.message);
  }
  if (own) {
    made = std::move(own);
  } else if (made && !direct && SDL_UpdateTexture(made.get(), nullptr, pixels, pitch) != 0) {
    opaque = {};
    throw PlatformError(std::string("cannot fill its texture: ") + SDL_GetError());
  }
  texture = std::move(made);
  state = State::Ready;
}

bool TPicture::HasPixels() const { return Ready() != nullptr; }

bool TPicture::Decoded() const { return pixels_ && pixels_->state == Pixels::State::Ready; }

bool TPicture::PixelOpaque(int pattern, int x, int y) const {
  if (pattern < 0 || pattern >= patternCount_ || x < 0 || y < 0 || x >= patternWidth_ ||
      y >= patternHeight_) {
    return false;
  }
  const Pixels* p = Ready();
  if (!p) return false;
  int px = (pattern % columns_) * patternWidth_ + x;
  int py = (pattern / columns_) * patternHeight_ + y;
  return p->Opaque(static_cast<size_t>(py) * width_ + px);
}

namespace {

// The source rectangle of one pattern; false when nothing may be drawn.
bool PatternSource(int patternWidth, int patternHeight, int columns, int count, int pattern, SDL_Rect& src) {
  if (pattern < 0 || pattern >= count) return false;
  src = SDL_Rect{(pattern % columns) * patternWidth, (pattern / columns) * patternHeight, patternWidth,
                 patternHeight};
  return true;
}

}  // namespace

void TPicture::DrawPattern(Display& dest, int x, int y, int pattern) const {
  StretchPattern(dest, TRect{x, y, x + patternWidth_, y + patternHeight_}, pattern);
}

void TPicture::StretchPattern(Display& dest, const TRect& rect, int pattern) const {
  DrawPatternAlpha(dest, rect, pattern, 255);
}

void TPicture::DrawPatternAlpha(Display& dest, const TRect& rect, int pattern, int opacity) const {
  DrawOp op;
  if (opacity <= 0 || rect.Width() <= 0 || rect.Height() <= 0) return;
  if (!PatternSource(patternWidth_, patternHeight_, columns_, patternCount_, pattern, op.src)) {
    return;
  }
  const Pixels* p = Ready();
  if (!p || !p->texture) return;
  op.kind = DrawOp::Kind::Copy;
  op.texture = p->texture;
  op.blend = (Transparent && !p->solid) || opacity < 255;
  op.alpha = static_cast<uint8_t>(std::min(opacity, 255));
  op.dst = SDL_Rect{rect.Left, rect.Top, rect.Width(), rect.Height()};
  QueueDraw(dest, p->renderer, std::move(op));
}

void TPicture::DrawPatternRotated(Display& dest, int centreX, int centreY, int width, int height, int pattern,
                                  double pivotX, double pivotY, int angle) const {
  DrawPatternRotatedAlpha(dest, centreX, centreY, width, height, pattern, pivotX, pivotY, angle, 255);
}

void TPicture::DrawPatternRotatedAlpha(Display& dest, int centreX, int centreY, int width, int height,
                                       int pattern, double pivotX, double pivotY, int angle,
                                       int opacity) const {
  DrawOp op;
  if (opacity <= 0 || width <= 0 || height <= 0) return;
  if (!std::isfinite(pivotX) || !std::isfinite(pivotY)) return;
  if (!PatternSource(patternWidth_, patternHeight_, columns_, patternCount_, pattern, op.src)) {
    return;
  }
  const Pixels* p = Ready();
  if (!p || !p->texture) return;
  op.kind = DrawOp::Kind::CopyRotated;
  op.texture = p->texture;
  op.blend = Transparent || opacity < 255;
  op.alpha = static_cast<uint8_t>(std::min(opacity, 255));
  // The pivot point of the drawn rectangle lands on (centreX, centreY) and the picture turns
  // about it. SDL's angle grows clockwise on screen (y points down), as ours does.
  float px = static_cast<float>(pivotX * width), py = static_cast<float>(pivotY * height);
  op.dstF = SDL_FRect{centreX - px, centreY - py, static_cast<float>(width), static_cast<float>(height)};
  op.pivot = SDL_FPoint{px, py};
  op.angle = (angle % 256) * 360.0 / 256.0;
  QueueDraw(dest, p->renderer, std::move(op));
}

// ---- TPictureList ----

TPictureList::TPictureList(Display& display) : display_(display) {
  // Pictures are decoded, freed and decoded again at every game; see large_buffers.h.
  KeepLargeBuffersOutOfTheHeap();
}

TPictureList::~TPictureList() = default;

void TPictureList::Clear() {
  pictures_.clear();
  index_.clear();
}

void TPictureList::Remove(const std::string& name) {
  auto found = index_.find(FoldedPictureName(name));
  if (found == index_.end()) return;
  const TPicture* picture = found->second;
  index_.erase(found);
  std::erase_if(pictures_, [picture](const std::unique_ptr<TPicture>& p) { return p.get() == picture; });
}

void TPictureList::ReleasePixels(const std::string& name) {
  const TPicture* picture = TryFindPicture(name);
  TPicture::Pixels* p = picture ? picture->pixels_.get() : nullptr;
  if (!p || !p->archive || p->state != TPicture::Pixels::State::Ready) return;
  p->texture.reset();
  std::vector<uint64_t>().swap(p->opaque);
  p->solid = false;
  p->state = TPicture::Pixels::State::Waiting;
  // The frame on screen may still hold the texture; a screen that ends lets its pictures go
  // just before the next one decodes its own, and the two must not be held together.
  display_.ForgetShownFrame();
}

TPicture& TPictureList::Add(const PictureImage& image) {
  CheckImage(image, "");
  std::string key = FoldedPictureName(image.name);
  if (index_.count(key)) {
    throw PlatformError("picture \"" + image.name + "\" is already in the picture list");
  }
  pictures_.push_back(Build(image, ""));
  TPicture* p = pictures_.back().get();
  index_.emplace(key, p);
  return *p;
}

TPicture& TPictureList::AddMade(const std::string& name, int width, int height,
                                std::function<PictureImage()> make) {
  PictureImage shape;
  shape.name = name;
  shape.width = width;
  shape.height = height;
  CheckSize(shape, "");
  std::string key = FoldedPictureName(name);
  if (index_.count(key)) throw PlatformError("picture \"" + name + "\" is already in the picture list");
  std::unique_ptr<TPicture> p(new TPicture());
  p->name_ = name;
  p->width_ = p->patternWidth_ = width;
  p->height_ = p->patternHeight_ = height;
  p->columns_ = p->patternCount_ = 1;
  p->pixels_ = std::make_unique<TPicture::Pixels>();
  p->pixels_->renderer = RendererOf(display_);
  p->pixels_->make = std::move(make);
  pictures_.push_back(std::move(p));
  TPicture* added = pictures_.back().get();
  index_.emplace(key, added);
  return *added;
}

namespace {

// Pattern size, columns and count from a checked image description.
void SetSizes(const PictureImage& image, int& pw, int& ph, int& columns, int& count) {
  pw = image.patternWidth > 0 ? image.patternWidth : image.width;
  ph = image.patternHeight > 0 ? image.patternHeight : image.height;
  columns = image.width / pw;
  count = columns * (image.height / ph);
}

}  // namespace

std::unique_ptr<TPicture> TPictureList::Build(const PictureImage& image, const std::string& where) {
  std::unique_ptr<TPicture> p(new TPicture());
  p->name_ = image.name;
  p->width_ = image.width;
  p->height_ = image.height;
  SetSizes(image, p->patternWidth_, p->patternHeight_, p->columns_, p->patternCount_);
  p->pixels_ = std::make_unique<TPicture::Pixels>();
  p->pixels_->renderer = RendererOf(display_);

  SurfacePtr rgba(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                     image.height, 32, image.width * 4,
                                                     SDL_PIXELFORMAT_RGBA32));
  if (rgba) p->pixels_->Take(rgba.get());
  if (!rgba || (p->pixels_->renderer && !p->pixels_->texture)) {
    throw PlatformError(where + "picture \"" + image.name + "\" cannot become a texture: " + SDL_GetError());
  }
  return p;
}

void TPictureList::LoadFromFile(const std::string& path, std::span<const char* const> required) {
  const std::string where = "picture archive \"" + path + "\": ";
  auto source = std::make_shared<const TZipArchive>(path, "picture archive");
  const std::vector<uint8_t> manifestBytes = source->Read(kPictureManifestFile, kMaxMember);
  TPictureManifest manifest(std::string(manifestBytes.begin(), manifestBytes.end()), where);

  SDL_Renderer* renderer = RendererOf(display_);
  std::vector<std::unique_ptr<TPicture>> loaded;
  std::unordered_map<std::string, TPicture*> index;
  uint64_t pixels = 0;
  TManifestEntry entry;
  while (manifest.Next(entry)) {
    const std::string at = where + kPictureManifestFile + " line " + std::to_string(manifest.Line()) + ": ";
    PictureImage image;
    image.patternWidth = entry.patternWidth;
    image.patternHeight = entry.patternHeight;
    std::string key = FoldedPictureName(entry.name);
    if (index.count(key)) {
      throw PlatformError(at + "picture \"" + entry.name + "\" is listed twice");
    }
    // The member's header gives the size; its pixels wait until they are needed.
    const std::vector<uint8_t> header = source->ReadFirst(entry.member, 24, kMaxMember);
    if (!PngSize(header.data(), header.size(), image.width, image.height)) {
      throw PlatformError(where + "\"" + entry.member + "\" is not a PNG image");
    }
    image.name = entry.name;
    CheckSize(image, where);
    pixels += static_cast<uint64_t>(image.width) * static_cast<uint64_t>(image.height);
    if (pixels > kMaxArchivePixels) {
      throw PlatformError(where + "its pictures hold more than the " + std::to_string(kMaxArchivePixels) +
                          " pixels an archive may hold (reached at \"" + entry.name + "\")");
    }

    std::unique_ptr<TPicture> p(new TPicture());
    p->name_ = image.name;
    p->width_ = image.width;
    p->height_ = image.height;
    SetSizes(image, p->patternWidth_, p->patternHeight_, p->columns_, p->patternCount_);
    p->pixels_ = std::make_unique<TPicture::Pixels>();
    p->pixels_->archive = source;
    p->pixels_->memberName = entry.member;
    p->pixels_->renderer = renderer;
    loaded.push_back(std::move(p));
    index.emplace(key, loaded.back().get());
  }

  std::string missing;
  size_t missingCount = 0;
  for (const char* name : required) {
    if (index.count(FoldedPictureName(name))) continue;
    missing += (missingCount++ ? ", \"" : "\"") + std::string(name) + "\"";
  }
  if (missingCount > 0) {
    throw PlatformError(
        where + "the game needs " +
        (missingCount == 1 ? std::string("a picture") : std::to_string(missingCount) + " pictures") +
        " that it lacks: " + missing);
  }

  // Everything read: only now replace the old pictures.
  pictures_ = std::move(loaded);
  index_ = std::move(index);
  fileName_ = path;
}

TPicture* TPictureList::TryFindPicture(const std::string& name) const {
  auto it = index_.find(FoldedPictureName(name));
  return it == index_.end() ? nullptr : it->second;
}

TPicture* TPictureList::FindPicture(const std::string& name) const {
  if (TPicture* p = TryFindPicture(name)) return p;
  throw PlatformError("picture \"" + name + "\" is not in " +
                      (fileName_.empty() ? std::string("the picture list") : fileName_));
}

// ---- archives ----

void WritePictureArchive(const std::string& path, const std::vector<PictureImage>& images) {
  std::string manifest = std::string(kPictureManifestMagic) + "\n";
  std::vector<std::pair<std::string, std::vector<uint8_t>>> members;
  for (size_t i = 0; i < images.size(); ++i) {
    const PictureImage& image = images[i];
    CheckImage(image, "");
    std::string file;
    for (char c : image.name) file += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "%03zu_", i);
    file = prefix + file + ".png";
    int pw = image.patternWidth > 0 ? image.patternWidth : image.width;
    int ph = image.patternHeight > 0 ? image.patternHeight : image.height;
    manifest += image.name + "\t" + file + "\t" + std::to_string(pw) + "\t" + std::to_string(ph) + "\n";
    members.emplace_back(file, EncodePng(image));
  }
  members.insert(members.begin(),
                 {kPictureManifestFile, std::vector<uint8_t>(manifest.begin(), manifest.end())});

  WriteZipArchive(path, members);
}

PictureImage TPictureList::ReadImage(const TPicture& picture) const {
  const TPicture::Pixels* p = picture.pixels_.get();
  if (!p || !p->archive) {
    throw PlatformError("picture \"" + picture.Name() + "\" has no archive to be read from");
  }
  const std::vector<uint8_t> png = p->archive->Read(p->memberName, kMaxMember);
  PictureImage out;
  out.name = picture.Name();
  out.patternWidth = picture.PatternWidth();
  out.patternHeight = picture.PatternHeight();
  std::string why;
  if (!DecodePngPixels(png, TPngPixels::Rgba, static_cast<std::size_t>(picture.Width()) * picture.Height(),
                       out.rgba, out.width, out.height, &why) ||
      out.width != picture.Width() || out.height != picture.Height()) {
    throw PlatformError("\"" + p->memberName + "\" in \"" + p->archive->Path() +
                        "\" is not a readable image");
  }
  return out;
}

}  // namespace vh
