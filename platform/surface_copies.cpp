/*
 * Draws a renderer's plain copy ops straight onto its target surface, or returns false so the
 * renderer draws them itself. Draw sends each op down one of three paths: an opaque memcpy, a
 * cached run-length-encoded surface blit, or a one-pass turn and blend through turn::Turn. Each
 * path checks its conditions before calling flush, and calls flush before it writes to the target.
 * Encodings are kept in encoded_, keyed by texture, source rectangle and colour. NextFrame drops
 * entries whose texture has expired or that have not been drawn for a while.
 */
#include "platform/surface_copies.h"

#include <algorithm>
#include <cstring>

#include "platform/turn.h"

namespace vh {
namespace {

constexpr uint64_t kSweepFrames = 128;  // how often stale encodings are looked for
// With sweeps at multiples of 128, an entry last drawn at frame L goes at the first sweep S with L
// + 256 < S. That is 257 to 384 frames after its last draw.
constexpr uint64_t kRestFrames = 256;   // an encoding not drawn for this long is dropped

// SDL's blend of a pattern pixel with alpha onto a surface pixel when nothing is modulated.
// (It copies an opaque pixel whole and leaves the surface alone under a clear one.)
inline uint32_t BlendPixel(uint32_t s, uint32_t d) {
  // Shifting by 8 divides by 256, not 255, so a = 255 would give (255*255)>>8 = 254 in every
  // channel; opaque pixels are therefore copied whole by the caller.
  const uint32_t a = s >> 24, rest = 255 - a;
  // Red and blue side by side, then green: each product stays inside its own lane.
  const uint32_t rb = (((s & 0xFF00FF) * a >> 8) & 0xFF00FF) + (((d & 0xFF00FF) * rest >> 8) & 0xFF00FF);
  // Green sits in bits 8–15; times at most 255 it stays below bit 24, so the shift and mask keep
  // it in its own byte.
  const uint32_t g = (((s & 0xFF00) * a >> 8) & 0xFF00) + (((d & 0xFF00) * rest >> 8) & 0xFF00);
  return (((255 * a) >> 8) + ((d >> 24) * rest >> 8)) << 24 | rb | g;
}

// SDL's blend when the colour or the alpha is modulated: in whole steps of 255.
inline uint32_t BlendModulated(uint32_t s, uint32_t d, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
  // Whole-number division: source alpha 200 with ma 128 gives 200*128/255 = 100.
  const uint32_t a = (s >> 24) * ma / 255;
  uint32_t c[3] = {((s >> 16) & 0xFF) * mr / 255, ((s >> 8) & 0xFF) * mg / 255, (s & 0xFF) * mb / 255};
  uint32_t out = 0;
  for (int i = 0; i < 3; ++i) {
    // Premultiplies by alpha only when it is below 255. Example: c 200, a 128, dc 100 gives 100 +
    // 127*100/255 = 149.
    if (a < 255) c[i] = c[i] * a / 255;
    const uint32_t dc = (d >> (16 - 8 * i)) & 0xFF;
    // Shifts left with red first, so red ends in bits 16–23 and the top byte stays zero, as an
    // RGB888 target keeps it.
    out = out << 8 | (c[i] + (255 - a) * dc / 255);
  }
  return out;
}

}  // namespace

// Mixes the pointer, then each rectangle field and the colour in turn. It must agree with
// Key::operator==, which compares the same six values.
size_t SurfaceCopies::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.texture);
  // Going through uint32_t keeps a negative coordinate from sign-extending into the upper bits.
  for (int v : {k.src.x, k.src.y, k.src.w, k.src.h, static_cast<int>(k.color)}) {
    h ^= static_cast<size_t>(static_cast<uint32_t>(v)) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  }
  return h;
}

// Example: src {-3,0,10,5} to dst.x 100 becomes src.x 0, w 7, dst.x 103. Widths may go negative
// along the way; the final test catches that.
bool SurfaceCopies::ClipCopy(SDL_Rect& src, SDL_Rect& dst, int texW, int texH, const SDL_Rect& clip) {
  if (src.x < 0) {
    src.w += src.x;
    dst.x -= src.x;
    src.x = 0;
  }
  if (src.y < 0) {
    src.h += src.y;
    dst.y -= src.y;
    src.y = 0;
  }
  // Trims the right and bottom edges to the texture.
  src.w = std::min(src.w, texW - src.x);
  src.h = std::min(src.h, texH - src.y);
  // Continuing the example with clip.x 105: dx 2 gives src.w 5, src.x 2, dst.x 105.
  if (const int dx = clip.x - dst.x; dx > 0) {
    src.w -= dx;
    src.x += dx;
    dst.x += dx;
  }
  if (const int dx = dst.x + src.w - clip.x - clip.w; dx > 0) src.w -= dx;
  if (const int dy = clip.y - dst.y; dy > 0) {
    src.h -= dy;
    src.y += dy;
    dst.y += dy;
  }
  if (const int dy = dst.y + src.h - clip.y - clip.h; dy > 0) src.h -= dy;
  dst.w = src.w;
  dst.h = src.h;
  return src.w > 0 && src.h > 0;
}

