// Inside the platform layer only: the SDL objects behind Display, shared by the picture list
// and the text canvas. Nothing outside platform/ includes this header.
#pragma once

#include <SDL.h>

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

// The renderer of a display made by Display::Create; nullptr for any other Display (a test
// double), on which pictures and texts then draw nothing.
SDL_Renderer* RendererOf(const Display& display);

// The text canvas drawing with this renderer (text.cpp).
std::unique_ptr<TextCanvas> CreateSdlTextCanvas(SDL_Renderer* renderer);

}  // namespace vh
