#include "platform/display.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/adopted_window.h"
#include "platform/errors.h"
#include "platform/output_file.h"
#include "platform/pattern_cache.h"
#include "platform/png_codec.h"
#include "platform/sdl_display.h"
#include "platform/sdl_pattern_cache.h"
#include "platform/surface_copies.h"
#include "platform/turn.h"
#include "platform/turned_patterns.h"

namespace vh {
namespace {

std::string SdlError() {
  const char* e = SDL_GetError();
  return (e && *e) ? e : "unknown SDL error";
}

// One reference to SDL's video subsystem (SDL counts them), released last.
class SdlVideo {
 public:
  explicit SdlVideo(bool headless) {
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // Closing the window asks the game (exit prompt); only a signal or logout quits at once.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      throw PlatformError("Vexhollow cannot open a display: " + SdlError() +
                          (headless ? "" : " (is DISPLAY or WAYLAND_DISPLAY set?)"));
    }
    // With no X or Wayland display SDL settles for its invisible "offscreen" driver; a game
    // nobody can see is no use, unless someone asked for that driver by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!headless && driver && (!asked || !*asked) &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      throw PlatformError(
          "Vexhollow cannot open a display: no X11 or Wayland display is available "
          "(is DISPLAY or WAYLAND_DISPLAY set?)");
    }
  }
  ~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

// Mesa's software rasterisers: a GL renderer on one of them costs far more CPU than SDL's own
// software renderer, which needs no shader emulation.
bool IsSoftwareGl(const std::string& glRenderer) {
  for (const char* s : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (glRenderer.find(s) != std::string::npos) return true;
  }
  return false;
}

// The GL_RENDERER string of the current GL context ("" when there is none).
std::string CurrentGlRenderer() {
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return "";
  const unsigned char* s = getString(0x1F01 /* GL_RENDERER */);
  return s ? reinterpret_cast<const char*>(s) : "";
}

// Without a GPU device node there is nothing to accelerate with, and trying would only start
// the GL software rasteriser to find that out.
bool HasGpuDevice() {
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidiactl", ec)) return true;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (entry.path().filename().string().rfind("card", 0) == 0) return true;
  }
  return false;
}

class SdlDisplay final : public Display {
 public:
  explicit SdlDisplay(const DisplayOptions& options)
      : video_(options.headless),
        headless_(options.headless),
        leavePointer_(options.leavePointer),
        caption_(options.title),
        width_(options.width),
        height_(options.height) {
    if (headless_) {
      surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
      if (!surface_) throw PlatformError("cannot make the off-screen surface: " + SdlError());
      renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
      if (!renderer_) throw PlatformError("cannot make the software renderer: " + SdlError());
    } else {
      // Resizable, so window managers offer maximise (which the game takes as a wish for full
      // screen); any size shows the whole picture, scaled and letterboxed.
      if (options.earlyWindow) {
        window_.reset(AdoptWindow(options.earlyWindow));
        if (window_) {
          SDL_SetWindowTitle(window_.get(), caption_.c_str());
          if (options.adopted) options.adopted();
        } else if (options.refused) {
          options.refused();
        }
      }
      if (!window_) {
        window_.reset(SDL_CreateWindow(caption_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       width_, height_, SDL_WINDOW_RESIZABLE));
      }
      if (!window_) throw PlatformError("Vexhollow cannot open its window: " + SdlError());
      ForgetNoSessionBus();
      SDL_SetWindowMinimumSize(window_.get(), width_ / 4, height_ / 4);
      if (!options.icon.empty()) SetIcon(options.icon);
      SDL_GetWindowSize(window_.get(), &normal_.w, &normal_.h);
      CreateWindowRenderer(options.vsync);
      // The game reads key codes, not typed text; no input method needs to run.
      SDL_StopTextInput();
    }
    if (SDL_RenderSetLogicalSize(renderer_.get(), width_, height_) != 0) {
      throw PlatformError("cannot set the logical size: " + SdlError());
    }
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    canvas_ = CreateSdlTextCanvas(*this, renderer_.get());
    // Other renderers turn and fade on the GPU at no cost worth saving.
    software_ = IsSoftwareRenderer(renderer_.get());
    if (!software_) cache_.SetLimit(0);
    if (window_) SDL_AddEventWatch(&SdlDisplay::WatchWindow, this);
  }

