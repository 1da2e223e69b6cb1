// The picture list: a ZIP archive (docs/archive-format.md) read with libzip, PNGs decoded by
// SDL_image, one texture per picture made at load time so drawing never converts pixels.
#include "platform/pictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <unordered_map>

#include "platform/errors.h"
#include "platform/sdl_display.h"

namespace vh {

struct TPicture::Texture {
  TexturePtr texture;
  SDL_Renderer* renderer = nullptr;
};

namespace {

constexpr const char* kManifest = "manifest.txt";
constexpr const char* kMagic = "vexhollow-pictures 1";
// A member larger than this is not a picture of ours; refusing it keeps a damaged or hostile
// archive from exhausting memory.
constexpr zip_uint64_t kMaxMember = 64u << 20;
constexpr int kMaxSide = 16384;

std::string Folded(const std::string& s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

std::vector<uint8_t> ReadMember(zip_t* zip, const std::string& member, const std::string& path) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(zip, member.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    throw PlatformError("picture archive \"" + path + "\" has no member \"" + member + "\"");
  }
  if (st.size > kMaxMember) {
    throw PlatformError("picture archive \"" + path + "\": member \"" + member +
                        "\" is too large");
  }
  std::unique_ptr<zip_file_t, ZipFileCloser> f(zip_fopen(zip, member.c_str(), 0));
  if (!f) {
    throw PlatformError("picture archive \"" + path + "\": cannot read \"" + member +
                        "\": " + zip_strerror(zip));
  }
  std::vector<uint8_t> data(st.size);
  zip_int64_t got = st.size ? zip_fread(f.get(), data.data(), st.size) : 0;
  if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) {
    throw PlatformError("picture archive \"" + path + "\": cannot read \"" + member +
                        "\": " + zip_file_strerror(f.get()));
  }
  return data;
}

bool ParsePositive(const std::string& s, int& out) {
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

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos
                                                                  : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return fields;
}

PictureImage DecodePng(const std::vector<uint8_t>& bytes, const std::string& what) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SurfacePtr loaded(rw ? IMG_Load_RW(rw, 1) : nullptr);
  if (!loaded) throw PlatformError(what + " is not a readable image: " + IMG_GetError());
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) throw PlatformError(what + ": cannot convert its pixels: " + SDL_GetError());
  PictureImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba.get());
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba.get());
  return image;
}

// A growing in-memory SDL_RWops, for PNG encoding without a temporary file. The RWops only
// points at this object, which outlives it.
struct MemoryWriter {
  std::vector<uint8_t> bytes;
  Sint64 pos = 0;

  SDL_RWops* Open() {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = this;
    rw->size = [](SDL_RWops* ctx) -> Sint64 { return static_cast<Sint64>(Of(ctx).bytes.size()); };
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
      MemoryWriter& w = Of(ctx);
      Sint64 base = whence == RW_SEEK_SET   ? 0
                    : whence == RW_SEEK_CUR ? w.pos
                                            : static_cast<Sint64>(w.bytes.size());
      if (base + offset < 0) return SDL_SetError("seek before start");
      w.pos = base + offset;
      return w.pos;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* ptr, size_t size, size_t num) -> size_t {
      MemoryWriter& w = Of(ctx);
      size_t n = size * num;
      if (w.bytes.size() < static_cast<size_t>(w.pos) + n) w.bytes.resize(w.pos + n);
      std::memcpy(w.bytes.data() + w.pos, ptr, n);
      w.pos += static_cast<Sint64>(n);
      return num;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
      SDL_FreeRW(ctx);
      return 0;
    };
    return rw;
  }
  static MemoryWriter& Of(SDL_RWops* ctx) {
    return *static_cast<MemoryWriter*>(ctx->hidden.unknown.data1);
  }
};

std::vector<uint8_t> EncodePng(const PictureImage& image) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
      SDL_PIXELFORMAT_RGBA32));
  if (!s) throw PlatformError("cannot encode picture \"" + image.name + "\": " + SDL_GetError());
  MemoryWriter out;
  SDL_RWops* rw = out.Open();
  if (!rw || IMG_SavePNG_RW(s.get(), rw, 1) != 0) {
    throw PlatformError("cannot encode picture \"" + image.name + "\": " + IMG_GetError());
  }
  return std::move(out.bytes);
}

void CheckImage(const PictureImage& image, const std::string& where) {
  auto fail = [&](const std::string& why) {
    throw PlatformError(where + "picture \"" + image.name + "\" " + why);
  };
  if (image.name.empty()) throw PlatformError(where + "a picture has no name");
  if (image.width <= 0 || image.height <= 0 || image.width > kMaxSide ||
      image.height > kMaxSide) {
    fail("has an unusable size " + std::to_string(image.width) + " x " +
         std::to_string(image.height));
  }
  if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    fail("has the wrong number of pixel bytes");
  }
  int pw = image.patternWidth > 0 ? image.patternWidth : image.width;
  int ph = image.patternHeight > 0 ? image.patternHeight : image.height;
  if (image.width % pw != 0 || image.height % ph != 0) {
    fail("is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
         ", not a whole number of " + std::to_string(pw) + " x " + std::to_string(ph) +
         " patterns");
  }
}

}  // namespace