bool SurfaceCopies::Draw(const DrawOp& op, SDL_Surface* target, const SDL_Rect& clip,
                         const std::function<void()>& flush) {
  if (op.kind == DrawOp::Kind::CopyRotated) return DrawTurned(op, target, clip, flush);
  // Copies that must be locked first are left to the renderer. So are alpha-modulated or scaled
  // ones.
  if (op.kind != DrawOp::Kind::Copy || !op.texture || op.alpha != 255 || op.src.w != op.dst.w ||
      op.src.h != op.dst.h || SDL_MUSTLOCK(target)) {
    return false;
  }
  if (op.blend) return DrawEncoded(op, target, clip, flush);
  // An unblended copy with colour modulation goes to the renderer.
  return op.color == 0xFFFFFF && DrawOpaque(op, target, clip, flush);
}

bool SurfaceCopies::DrawOpaque(const DrawOp& op, SDL_Surface* target, const SDL_Rect& clip,
                               const std::function<void()>& flush) {
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  // A streaming texture can be locked to read its pixels; the same 4-byte format allows a raw row
  // copy.
  if (SDL_QueryTexture(op.texture.get(), &format, &access, &w, &h) != 0 ||
      access != SDL_TEXTUREACCESS_STREAMING || format != target->format->format ||
      SDL_BYTESPERPIXEL(format) != 4) {
    return false;
  }
  SDL_Rect src = op.src, dst = op.dst;
  // Returns true because a fully clipped copy draws nothing, so the renderer need not try.
  if (!ClipCopy(src, dst, w, h, clip)) return true;  // nothing of it shows
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(op.texture.get(), nullptr, &pixels, &pitch) != 0) return false;
  // Called only after every check and the lock succeed, so a false return leaves the renderer's
  // queue untouched.
  flush();
  const auto* from = static_cast<const uint8_t*>(pixels) + static_cast<size_t>(src.y) * pitch +
                     static_cast<size_t>(src.x) * 4;
  auto* to = static_cast<uint8_t*>(target->pixels) + static_cast<size_t>(dst.y) * target->pitch +
             static_cast<size_t>(dst.x) * 4;
  for (int y = 0; y < src.h; ++y) {
    std::memcpy(to, from, static_cast<size_t>(src.w) * 4);
    from += pitch;
    to += target->pitch;
  }
  SDL_UnlockTexture(op.texture.get());
  return true;
}

bool SurfaceCopies::DrawEncoded(const DrawOp& op, SDL_Surface* target, const SDL_Rect& clip,
                                const std::function<void()>& flush) {
  if (target->format->format != SDL_PIXELFORMAT_RGB888) return false;
  const Key key{op.texture.get(), op.src, op.color};
  // Validation and creation run only when no entry is found for this key.
  auto it = FindLive(encoded_, key, op.texture);
  if (it == encoded_.end()) {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(op.texture.get(), &format, &access, &w, &h) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888 || op.src.x < 0 ||
        op.src.y < 0 || op.src.w <= 0 || op.src.h <= 0 || op.src.x + op.src.w > w ||
        op.src.y + op.src.h > h) {
      return false;
    }
    Entry e;
    e.source = op.texture;
    it = encoded_.emplace(key, std::move(e)).first;
  }
  Entry& e = it->second;
  // Updated before the encoding is made, so an entry whose encoding fails stays and is retried on
  // its next draw.
  e.lastUse = frame_;
  if (!e.encoded) {
    SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, op.src.w, op.src.h, 32, SDL_PIXELFORMAT_ARGB8888));
    void* pixels = nullptr;
    int pitch = 0;
    // Locking just op.src gives a pointer at its corner, so rows are read from offset 0.
    if (!copy || SDL_LockTexture(op.texture.get(), &op.src, &pixels, &pitch) != 0) return false;
    for (int y = 0; y < op.src.h; ++y) {
      std::memcpy(static_cast<uint8_t*>(copy->pixels) + static_cast<size_t>(y) * copy->pitch,
                  static_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * pitch,
                  static_cast<size_t>(op.src.w) * 4);
    }
    SDL_UnlockTexture(op.texture.get());
    if (op.color != 0xFFFFFF) Modulate(*copy, op.color);
    // SDL encodes the runs at the first blit onto the target, in the target's format, and
    // then frees the plain pixels.
    if (SDL_SetSurfaceBlendMode(copy.get(), SDL_BLENDMODE_BLEND) != 0 ||
        SDL_SetSurfaceRLE(copy.get(), 1) != 0) {
      return false;
    }
    e.encoded = std::move(copy);
  }
  flush();
  // The blit clips to the clip rectangle set on the target.
  SDL_SetClipRect(target, &clip);
  SDL_Rect dst = op.dst;
  // dst is a copy because SDL_BlitSurface writes the clipped rectangle back into it.
  return SDL_BlitSurface(e.encoded.get(), nullptr, target, &dst) == 0;
}