  ~SdlDisplay() override {
    if (window_) SDL_DelEventWatch(&SdlDisplay::WatchWindow, this);
    // The recorded frames hold textures; they, the texts' textures and fonts go before the
    // renderer; the renderer before the window.
    pending_.clear();
    shown_.clear();
    cache_.Clear();
    copies_.Clear();
    turned_.Clear();
    canvas_.reset();
    for (auto& c : cursors_) c.reset();
    renderer_.reset();
    window_.reset();
    surface_.reset();
  }

  SDL_Renderer* Renderer() const { return renderer_.get(); }

  bool CanDraw() const override { return renderer_ != nullptr; }
  TRect SurfaceRect() const override { return TRect{0, 0, width_, height_}; }

  void Fill(TColor color) override {
    if (!Drawing()) return;
    DrawOp op;
    op.kind = DrawOp::Kind::Fill;
    op.color = color & 0xFFFFFF;
    op.dst = SDL_Rect{0, 0, width_, height_};
    Queue(std::move(op));
  }

  void Queue(DrawOp&& op) {
    if (Drawing()) pending_.push_back(std::move(op));
  }

  // A window's frame starts black and is made only of its recorded operations, so a frame
  // equal to the one on screen would put the same pixels there again: it is neither drawn
  // nor shown, unless the window system may have lost or moved what is on screen since.
  // Off-screen, every frame draws over the last one, as tests expect, and is always drawn.
  void Present() override {
    if (!Drawing()) {
      pending_.clear();
      drawn_ = 0;
      started_ = false;
      return;
    }
    const bool same = !headless_ && !mustShow_.exchange(false) && pending_ == shown_;
    if (!same) {
      Flush();
      SDL_RenderPresent(renderer_.get());
      ++framesShown_;
      std::swap(shown_, pending_);
    }
    pending_.clear();
    drawn_ = 0;
    started_ = false;
    cache_.NextFrame();
    copies_.NextFrame();
    turned_.NextFrame();
  }

  void ForgetShownFrame() override {
    shown_.clear();
    mustShow_ = true;  // nothing to compare the next frame with: it is shown
  }

  void Repaint() override {
    if (headless_ || shown_.empty() || !pending_.empty() || !mustShow_.exchange(false)) return;
    // Between frames nothing is recorded: the last frame is replayed as it was.
    std::swap(pending_, shown_);
    drawn_ = 0;
    started_ = false;
    Flush();
    SDL_RenderPresent(renderer_.get());
    ++framesShown_;
    std::swap(pending_, shown_);
    pending_.clear();
    drawn_ = 0;
    started_ = false;
  }

  PatternCacheStats CacheStats() const { return cache_.Stats(); }
  void SetCacheLimit(size_t bytes) {
    Flush();  // what is recorded was meant to be drawn with the cache as it was
    cache_.SetLimit(software_ ? bytes : 0);
  }

  void SetCopies(bool on) {
    Flush();  // what is recorded was meant to be drawn as the copies were
    copiesOn_ = on;
    if (!on) copies_.Clear();
  }
  size_t EncodedPatterns() const { return copies_.EncodedCount(); }

  uint64_t FramesShown() const override { return framesShown_; }
  uint64_t ClearedFrames() const { return clearedFrames_; }

  TextCanvas& Canvas() override { return *canvas_; }

  void SetCaption(const std::string& caption) override {
    caption_ = caption;
    if (window_) SDL_SetWindowTitle(window_.get(), caption_.c_str());
  }
  std::string Caption() const override { return caption_; }

