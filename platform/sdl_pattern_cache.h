// Inside the platform layer only: the display's cache of turned and faded patterns (software
// renderer only).
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/pattern_cache.h"
#include "platform/sdl_display.h"
#include "platform/surface_copies.h"
#include "platform/turn.h"

namespace vh {

// SDL's software renderer turns a pattern by building a turned copy on every draw, and blends
// a faded pattern through its slowest generic blitter. Both results depend only on the source
// pixels and the draw's shape, so they are made once (by SDL itself) and then drawn with a
// plain blend:
//  - a turned pattern is kept exactly as SDL's own turn makes it and is blitted the same way,
//    so it gives the same pixels;
//  - a fade is baked into the kept pattern's alpha (as SDL's modulation computes it), which
//    the fast blend then mixes with its own rounding: channels may differ by up to 2 of 255.
// A pattern is made on its 24th use. Making one costs about six turned draws (SDL turns an
// unblended pattern with alpha through a mask and three extra generic blits), while a cached
// draw saves only about half of one, so it pays off only for patterns drawn again and again:
// a volley's bullets in flight, the finder, a sprite standing still. A walking monster's step
// at one heading is drawn a few times before it changes; made on an early use, such patterns
// cost play more than drawing them as usual.
// Patterns are made by a software renderer of the cache's own, drawing into memory the cache
// owns, from a copy of the source picture (a "shadow", made once per picture): switching the
// window renderer's target to make one, and reading it back, cost several plain draws. A new
// pattern goes into the texture of a rested one of the same shape when there is one (another
// turn of the same sprite), so that play's steady turnover of patterns neither frees nor
// allocates textures.
class PatternCache {
 public:
  struct Key {
    SDL_Texture* texture;
    SDL_Rect src;
    int w, h;       // drawn size
    double angle;   // 0: not turned
    float cx, cy;   // pivot inside the drawn rectangle
    uint8_t alpha;  // baked into the pattern

    bool operator==(const Key& o) const {
      return texture == o.texture && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w &&
             src.h == o.src.h && w == o.w && h == o.h && angle == o.angle && cx == o.cx && cy == o.cy &&
             alpha == o.alpha;
    }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      size_t h = std::hash<const void*>()(k.texture);
      auto mix = [&h](uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
      mix((uint64_t(uint32_t(k.src.x)) << 32) | uint32_t(k.src.y));
      mix((uint64_t(uint32_t(k.src.w)) << 32) | uint32_t(k.src.h));
      mix((uint64_t(uint32_t(k.w)) << 32) | uint32_t(k.h));
      uint64_t a = 0;
      std::memcpy(&a, &k.angle, sizeof a);
      mix(a);
      uint32_t fx = 0, fy = 0;
      std::memcpy(&fx, &k.cx, sizeof fx);
      std::memcpy(&fy, &k.cy, sizeof fy);
      mix((uint64_t(fx) << 32) | fy);
      mix(k.alpha);
      return h;
    }
  };
  struct Entry {
    std::weak_ptr<SDL_Texture> source;  // expired: the picture is gone, the entry is stale
    bool made = false;                  // false: only counted so far
    int uses = 1;                       // before it was made
    TexturePtr texture;                 // null when made but nothing shows
    SDL_Rect part{};                    // what shows, inside the texture
    int x = 0, y = 0;                   // the part's placement against the draw's rectangle
    size_t bytes = 0;
    uint64_t lastUse = 0;  // frame
    std::list<Key>::iterator use;
  };

  void SetLimit(size_t bytes) {
    Clear();
    limit_ = bytes;
  }
  void Clear() {
    entries_.clear();
    order_.clear();
    bytes_ = 0;
    shadows_.clear();
  }
  PatternCacheStats Stats() const {
    return PatternCacheStats{bytes_, limit_, entries_.size(), made_, hits_, recycled_};
  }

  // The entry to draw for key, made on the key's kMakeOnUse-th use; nullptr: draw as usual.
  const Entry* Find(SDL_Renderer* r, const Key& key, const SharedTexture& source, const SDL_FPoint& pivot,
                    float w, float h) {
    if (limit_ == 0) return nullptr;
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second.source.lock() != source) {
      Erase(it);  // the texture was freed and its address reused
      it = entries_.end();
    }
    if (it == entries_.end()) {
      // Too large to be worth keeping: always drawn as usual.
      if (Side(key, key.cx, key.w) * size_t(Side(key, key.cy, key.h)) * 4 > limit_ / 4) {
        return nullptr;
      }
      order_.push_front(key);
      Entry& e = entries_[key];
      e.source = source;
      e.use = order_.begin();
      Trim();
      return nullptr;
    }
    Entry& e = it->second;
    order_.splice(order_.begin(), order_, e.use);
    e.lastUse = frame_;
    if (!e.made && ++e.uses < kMakeOnUse) return nullptr;
    if (!e.made) {
      // Room is made only from patterns that have rested a while: when the patterns in use
      // do not all fit, those that do stay, and the rest draw as usual rather than push each
      // other out (making one costs several turned draws).
      const int tw = Side(key, key.cx, key.w), th = Side(key, key.cy, key.h);
      TexturePtr recycled = TakeRested(tw, th);
      if (recycled) ++recycled_;
      if (!recycled && !MakeRoom(size_t(tw) * th * 4)) return nullptr;
      if (!Make(r, key, source, pivot, w, h, std::move(recycled), e)) {
        Erase(it);
        return nullptr;
      }
      ++made_;
      bytes_ += e.bytes;
    } else {
      ++hits_;
    }
    return &e;
  }