bool SurfaceCopies::DrawTurned(const DrawOp& op, SDL_Surface* target, const SDL_Rect& clip,
                               const std::function<void()>& flush) {
  if (!op.blend || !op.texture || SDL_MUSTLOCK(target) || target->format->format != SDL_PIXELFORMAT_RGB888) {
    return false;
  }
  // SDL skips a turned copy whose unturned rectangle misses the surface.
  const SDL_FRect& d = op.dstF;
  // Written as a negation, so a NaN in any field also counts as drawn.
  if (!(d.w > 0 && d.h > 0 && d.x < target->w && d.x + d.w > 0 && d.y < target->h && d.y + d.h > 0)) {
    return true;
  }
  // It turns at whole-pixel positions and sizes (truncated) about the exact pivot; here only
  // a pattern at its own size.
  const int w = static_cast<int>(d.w), h = static_cast<int>(d.h);
  if (w != op.src.w || h != op.src.h || !turn::Turnable(w, h, op.angle) ||
      !CopyPattern(op.texture.get(), op.src, pattern_)) {
    return false;
  }
  flush();
  const uint32_t mr = (op.color >> 16) & 0xFF, mg = (op.color >> 8) & 0xFF, mb = op.color & 0xFF,
                 ma = op.alpha;
  const int x = static_cast<int>(d.x), y = static_cast<int>(d.y);
  // The bitwise AND is 255 only when all four are 255. For example, alpha 128 yields 128 and takes
  // the modulated blend.
  if ((mr & mg & mb & ma) != 255) {
    turn::Turn(pattern_.data(), w, h, op.angle, op.pivot, x, y, target->pixels, target->pitch, clip,
               [&](uint32_t s, uint32_t& d) { d = BlendModulated(s, d, mr, mg, mb, ma); });
  } else {
    turn::Turn(pattern_.data(), w, h, op.angle, op.pivot, x, y, target->pixels, target->pitch, clip,
               [](uint32_t s, uint32_t& d) { d = (s >> 24) == 255 ? s : BlendPixel(s, d); });
  }
  return true;
}

bool CopyPattern(SDL_Texture* texture, const SDL_Rect& src, std::vector<uint32_t>& pattern) {
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  // Copying needs nearest-neighbour sampling, so any other scale mode, or a failed query, returns
  // false.
  SDL_ScaleMode scale = SDL_ScaleModeLinear;
  if (!texture || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 ||
      access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888 ||
      SDL_GetTextureScaleMode(texture, &scale) != 0 || scale != SDL_ScaleModeNearest || src.x < 0 ||
      src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > w || src.y + src.h > h) {
    return false;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  // Rows are packed at src.w pixels each, with no pitch padding.
  pattern.resize(static_cast<size_t>(src.w) * src.h);
  for (int y = 0; y < src.h; ++y) {
    std::memcpy(pattern.data() + static_cast<size_t>(y) * src.w,
                static_cast<const uint8_t*>(pixels) + static_cast<ptrdiff_t>(src.y + y) * pitch + src.x * 4,
                static_cast<size_t>(src.w) * 4);
  }
  SDL_UnlockTexture(texture);
  return true;
}

// The colour modulation baked into the copy, as SDL's blit computes it (texts are white
// glyphs drawn in the font's colour).
void SurfaceCopies::Modulate(SDL_Surface& s, uint32_t color) {
  // Alpha is kept. Each channel is scaled by whole-step division, so 255 with mr 128 gives 128.
  const uint32_t mr = (color >> 16) & 0xFF, mg = (color >> 8) & 0xFF, mb = color & 0xFF;
  for (int y = 0; y < s.h; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s.pixels) + static_cast<size_t>(y) * s.pitch);
    for (int x = 0; x < s.w; ++x) {
      const uint32_t p = row[x];
      row[x] = (p & 0xFF000000u) | ((((p >> 16) & 0xFF) * mr / 255) << 16) |
               ((((p >> 8) & 0xFF) * mg / 255) << 8) | ((p & 0xFF) * mb / 255);
    }
  }
}

void SurfaceCopies::NextFrame() {
  // Pre-increment puts the first sweep at frame 128.
  if (++frame_ % kSweepFrames != 0) return;
  std::erase_if(encoded_, [this](const auto& item) {
    return item.second.source.expired() || item.second.lastUse + kRestFrames < frame_;
  });
}

size_t SurfaceCopies::EncodedCount() const {
  // Entries whose first encoding failed have no surface and are not counted.
  return static_cast<size_t>(std::count_if(encoded_.begin(), encoded_.end(),
                                           [](const auto& item) { return item.second.encoded != nullptr; }));
}

}  // namespace vh