  void SetFullScreen(bool on) override {
    if (on == fullScreen_) return;
    if (window_) {
      if (on) {
        // A maximised window is put back to its last normal place and size on the way back.
        if (!(SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MAXIMIZED)) KeepNormalPlacement();
        if (SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
          std::cerr << "Vexhollow: cannot switch to full screen: " << SdlError() << "\n";
          return;
        }
      } else {
        if (SDL_SetWindowFullscreen(window_.get(), 0) != 0) {
          std::cerr << "Vexhollow: cannot leave full screen: " << SdlError() << "\n";
          return;
        }
        if (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(window_.get());
        SDL_SetWindowSize(window_.get(), normal_.w, normal_.h);
        SDL_SetWindowPosition(window_.get(), normal_.x, normal_.y);
      }
    }
    fullScreen_ = on;
    maximized_ = false;
    mustShow_ = true;
  }
  bool IsFullScreen() const override { return fullScreen_; }

  bool IsMaximized() const override {
    if (window_) return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MAXIMIZED) != 0;
    return maximized_;
  }
  void Maximize() override {
    if (window_) SDL_MaximizeWindow(window_.get());
    maximized_ = true;
    mustShow_ = true;
  }
  void RestoreNormal() override {
    if (window_ && (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
      SDL_RestoreWindow(window_.get());
      mustShow_ = true;
    }
    maximized_ = false;
  }

  void SetPointerCaptured(bool on) override {
    captured_ = on;
    if (window_ && !leavePointer_) SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
  }

  // The window's place and size while neither maximised nor full screen.
  TRect NormalPlacement() const { return TRect{normal_.x, normal_.y, normal_.w, normal_.h}; }

  void SetPointer(PointerShape shape) override {
    pointer_ = shape;
    if (!window_) return;
    // The desktop's pointer stays the desktop's arrow over a window that is only watched.
    if (leavePointer_) shape = PointerShape::Arrow;
    if (shape == PointerShape::Hidden) {
      SDL_ShowCursor(SDL_DISABLE);
      return;
    }
    static constexpr SDL_SystemCursor kSystem[] = {SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_HAND,
                                                   SDL_SYSTEM_CURSOR_IBEAM};
    auto i = static_cast<size_t>(shape);
    if (!cursors_[i]) cursors_[i].reset(SDL_CreateSystemCursor(kSystem[i]));
    if (cursors_[i]) SDL_SetCursor(cursors_[i].get());
    SDL_ShowCursor(SDL_ENABLE);
  }
  PointerShape Pointer() const override { return pointer_; }

  void MovePointer(int surfaceX, int surfaceY) override {
    if (!window_ || leavePointer_) return;
    int wx = 0, wy = 0;
    SDL_RenderLogicalToWindow(renderer_.get(), static_cast<float>(surfaceX), static_cast<float>(surfaceY),
                              &wx, &wy);
    SDL_WarpMouseInWindow(window_.get(), wx, wy);
  }

  TColor PixelAt(int x, int y) const override {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    Flush();
    SDL_RenderFlush(renderer_.get());
    uint32_t argb = 0;
    if (surface_) {
      SDL_LockSurface(surface_.get());
      const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
      std::memcpy(&argb, row + x * 4, 4);
      SDL_UnlockSurface(surface_.get());
    } else {
      float sx = 1, sy = 1;
      SDL_RenderGetScale(renderer_.get(), &sx, &sy);
      SDL_Rect r{static_cast<int>(x * sx), static_cast<int>(y * sy), 1, 1};
      SDL_RenderReadPixels(renderer_.get(), &r, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
    }
    return argb & 0xFFFFFF;
  }

  void SavePng(const std::string& path) const override {
    Flush();
    SDL_RenderFlush(renderer_.get());
    // Both ways the pixels are ARGB8888: the off-screen surface, or a copy read back.
    SurfacePtr shot;
    SDL_Surface* pixels = surface_.get();
    if (!pixels) {
      float sx = 1, sy = 1;
      SDL_RenderGetScale(renderer_.get(), &sx, &sy);
      int w = static_cast<int>(width_ * sx), h = static_cast<int>(height_ * sy);
      shot.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
      if (!shot) throw PlatformError("cannot save \"" + path + "\": " + SdlError());
      SDL_Rect all{0, 0, w, h};
      if (SDL_RenderReadPixels(renderer_.get(), &all, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) !=
          0) {
        throw PlatformError("cannot save \"" + path + "\": " + SdlError());
      }
      pixels = shot.get();
    }
    std::string why;
    SDL_LockSurface(pixels);
    const std::vector<uint8_t> png =
        EncodePngPixels(pixels->pixels, pixels->w, pixels->h, pixels->pitch, TPngPixels::Bgra, &why);
    SDL_UnlockSurface(pixels);
    if (png.empty()) throw PlatformError("cannot save \"" + path + "\": " + why);
    WriteWholeFile(path, png.data(), png.size());
  }

  bool ReadShownPicture(std::vector<uint32_t>& pixels, int& width, int& height) override {
    if (framesShown_ == 0 || !pending_.empty()) return false;
    if (surface_) {
      // Off-screen, Present leaves the frame in the surface.
      width = surface_->w;
      height = surface_->h;
      pixels.resize(static_cast<size_t>(width) * height);
      SDL_LockSurface(surface_.get());
      for (int y = 0; y < height; ++y) {
        std::memcpy(&pixels[static_cast<size_t>(y) * width],
                    static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch,
                    static_cast<size_t>(width) * 4);
      }
      SDL_UnlockSurface(surface_.get());
      return true;
    }
    // A window's back buffer is undefined after the flip: the last frame is drawn into it
    // again (as Repaint does, without showing it) and read back. The next frame starts with
    // a clear, so nothing of this draw stays.
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &outW, &outH) != 0 || outW <= 0 || outH <= 0) return false;
    // The picture is the viewport (scaled, between black bars in full screen); read with no
    // rectangle, SDL gives the viewport's pixels, never more than the output holds.
    SDL_Rect viewport{};
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(renderer_.get(), &viewport);
    SDL_RenderGetScale(renderer_.get(), &sx, &sy);
    width = std::clamp(static_cast<int>(std::lround(viewport.w * sx)), 1, outW);
    height = std::clamp(static_cast<int>(std::lround(viewport.h * sy)), 1, outH);
    std::swap(pending_, shown_);
    drawn_ = 0;
    started_ = false;
    Flush();
    std::vector<uint32_t> all(static_cast<size_t>(outW) * outH);
    const int read =
        SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, all.data(), outW * 4);
    std::swap(pending_, shown_);
    pending_.clear();
    drawn_ = 0;
    started_ = false;
    if (read != 0) return false;
    pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      std::copy_n(&all[static_cast<size_t>(y) * outW], width, &pixels[static_cast<size_t>(y) * width]);
    }
    return true;
  }

  std::string RendererName() const override {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) != 0 || !info.name) return "unknown";
    return info.name;
  }

 private:
  // Draws the operations recorded since the last flush; a window's frame first clears to
  // black (after a flip the back buffer's contents are undefined, and black keeps the bars
  // around a scaled full-screen picture black), unless its first operations paint every pixel
  // of the window anyway.
  void Flush() const {
    SDL_Renderer* r = renderer_.get();
    if (!started_) {
      started_ = true;
      if (!headless_ && !StartCoversWindow(r)) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        ++clearedFrames_;
      }
    }
    // Cached patterns are made at the surface's own scale.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r, &sx, &sy);
    const bool cache = sx == 1 && sy == 1;
    SDL_Surface* target = cache && copiesOn_ ? DirectTarget(r) : nullptr;
    const SDL_Rect clip{0, 0, width_, height_};
    const std::function<void()> flushRenderer = [r] { SDL_RenderFlush(r); };
    for (; drawn_ < pending_.size(); ++drawn_) {
      const DrawOp& op = pending_[drawn_];
      // A turned pattern kept ready turned is only a blend away, so the cache comes first
      // for turned copies; the rest of them are turned straight onto the surface.
      const bool turned = op.kind == DrawOp::Kind::CopyRotated;
      if (target && !turned && copies_.Draw(op, target, clip, flushRenderer)) continue;
      if (cache && DrawCached(r, op)) continue;
      if (target && turned && copies_.Draw(op, target, clip, flushRenderer)) continue;
      Draw(r, op, software_ ? &turned_ : nullptr);
    }
  }

  // The surface the software renderer draws on when it maps the frame one to one onto it
  // (plain copies then go straight there); nullptr otherwise.
  SDL_Surface* DirectTarget(SDL_Renderer* r) const {
    if (!software_) return nullptr;
    int outW = 0, outH = 0;
    SDL_Rect viewport{};
    SDL_RenderGetViewport(r, &viewport);
    if (SDL_GetRendererOutputSize(r, &outW, &outH) != 0 || outW != width_ || outH != height_ ||
        viewport.x != 0 || viewport.y != 0) {
      return nullptr;
    }
    // The renderer draws on the window's surface, the one SDL keeps for the window.
    SDL_Surface* s = surface_ ? surface_.get() : SDL_GetWindowSurface(window_.get());
    return s && s->w == width_ && s->h == height_ ? s : nullptr;
  }

  // True when the frame begins with fills and unblended copies that tile the whole window
  // (play's scrolling floor): each of them overwrites its rectangle, so a clear first would
  // only be painted over. Only unscaled windows qualify (a scaled one has bars to keep black),
  // and only rectangles that do not overlap, so their areas add up to what they cover. Play's
  // floor takes up to 5 x 4 tiles of 256 pixels, so up to kMaxCoverParts are looked at: a
  // clear that is painted over costs a write of the whole window.
  static constexpr size_t kMaxCoverParts = 64;
  bool StartCoversWindow(SDL_Renderer* r) const {
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(r, &outW, &outH) != 0 || outW != width_ || outH != height_) {
      return false;
    }
    const SDL_Rect surface{0, 0, width_, height_};
    std::array<SDL_Rect, kMaxCoverParts> parts{};
    size_t count = 0;
    long long covered = 0;
    for (const DrawOp& op : pending_) {
      if (count == parts.size()) break;
      if (op.kind == DrawOp::Kind::CopyRotated || (op.kind == DrawOp::Kind::Copy && op.blend)) {
        break;
      }
      if (op.kind == DrawOp::Kind::Copy) {
        // SDL shrinks a copy whose source leaves the texture.
        int tw = 0, th = 0;
        if (!op.texture || SDL_QueryTexture(op.texture.get(), nullptr, nullptr, &tw, &th) != 0 ||
            op.src.x < 0 || op.src.y < 0 || op.src.w <= 0 || op.src.h <= 0 || op.src.x + op.src.w > tw ||
            op.src.y + op.src.h > th) {
          break;
        }
      }
      SDL_Rect part;
      if (!SDL_IntersectRect(&op.dst, &surface, &part)) continue;
      for (size_t i = 0; i < count; ++i) {
        if (SDL_HasIntersection(&part, &parts[i])) return false;
      }
      parts[count++] = part;
      covered += static_cast<long long>(part.w) * part.h;
      if (covered == static_cast<long long>(width_) * height_) return true;
    }
    return false;
  }

  // Draws a turned or faded blended copy from the pattern cache; false when the cache does
  // not serve this operation.
  bool DrawCached(SDL_Renderer* r, const DrawOp& op) const {
    if (op.kind == DrawOp::Kind::Fill || !op.blend || op.color != 0xFFFFFF) return false;
    PatternCache::Key key{op.texture.get(), op.src, 0, 0, 0, 0, 0, op.alpha};
    SDL_FPoint pivot{};
    float w, h;
    int x, y;
    if (op.kind == DrawOp::Kind::CopyRotated) {
      // SDL copies an unturned pattern another way.
      if (std::fmod(op.angle, 360.0) == 0) return false;
      // SDL skips a turned copy whose unturned rectangle misses the surface.
      const SDL_FRect& d = op.dstF;
      if (!(d.w > 0 && d.h > 0 && d.x < width_ && d.x + d.w > 0 && d.y < height_ && d.y + d.h > 0)) {
        return true;
      }
      // SDL turns at whole-pixel positions and sizes (truncated) about the exact pivot.
      key.w = static_cast<int>(d.w);
      key.h = static_cast<int>(d.h);
      if (key.w <= 0 || key.h <= 0) return false;
      key.angle = op.angle;
      key.cx = op.pivot.x;
      key.cy = op.pivot.y;
      pivot = op.pivot;
      w = d.w;
      h = d.h;
      x = static_cast<int>(d.x);
      y = static_cast<int>(d.y);
    } else {
      // Unfaded and stretched copies are already as fast as they get.
      if (op.alpha == 255 || op.src.w != op.dst.w || op.src.h != op.dst.h) return false;
      key.w = op.src.w;
      key.h = op.src.h;
      w = static_cast<float>(key.w);
      h = static_cast<float>(key.h);
      x = op.dst.x;
      y = op.dst.y;
    }
    const PatternCache::Entry* e = cache_.Find(r, key, op.texture, pivot, w, h);
    if (!e) return false;
    if (e->texture) {
      const SDL_Rect dst{x + e->x, y + e->y, e->part.w, e->part.h};
      SDL_RenderCopy(r, e->texture.get(), &e->part, &dst);
    }
    return true;
  }

  static void Draw(SDL_Renderer* r, const DrawOp& op, TurnedPatterns* turned) {
    const Uint8 red = (op.color >> 16) & 0xFF, green = (op.color >> 8) & 0xFF, blue = op.color & 0xFF;
    if (op.kind == DrawOp::Kind::Fill) {
      SDL_SetRenderDrawColor(r, red, green, blue, 255);
      SDL_RenderFillRect(r, &op.dst);
      return;
    }
    SDL_Texture* t = op.texture.get();
    SDL_Texture* own = op.kind == DrawOp::Kind::CopyRotated && turned ? turned->Find(r, op) : nullptr;
    if (own) t = own;
    SDL_SetTextureBlendMode(t, op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(t, op.alpha);
    SDL_SetTextureColorMod(t, red, green, blue);
    if (op.kind == DrawOp::Kind::Copy) {
      SDL_RenderCopy(r, t, &op.src, &op.dst);
    } else {
      SDL_RenderCopyExF(r, t, own ? nullptr : &op.src, &op.dstF, op.angle, &op.pivot, SDL_FLIP_NONE);
    }
  }

  // Window events that may have spoiled or resized what is on screen; SDL may call this from
  // the thread that pumps events.
  static int SDLCALL WatchWindow(void* self, SDL_Event* e) {
    auto* d = static_cast<SdlDisplay*>(self);
    if (e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET) {
      d->mustShow_ = true;
    } else if (e->type == SDL_WINDOWEVENT && e->window.windowID == SDL_GetWindowID(d->window_.get())) {
      switch (e->window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: d->mustShow_ = true; break;
        case SDL_WINDOWEVENT_MOVED: d->KeepNormalPlacement(); break;
        default: break;
      }
      if (e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED) d->KeepNormalPlacement();
    }
    return 1;
  }

  // Remembers where the window is while it is a plain window, for the way back from full screen.
  void KeepNormalPlacement() {
    const Uint32 flags = SDL_GetWindowFlags(window_.get());
    if (fullScreen_ || (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)))
      return;
    SDL_GetWindowPosition(window_.get(), &normal_.x, &normal_.y);
    SDL_GetWindowSize(window_.get(), &normal_.w, &normal_.h);
  }

  // SDL keeps its own copy of the icon's pixels, so the decoded surface goes at once. A game
  // without its icon still plays, so a bad one is only reported.
  void SetIcon(std::span<const uint8_t> png) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::string why;
    // An icon is small; anything larger than a big one is not ours.
    constexpr std::size_t maxIconPixels = 1024 * 1024;
    SurfacePtr icon;
    if (DecodePngPixels(png, TPngPixels::Rgba, maxIconPixels, rgba, w, h, &why)) {
      icon.reset(SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32));
      if (!icon) why = SdlError();
    }
    if (!icon) {
      std::cerr << "Vexhollow: cannot read the window's icon: " << why << "\n";
      return;
    }
    SDL_SetWindowIcon(window_.get(), icon.get());
  }

  void CreateWindowRenderer(bool vsync) {
    const char* env = std::getenv("VEXHOLLOW_RENDERER");
    std::string choice = env ? env : "";
    Uint32 accelerated = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (choice != "software") {
      if (choice == "accelerated") {
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, accelerated));
      } else if (!choice.empty()) {
        std::cerr << "Vexhollow: VEXHOLLOW_RENDERER=" << choice
                  << " is neither \"software\" nor \"accelerated\"; choosing by itself\n";
      }
      if (!renderer_ && choice != "accelerated" && HasGpuDevice()) {
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, accelerated));
        SDL_RendererInfo info{};
        if (renderer_ && SDL_GetRendererInfo(renderer_.get(), &info) == 0 && info.name &&
            std::strncmp(info.name, "opengl", 6) == 0 && IsSoftwareGl(CurrentGlRenderer())) {
          renderer_.reset();
        }
      }
    }
    if (!renderer_) {
      // Present straight into the window's frame buffer, not through a GL texture that
      // would again run on the software rasteriser.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) throw PlatformError("Vexhollow cannot make a renderer: " + SdlError());
  }

  SdlVideo video_;  // first member: released after everything below
  bool headless_;
  bool leavePointer_;
  std::string caption_;
  int width_, height_;
  SurfacePtr surface_;
  WindowPtr window_;
  RendererPtr renderer_;
  std::array<CursorPtr, 3> cursors_;
  std::unique_ptr<TextCanvas> canvas_;
  bool fullScreen_ = false;
  bool maximized_ = false;
  SDL_Rect normal_{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 0, 0};
  PointerShape pointer_ = PointerShape::Arrow;

  // The frame being recorded, how much of it the renderer has drawn (pixels were read
  // mid-frame), and the frame on screen.
  mutable std::vector<DrawOp> pending_;
  mutable size_t drawn_ = 0;
  mutable bool started_ = false;
  std::vector<DrawOp> shown_;
  std::atomic<bool> mustShow_{true};  // nothing shown yet
  uint64_t framesShown_ = 0;
  mutable uint64_t clearedFrames_ = 0;  // window frames that began with a clear to black
  mutable PatternCache cache_;          // declared after the renderer, so freed before it
  mutable SurfaceCopies copies_;
  mutable TurnedPatterns turned_;  // software renderer only
  bool software_ = false;          // SDL's software renderer: plain copies may skip it
  bool copiesOn_ = true;
};

}  // namespace