  // A frame was shown.
  void NextFrame() {
    if (++frame_ % 128 == 0) Sweep();
  }

  // Drops the entries and shadows of freed pictures.
  void Sweep() {
    std::erase_if(shadows_, [](const auto& s) { return s.second.source.expired(); });
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (it->second.source.expired()) {
        auto next = std::next(it);
        Erase(it);
        it = next;
      } else {
        ++it;
      }
    }
  }

 private:
  static constexpr size_t kMaxEntries = 4096;
  static constexpr int kMargin = 2;
  static constexpr uint64_t kRestFrames = 60;
  static constexpr int kScratchSide = 256;
  static constexpr int kMakeOnUse = 24;
  static constexpr int kRecycleLook = 32;

  // Width (or height) of the area a pattern is made in: the turned pattern stays
  // within the circle about the pivot through the farthest corner.
  static int Side(const Key& k, float pivot, int size) {
    if (k.angle == 0) return size;
    const double r = Radius(k);
    return Offset(pivot, r) + static_cast<int>(std::ceil(pivot + r + kMargin)) + 1;
  }
  static double Radius(const Key& k) {
    double r = 0;
    for (double x : {0.0, double(k.w)}) {
      for (double y : {0.0, double(k.h)}) r = std::max(r, std::hypot(x - k.cx, y - k.cy));
    }
    return r;
  }
  static int Offset(float pivot, double r) {
    return std::max(0, static_cast<int>(std::ceil(r + kMargin - pivot)));
  }

  // Makes e's pattern in texture, or in a new texture of the pattern's full area when texture
  // is null.
  bool Make(SDL_Renderer* r, const Key& k, const SharedTexture& source, const SDL_FPoint& pivot, float w,
            float h, TexturePtr texture, Entry& e) {
    const double radius = k.angle == 0 ? 0 : Radius(k);
    const int ox = k.angle == 0 ? 0 : Offset(k.cx, radius);
    const int oy = k.angle == 0 ? 0 : Offset(k.cy, radius);
    const int tw = Side(k, k.cx, k.w), th = Side(k, k.cy, k.h);
    if (!Scratch(tw, th)) return false;
    // Copied without blending onto transparent black, the scratch holds exactly what SDL
    // would blend onto the surface.
    const SDL_Rect area{0, 0, tw, th};
    if (SDL_FillRect(scratch_.get(), &area, 0) != 0) return false;
    if (k.angle != 0 && k.w == k.src.w && k.h == k.src.h && turn::Turnable(k.w, k.h, k.angle) &&
        CopyPattern(source.get(), k.src, pattern_)) {
      // Turned here as SDL turns it: SDL's own unblended turn of a pattern with alpha goes
      // through a mask and three more blits, several turned draws' worth.
      turn::Turn(pattern_.data(), k.w, k.h, k.angle, pivot, ox, oy, scratch_->pixels, scratch_->pitch, area,
                 [](uint32_t p, uint32_t& d) { d = p; });
    } else {
      SDL_Texture* shadow = ShadowOf(source);
      if (!shadow) return false;
      SDL_Renderer* maker = scratchRenderer_.get();
      int drawn;
      if (k.angle == 0) {
        const SDL_Rect dst{0, 0, k.w, k.h};
        drawn = SDL_RenderCopy(maker, shadow, &k.src, &dst);
      } else {
        const SDL_FRect dst{float(ox), float(oy), w, h};
        drawn = SDL_RenderCopyExF(maker, shadow, &k.src, &dst, k.angle, &pivot, SDL_FLIP_NONE);
      }
      if (drawn != 0 || SDL_RenderFlush(maker) != 0) return false;
    }

    // Only the part that shows is kept; a pixel of alpha 0 changes nothing under a blend.
    const int stride = scratch_->pitch / 4;
    uint32_t* pixels = static_cast<uint32_t*>(scratch_->pixels);
    int left = tw, right = -1, top = th, bottom = -1;
    for (int y = 0; y < th; ++y) {
      uint32_t* row = &pixels[size_t(y) * stride];
      for (int x = 0; x < tw; ++x) {
        uint32_t a = row[x] >> 24;
        if (k.alpha != 255) {
          a = a * k.alpha / 255;  // SDL's own alpha modulation
          row[x] = (row[x] & 0xFFFFFF) | (a << 24);
        }
        if (a) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
    }
    e.made = true;
    if (right < 0) return true;  // nothing shows
    e.x = left - ox;
    e.y = top - oy;
    e.part = SDL_Rect{0, 0, right - left + 1, bottom - top + 1};
    // The texture spans the pattern's full area, so that every turn of the same shape fits
    // into it: a rested pattern's texture is taken over rather than freed and made anew.
    if (!texture) {
      texture.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th));
      if (!texture) return false;
      SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    }
    if (SDL_UpdateTexture(texture.get(), &e.part, &pixels[size_t(top) * stride + left], scratch_->pitch) !=
        0) {
      return false;
    }
    e.texture = std::move(texture);
    e.bytes = size_t(tw) * th * 4;
    return true;
  }

  // The scratch surface, at least w x h, and its renderer; growing it drops the shadows,
  // which belong to the old renderer.
  bool Scratch(int w, int h) {
    if (scratch_ && scratchRenderer_ && scratch_->w >= w && scratch_->h >= h) return true;
    shadows_.clear();
    scratchRenderer_.reset();
    const int sw = std::max({w, scratch_ ? scratch_->w : 0, kScratchSide});
    const int sh = std::max({h, scratch_ ? scratch_->h : 0, kScratchSide});
    scratch_.reset(SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888));
    if (scratch_) scratchRenderer_.reset(SDL_CreateSoftwareRenderer(scratch_.get()));
    return scratchRenderer_ != nullptr;
  }

  // The scratch renderer's copy of source. The cache runs on the software renderer only,
  // whose streaming textures (as the pictures make them there) lock onto their own pixels.
  SDL_Texture* ShadowOf(const SharedTexture& source) {
    if (auto found = FindLive(shadows_, source.get(), source); found != shadows_.end()) {
      return found->second.texture.get();
    }
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(source.get(), &format, &access, &w, &h) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING) {
      return nullptr;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(source.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
    TexturePtr copy(SDL_CreateTexture(scratchRenderer_.get(), format, SDL_TEXTUREACCESS_STATIC, w, h));
    const bool filled = copy && SDL_UpdateTexture(copy.get(), nullptr, pixels, pitch) == 0;
    SDL_UnlockTexture(source.get());
    if (!filled) return nullptr;
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_NONE);
    Shadow& shadow = shadows_[source.get()];
    shadow.source = source;
    shadow.texture = std::move(copy);
    return shadow.texture.get();
  }

  void Erase(std::unordered_map<Key, Entry, KeyHash>::iterator it) {
    bytes_ -= it->second.bytes;
    order_.erase(it->second.use);
    entries_.erase(it);
  }

  // Drops the least recently used entries (never the front one) while there are too many.
  void Trim() {
    while (entries_.size() > kMaxEntries && order_.size() > 1) {
      Erase(entries_.find(order_.back()));
    }
  }

  // The texture of a rested pattern of w x h, which is dropped; null when none is found among
  // the least recently used few. Freeing a texture SDL has drawn costs a walk along a list of
  // all that were drawn onto the same surface, and making one costs another allocation.
  TexturePtr TakeRested(int w, int h) {
    int looked = 0;
    for (auto it = order_.rbegin(); it != order_.rend() && looked < kRecycleLook; ++it, ++looked) {
      auto found = entries_.find(*it);
      Entry& e = found->second;
      if (e.lastUse + kRestFrames > frame_) break;  // the rest are more recent
      int tw = 0, th = 0;
      if (!e.texture || SDL_QueryTexture(e.texture.get(), nullptr, nullptr, &tw, &th) != 0 || tw != w ||
          th != h) {
        continue;
      }
      TexturePtr texture = std::move(e.texture);
      Erase(found);
      return texture;
    }
    return nullptr;
  }

  // Frees rested patterns, least recently used first, until bytes more fit; false when they
  // cannot.
  bool MakeRoom(size_t bytes) {
    auto it = order_.end();
    while (bytes_ + bytes > limit_ && it != order_.begin()) {
      --it;
      auto found = entries_.find(*it);
      if (found->second.lastUse + kRestFrames > frame_) break;  // the rest are more recent
      it = order_.erase(it);
      bytes_ -= found->second.bytes;
      entries_.erase(found);
    }
    return bytes_ + bytes <= limit_;
  }

  size_t limit_ = kPatternCacheLimit;
  size_t bytes_ = 0;
  uint64_t frame_ = 0;
  uint64_t made_ = 0, hits_ = 0, recycled_ = 0;
  std::list<Key> order_;  // most recently used first
  std::unordered_map<Key, Entry, KeyHash> entries_;

  struct Shadow {
    std::weak_ptr<SDL_Texture> source;
    TexturePtr texture;
  };
  std::vector<uint32_t> pattern_;  // the pattern being turned (see CopyPattern)
  // Declared in this order, so the shadows go before their renderer, the renderer before its
  // surface.
  SurfacePtr scratch_;
  RendererPtr scratchRenderer_;
  std::unordered_map<SDL_Texture*, Shadow> shadows_;
};

}  // namespace vh
