#include "platform/surface_copies.h"

#include <algorithm>
#include <cstring>

namespace vh {
namespace {

constexpr uint64_t kSweepFrames = 128;  // how often stale encodings are looked for
constexpr uint64_t kRestFrames = 256;   // an encoding not drawn for this long is dropped

}  // namespace

size_t SurfaceCopies::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.texture);
  for (int v : {k.src.x, k.src.y, k.src.w, k.src.h, static_cast<int>(k.color)}) {
    h ^= static_cast<size_t>(static_cast<uint32_t>(v)) + 0x9E3779B97F4A7C15ull + (h << 6) +
         (h >> 2);
  }
  return h;
}

bool SurfaceCopies::ClipCopy(SDL_Rect& src, SDL_Rect& dst, int texW, int texH,
                             const SDL_Rect& clip) {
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
  src.w = std::min(src.w, texW - src.x);
  src.h = std::min(src.h, texH - src.y);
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
  if (op.kind != DrawOp::Kind::Copy || !op.texture || op.alpha != 255 ||
      op.src.w != op.dst.w || op.src.h != op.dst.h || SDL_MUSTLOCK(target)) {
    return false;
  }
  if (op.blend) return DrawEncoded(op, target, clip, flush);
  return op.color == 0xFFFFFF && DrawOpaque(op, target, clip, flush);
}

bool SurfaceCopies::DrawOpaque(const DrawOp& op, SDL_Surface* target, const SDL_Rect& clip,
                               const std::function<void()>& flush) {
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (SDL_QueryTexture(op.texture.get(), &format, &access, &w, &h) != 0 ||
      access != SDL_TEXTUREACCESS_STREAMING || format != target->format->format ||
      SDL_BYTESPERPIXEL(format) != 4) {
    return false;
  }
  SDL_Rect src = op.src, dst = op.dst;
  if (!ClipCopy(src, dst, w, h, clip)) return true;  // nothing of it shows
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(op.texture.get(), nullptr, &pixels, &pitch) != 0) return false;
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
  auto it = FindLive(encoded_, key, op.texture);
  if (it == encoded_.end()) {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(op.texture.get(), &format, &access, &w, &h) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888 ||
        op.src.x < 0 || op.src.y < 0 || op.src.w <= 0 || op.src.h <= 0 ||
        op.src.x + op.src.w > w || op.src.y + op.src.h > h) {
      return false;
    }
    Entry e;
    e.source = op.texture;
    it = encoded_.emplace(key, std::move(e)).first;
  }
  Entry& e = it->second;
  e.lastUse = frame_;
  if (!e.encoded) {
    SurfacePtr copy(
        SDL_CreateRGBSurfaceWithFormat(0, op.src.w, op.src.h, 32, SDL_PIXELFORMAT_ARGB8888));
    void* pixels = nullptr;
    int pitch = 0;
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
  SDL_SetClipRect(target, &clip);
  SDL_Rect dst = op.dst;
  return SDL_BlitSurface(e.encoded.get(), nullptr, target, &dst) == 0;
}

// The colour modulation baked into the copy, as SDL's blit computes it (texts are white
// glyphs drawn in the font's colour).
void SurfaceCopies::Modulate(SDL_Surface& s, uint32_t color) {
  const uint32_t mr = (color >> 16) & 0xFF, mg = (color >> 8) & 0xFF, mb = color & 0xFF;
  for (int y = 0; y < s.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s.pixels) +
                                            static_cast<size_t>(y) * s.pitch);
    for (int x = 0; x < s.w; ++x) {
      const uint32_t p = row[x];
      row[x] = (p & 0xFF000000u) | ((((p >> 16) & 0xFF) * mr / 255) << 16) |
               ((((p >> 8) & 0xFF) * mg / 255) << 8) | ((p & 0xFF) * mb / 255);
    }
  }
}

void SurfaceCopies::NextFrame() {
  if (++frame_ % kSweepFrames != 0) return;
  std::erase_if(encoded_, [this](const auto& item) {
    return item.second.source.expired() || item.second.lastUse + kRestFrames < frame_;
  });
}

size_t SurfaceCopies::EncodedCount() const {
  return static_cast<size_t>(std::count_if(encoded_.begin(), encoded_.end(),
                                           [](const auto& item) { return item.second.encoded != nullptr; }));
}

}  // namespace vh