std::unique_ptr<Display> Display::Create(const DisplayOptions& options) {
  if (options.width <= 0 || options.height <= 0) {
    throw PlatformError("display size must be positive");
  }
  return std::make_unique<SdlDisplay>(options);
}

void SetSurfaceCopies(Display& display, bool on) {
  if (auto* sdl = dynamic_cast<SdlDisplay*>(&display)) sdl->SetCopies(on);
}

size_t EncodedPatternsOf(const Display& display) {
  auto* sdl = dynamic_cast<const SdlDisplay*>(&display);
  return sdl ? sdl->EncodedPatterns() : 0;
}

uint64_t ClearedFramesOf(const Display& display) {
  auto* sdl = dynamic_cast<const SdlDisplay*>(&display);
  return sdl ? sdl->ClearedFrames() : 0;
}

SDL_Renderer* RendererOf(const Display& display) {
  auto* sdl = dynamic_cast<const SdlDisplay*>(&display);
  return sdl ? sdl->Renderer() : nullptr;
}

PatternCacheStats PatternCacheOf(const Display& display) {
  auto* sdl = dynamic_cast<const SdlDisplay*>(&display);
  return sdl ? sdl->CacheStats() : PatternCacheStats{};
}

void SetPatternCacheLimit(Display& display, size_t bytes) {
  if (auto* sdl = dynamic_cast<SdlDisplay*>(&display)) sdl->SetCacheLimit(bytes);
}

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
         std::strcmp(info.name, "software") == 0;
}

Uint32 OpaqueTextureFormat(SDL_Renderer* renderer) {
  SDL_Window* window = renderer ? SDL_RenderGetWindow(renderer) : nullptr;
  if (window && IsSoftwareRenderer(renderer) && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888) {
    return SDL_PIXELFORMAT_RGB888;
  }
  return SDL_PIXELFORMAT_ARGB8888;
}

void QueueDraw(Display& display, SDL_Renderer* renderer, DrawOp&& op) {
  auto* sdl = dynamic_cast<SdlDisplay*>(&display);
  if (sdl && renderer && sdl->Renderer() == renderer) sdl->Queue(std::move(op));
}

}  // namespace vh