// ---- TPicture ----

TPicture::~TPicture() = default;

bool TPicture::PixelOpaque(int pattern, int x, int y) const {
  if (alpha_.empty() || pattern < 0 || pattern >= patternCount_ || x < 0 || y < 0 ||
      x >= patternWidth_ || y >= patternHeight_) {
    return false;
  }
  int px = (pattern % columns_) * patternWidth_ + x;
  int py = (pattern / columns_) * patternHeight_ + y;
  return alpha_[static_cast<size_t>(py) * width_ + px] != 0;
}

namespace {

// The texture and the source rectangle for one pattern drawn onto dest; false when nothing
// may be drawn.
bool Prepare(SDL_Renderer* renderer, int patternWidth, int patternHeight, int columns,
             int count, int pattern, const Display& dest, SDL_Rect& src) {
  if (!renderer || pattern < 0 || pattern >= count) return false;
  if (RendererOf(dest) != renderer) return false;
  src = SDL_Rect{(pattern % columns) * patternWidth, (pattern / columns) * patternHeight,
                 patternWidth, patternHeight};
  return true;
}

}  // namespace

void TPicture::DrawPattern(Display& dest, int x, int y, int pattern) const {
  StretchPattern(dest, TRect{x, y, x + patternWidth_, y + patternHeight_}, pattern);
}

void TPicture::StretchPattern(Display& dest, const TRect& rect, int pattern) const {
  DrawPatternAlpha(dest, rect, pattern, 255);
}

void TPicture::DrawPatternAlpha(Display& dest, const TRect& rect, int pattern,
                                int opacity) const {
  SDL_Rect src;
  if (opacity <= 0 || rect.Width() <= 0 || rect.Height() <= 0) return;
  if (!texture_ || !Prepare(texture_->renderer, patternWidth_, patternHeight_, columns_,
                           patternCount_, pattern, dest, src)) {
    return;
  }
  SDL_Texture* t = texture_->texture.get();
  bool blend = Transparent || opacity < 255;
  SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::min(opacity, 255)));
  SDL_Rect dst{rect.Left, rect.Top, rect.Width(), rect.Height()};
  SDL_RenderCopy(texture_->renderer, t, &src, &dst);
}

void TPicture::DrawPatternRotated(Display& dest, int centreX, int centreY, int width,
                                  int height, int pattern, double pivotX, double pivotY,
                                  int angle) const {
  DrawPatternRotatedAlpha(dest, centreX, centreY, width, height, pattern, pivotX, pivotY, angle,
                          255);
}

void TPicture::DrawPatternRotatedAlpha(Display& dest, int centreX, int centreY, int width,
                                       int height, int pattern, double pivotX, double pivotY,
                                       int angle, int opacity) const {
  SDL_Rect src;
  if (opacity <= 0 || width <= 0 || height <= 0) return;
  if (!std::isfinite(pivotX) || !std::isfinite(pivotY)) return;
  if (!texture_ || !Prepare(texture_->renderer, patternWidth_, patternHeight_, columns_,
                           patternCount_, pattern, dest, src)) {
    return;
  }
  SDL_Texture* t = texture_->texture.get();
  bool blend = Transparent || opacity < 255;
  SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::min(opacity, 255)));
  // The pivot point of the drawn rectangle lands on (centreX, centreY) and the picture turns
  // about it. SDL's angle grows clockwise on screen (y points down), as ours does.
  float px = static_cast<float>(pivotX * width), py = static_cast<float>(pivotY * height);
  SDL_FRect dst{centreX - px, centreY - py, static_cast<float>(width),
                static_cast<float>(height)};
  SDL_FPoint pivot{px, py};
  double degrees = (angle % 256) * 360.0 / 256.0;
  SDL_RenderCopyExF(texture_->renderer, t, &src, &dst, degrees, &pivot, SDL_FLIP_NONE);
}

// ---- TPictureList ----

TPictureList::TPictureList(Display& display) : display_(display) {}

TPictureList::~TPictureList() = default;

void TPictureList::Clear() {
  pictures_.clear();
  index_.clear();
}

TPicture& TPictureList::Add(const PictureImage& image) {
  CheckImage(image, "");
  std::string key = Folded(image.name);
  if (index_.count(key)) {
    throw PlatformError("picture \"" + image.name + "\" is already in the picture list");
  }
  pictures_.push_back(Build(image, ""));
  TPicture* p = pictures_.back().get();
  index_.emplace(key, p);
  return *p;
}

