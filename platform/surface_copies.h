// Inside the platform layer only: plain copies that skip SDL's software renderer and go
// straight onto the surface it draws to. Three kinds gain:
//  - an opaque copy in the surface's own format (play's floor, the menus' backdrops) is copied
//    row by row with the C library's memcpy. SDL's own copy streams past the cache, so the
//    blends that follow on the same rows, and the X server reading the frame, would fetch it
//    back from memory;
//  - a blended copy of a pattern drawn again and again (the HUD, bonuses, buttons, texts in
//    their colours) goes through SDL's run-length-encoded blit, which skips clear runs and
//    copies opaque runs whole instead of blending every pixel. Its blend may round a channel
//    differently by up to 3 of 255, so it is used only on surfaces without alpha, whose pixels
//    are only ever looked at;
//  - a blended turned copy (the monsters, the hero, blood) is turned and blended onto the
//    surface in one pass over the turned box. SDL makes a zeroed surface of the box, turns the
//    pattern into it and blends that: three passes over memory it has just allocated. The
//    pass here (platform/turn.h) samples the pattern with SDL's own fixed-point steps, so the
//    same pixels land, and blends them with the formulas of SDL's blits.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/sdl_display.h"

namespace vh {

class SurfaceCopies {
 public:
  // Draws op onto target, within clip, when it is a plain copy (unscaled; unturned without
  // alpha modulation and, unless blended, without colour modulation; or turned, blended and
  // at the pattern's own size) from a texture of the software renderer. Returns false when
  // the renderer must draw it. Calls flush before it first touches the surface, so that what
  // the renderer has queued lands first.
  bool Draw(const DrawOp& op, SDL_Surface* target, const SDL_Rect& clip, const std::function<void()>& flush);

  // A frame was shown; now and then the encodings of freed textures and of patterns no longer
  // drawn are dropped.
  void NextFrame();
  void Clear() { encoded_.clear(); }

  // Patterns with an encoding (for tests).
  size_t EncodedCount() const;

  // Clips a copy of src (inside a texture of texW x texH) to dst at the same size the way
  // SDL's blit does: to the texture first, then to clip. False when nothing is left.
  static bool ClipCopy(SDL_Rect& src, SDL_Rect& dst, int texW, int texH, const SDL_Rect& clip);

 private:
  bool DrawOpaque(const DrawOp& op, SDL_Surface* target, const SDL_Rect& clip,
                  const std::function<void()>& flush);
  bool DrawEncoded(const DrawOp& op, SDL_Surface* target, const SDL_Rect& clip,
                   const std::function<void()>& flush);
  bool DrawTurned(const DrawOp& op, SDL_Surface* target, const SDL_Rect& clip,
                  const std::function<void()>& flush);

  static void Modulate(SDL_Surface& s, uint32_t color);

  struct Key {
    SDL_Texture* texture;
    SDL_Rect src;
    uint32_t color;  // the colour modulation, baked into the encoding
    bool operator==(const Key& o) const {
      return texture == o.texture && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w &&
             src.h == o.src.h && color == o.color;
    }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    std::weak_ptr<SDL_Texture> source;  // expired: the texture was freed, the entry is stale
    SurfacePtr encoded;
    uint64_t lastUse = 0;
  };

  // Made on a pattern's first use, so that its every draw rounds the same way.
  std::unordered_map<Key, Entry, KeyHash> encoded_;
  // The pattern being turned (see CopyPattern).
  std::vector<uint32_t> pattern_;
  uint64_t frame_ = 0;
};

// Copies the pattern src of a picture's texture (ARGB, nearest-neighbour, of the software
// renderer) into pattern, row after row, for turning: the turn reads it along slanted lines,
// which in the picture would wait on memory for nearly every pixel. False when the texture is
// not of that kind or src is not inside it.
bool CopyPattern(SDL_Texture* texture, const SDL_Rect& src, std::vector<uint32_t>& pattern);

}  // namespace vh
