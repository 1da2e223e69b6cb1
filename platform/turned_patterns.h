// Inside the platform layer only: turned patterns drawn from textures of their own (software
// renderer only).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/sdl_display.h"

namespace vh {

// SDL's software renderer turns a pattern that is only part of its picture by first copying
// that part into a new surface of its own, on every draw. A turned pattern drawn at its own
// size is therefore drawn from a texture holding just that pattern, copied once per picture;
// the copy is exact, so the turn gives the same pixels.
class TurnedPatterns {
 public:
  // The texture holding op's pattern alone, or null when op is to be drawn from its picture.
  SDL_Texture* Find(SDL_Renderer* r, const DrawOp& op) {
    const SDL_Rect& s = op.src;
    if (s.w != static_cast<int>(op.dstF.w) || s.h != static_cast<int>(op.dstF.h)) return nullptr;
    const Key key{op.texture.get(), s.x, s.y, s.w, s.h};
    auto it = FindLive(entries_, key, op.texture);
    if (it == entries_.end()) it = entries_.emplace(key, Make(r, op)).first;
    return it->second.texture.get();
  }

  // Now and then drops the patterns of freed pictures.
  void NextFrame() {
    if (++frame_ % 128 != 0) return;
    std::erase_if(entries_, [](const auto& e) { return e.second.source.expired(); });
  }
  void Clear() { entries_.clear(); }

 private:
  struct Key {
    SDL_Texture* texture;
    int x, y, w, h;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      size_t h = std::hash<const void*>()(k.texture);
      for (int v : {k.x, k.y, k.w, k.h}) h = h * 31 + static_cast<size_t>(static_cast<uint32_t>(v));
      return h;
    }
  };
  struct Entry {
    std::weak_ptr<SDL_Texture> source;
    TexturePtr texture;  // null: the picture's pixels cannot be read; draw from the picture
  };

  static Entry Make(SDL_Renderer* r, const DrawOp& op) {
    Entry e;
    e.source = op.texture;
    SDL_Texture* sheet = op.texture.get();
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    const SDL_Rect& s = op.src;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    if (SDL_QueryTexture(sheet, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        s.x < 0 || s.y < 0 || s.w <= 0 || s.h <= 0 || s.x + s.w > w || s.y + s.h > h ||
        SDL_GetTextureScaleMode(sheet, &scale) != 0) {
      return e;
    }
    TexturePtr own(SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, s.w, s.h));
    void* pixels = nullptr;
    int pitch = 0;
    if (!own || SDL_LockTexture(sheet, &s, &pixels, &pitch) != 0) return e;
    const bool filled = SDL_UpdateTexture(own.get(), nullptr, pixels, pitch) == 0;
    SDL_UnlockTexture(sheet);
    if (filled && SDL_SetTextureScaleMode(own.get(), scale) == 0) e.texture = std::move(own);
    return e;
  }

  std::unordered_map<Key, Entry, KeyHash> entries_;
  uint64_t frame_ = 0;
};

}  // namespace vh
