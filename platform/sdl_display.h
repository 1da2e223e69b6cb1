// Inside the platform layer only: the SDL objects behind Display, shared by the picture list
// and the text canvas. Nothing outside platform/ includes this header.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/display.h"

namespace vh {

struct SdlDeleter {
  void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
  void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
  void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
  void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
  void operator()(SDL_Cursor* p) const { SDL_FreeCursor(p); }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using CursorPtr = std::unique_ptr<SDL_Cursor, SdlDeleter>;

// Textures are shared with the display's frame records, which keep a texture alive (and its
// address unique) for as long as a recorded frame refers to it. Texture pixels are never
// changed after creation, so the same pointer always means the same pixels.
using SharedTexture = std::shared_ptr<SDL_Texture>;
inline SharedTexture ShareTexture(SDL_Texture* t) {
  return t ? SharedTexture(t, SdlDeleter{}) : SharedTexture();
}

// What the display keeps per texture is keyed by the texture's address and remembers the
// texture in a weak `source`. Once the texture is freed its address may be reused by another:
// this finds map's entry for key only if it was made for texture, and erases a stale one.
template <class Map>
typename Map::iterator FindLive(Map& map, const typename Map::key_type& key, const SharedTexture& texture) {
  auto it = map.find(key);
  if (it != map.end() && it->second.source.lock() != texture) {
    map.erase(it);
    return map.end();
  }
  return it;
}

// One drawing operation of a frame, kept so that a frame equal to the one on screen need not
// be drawn and shown again.
struct DrawOp {
  enum class Kind : uint8_t { Fill, Copy, CopyRotated };
  Kind kind = Kind::Fill;
  bool blend = false;
  uint8_t alpha = 255;
  uint32_t color = 0xFFFFFF;  // Fill: the colour; copies: the colour modulation
  SharedTexture texture;
  SDL_Rect src{};    // copies
  SDL_Rect dst{};    // Fill and Copy
  SDL_FRect dstF{};  // CopyRotated
  SDL_FPoint pivot{};
  double angle = 0;

  bool operator==(const DrawOp& o) const {
    if (kind != o.kind || color != o.color) return false;
    if (kind == Kind::Fill) return SameRect(dst, o.dst);
    if (texture != o.texture || blend != o.blend || alpha != o.alpha || !SameRect(src, o.src)) {
      return false;
    }
    if (kind == Kind::Copy) return SameRect(dst, o.dst);
    return dstF.x == o.dstF.x && dstF.y == o.dstF.y && dstF.w == o.dstF.w && dstF.h == o.dstF.h &&
           pivot.x == o.pivot.x && pivot.y == o.pivot.y && angle == o.angle;
  }

 private:
  static bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
  }
};

// The renderer of a display made by Display::Create; nullptr for any other Display (a test
// double), on which pictures and texts then draw nothing.
SDL_Renderer* RendererOf(const Display& display);

// SDL's software renderer: its streaming textures are plain memory, written straight into when
// pictures are decoded and read by the display's pattern cache, which only it needs.
bool IsSoftwareRenderer(SDL_Renderer* renderer);
// The format in which a fully opaque picture reaches the renderer's surface fastest: the
// software renderer copies pixel by pixel, and a window surface without alpha (as X servers
// give) takes a picture in its own format as a plain memory copy, where ARGB pixels would be
// converted one by one. Either format keeps a pixel's bytes in the same places, so the same
// decoded bytes fill a texture of either. ARGB8888 everywhere else.
Uint32 OpaqueTextureFormat(SDL_Renderer* renderer);
// Adds an operation to the display's current frame; it reaches the renderer when the frame is
// presented or its pixels are read. Does nothing unless display was made by Display::Create
// and draws with renderer (the one op's texture belongs to).
void QueueDraw(Display& display, SDL_Renderer* renderer, DrawOp&& op);

// The text canvas drawing onto this display (text.cpp).
std::unique_ptr<TextCanvas> CreateSdlTextCanvas(Display& display, SDL_Renderer* renderer);

}  // namespace vh