std::unique_ptr<TPicture> TPictureList::Build(const PictureImage& image,
                                              const std::string& where) {
  std::unique_ptr<TPicture> p(new TPicture());
  p->name_ = image.name;
  p->width_ = image.width;
  p->height_ = image.height;
  p->patternWidth_ = image.patternWidth > 0 ? image.patternWidth : image.width;
  p->patternHeight_ = image.patternHeight > 0 ? image.patternHeight : image.height;
  p->columns_ = image.width / p->patternWidth_;
  p->patternCount_ = p->columns_ * (image.height / p->patternHeight_);
  p->owner_ = this;
  p->alpha_.resize(static_cast<size_t>(image.width) * image.height);
  for (size_t i = 0; i < p->alpha_.size(); ++i) p->alpha_[i] = image.rgba[i * 4 + 3] >= 128;

  if (SDL_Renderer* renderer = RendererOf(display_)) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32));
    TexturePtr t(s ? SDL_CreateTextureFromSurface(renderer, s.get()) : nullptr);
    if (!t) {
      throw PlatformError(where + "picture \"" + image.name + "\" cannot become a texture: " +
                          SDL_GetError());
    }
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    p->texture_ = std::make_unique<TPicture::Texture>();
    p->texture_->texture = std::move(t);
    p->texture_->renderer = renderer;
  }
  return p;
}

void TPictureList::LoadFromFile(const std::string& path) {
  const std::string where = "picture archive \"" + path + "\": ";
  int error = 0;
  ZipPtr zip(zip_open(path.c_str(), ZIP_RDONLY, &error));
  if (!zip) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, error);
    std::string why = zip_error_strerror(&ze);
    zip_error_fini(&ze);
    throw PlatformError("cannot read the picture archive \"" + path + "\": " + why);
  }

  std::vector<uint8_t> manifestBytes = ReadMember(zip.get(), kManifest, path);
  std::string manifest(manifestBytes.begin(), manifestBytes.end());
  std::istringstream lines(manifest);
  std::string line;
  std::getline(lines, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line != kMagic) {
    throw PlatformError(where + "manifest.txt does not start with \"" + std::string(kMagic) +
                        "\"");
  }

  std::vector<std::unique_ptr<TPicture>> loaded;
  std::unordered_map<std::string, TPicture*> index;
  int lineNo = 1;
  while (std::getline(lines, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> f = SplitTabs(line);
    std::string at = where + "manifest.txt line " + std::to_string(lineNo) + ": ";
    PictureImage image;
    if (f.size() != 4 || f[0].empty() || f[1].empty() ||
        !ParsePositive(f[2], image.patternWidth) || !ParsePositive(f[3], image.patternHeight)) {
      throw PlatformError(at + "expected name, file, pattern width and pattern height "
                               "separated by tabs");
    }
    std::string key = Folded(f[0]);
    if (index.count(key)) {
      throw PlatformError(at + "picture \"" + f[0] + "\" is listed twice");
    }
    std::vector<uint8_t> png = ReadMember(zip.get(), f[1], path);
    PictureImage decoded = DecodePng(png, where + "\"" + f[1] + "\"");
    image.width = decoded.width;
    image.height = decoded.height;
    image.rgba = std::move(decoded.rgba);
    image.name = f[0];
    CheckImage(image, where);
    loaded.push_back(Build(image, where));
    index.emplace(key, loaded.back().get());
  }

  // Everything read: only now replace the old pictures.
  pictures_ = std::move(loaded);
  index_ = std::move(index);
  fileName_ = path;
}

TPicture* TPictureList::TryFindPicture(const std::string& name) const {
  auto it = index_.find(Folded(name));
  return it == index_.end() ? nullptr : it->second;
}

TPicture* TPictureList::FindPicture(const std::string& name) const {
  if (TPicture* p = TryFindPicture(name)) return p;
  throw PlatformError("picture \"" + name + "\" is not in " +
                      (fileName_.empty() ? std::string("the picture list") : fileName_));
}

// ---- archives ----

void WritePictureArchive(const std::string& path, const std::vector<PictureImage>& images) {
  std::string manifest = std::string(kMagic) + "\n";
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
    manifest += image.name + "\t" + file + "\t" + std::to_string(pw) + "\t" +
                std::to_string(ph) + "\n";
    members.emplace_back(file, EncodePng(image));
  }
  members.insert(members.begin(),
                 {kManifest, std::vector<uint8_t>(manifest.begin(), manifest.end())});

  int error = 0;
  ZipPtr zip(zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
  if (!zip) throw PlatformError("cannot write the picture archive \"" + path + "\"");
  for (auto& [name, bytes] : members) {
    zip_source_t* src = zip_source_buffer(zip.get(), bytes.data(), bytes.size(), 0);
    if (!src) throw PlatformError("cannot write the picture archive \"" + path + "\"");
    zip_int64_t idx = zip_file_add(zip.get(), name.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
      zip_source_free(src);
      throw PlatformError("cannot write the picture archive \"" + path +
                          "\": " + zip_strerror(zip.get()));
    }
    zip_file_set_mtime(zip.get(), static_cast<zip_uint64_t>(idx), 315532800, 0);
  }
  if (zip_close(zip.get()) != 0) {
    throw PlatformError("cannot write the picture archive \"" + path +
                        "\": " + zip_strerror(zip.get()));
  }
  zip.release();
}

}  // namespace vh
