#include "platform/display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <vector>

#include "platform/errors.h"
#include "platform/sdl_display.h"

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
    // PNG decoding is built into SDL_image; asking for it makes a missing codec show early.
    IMG_Init(IMG_INIT_PNG);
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
      : video_(options.headless), headless_(options.headless), caption_(options.title),
        width_(options.width), height_(options.height) {
    if (headless_) {
      surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32,
                                                    SDL_PIXELFORMAT_ARGB8888));
      if (!surface_) throw PlatformError("cannot make the off-screen surface: " + SdlError());
      renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
      if (!renderer_) throw PlatformError("cannot make the software renderer: " + SdlError());
    } else {
      window_.reset(SDL_CreateWindow(caption_.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, width_, height_, 0));
      if (!window_) throw PlatformError("Vexhollow cannot open its window: " + SdlError());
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
    if (window_) SDL_AddEventWatch(&SdlDisplay::WatchWindow, this);
  }

  ~SdlDisplay() override {
    if (window_) SDL_DelEventWatch(&SdlDisplay::WatchWindow, this);
    // The recorded frames hold textures; they, the texts' textures and fonts go before the
    // renderer; the renderer before the window.
    pending_.clear();
    shown_.clear();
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
    DrawOp op;
    op.kind = DrawOp::Kind::Fill;
    op.color = color & 0xFFFFFF;
    op.dst = SDL_Rect{0, 0, width_, height_};
    Queue(std::move(op));
  }

  void Queue(DrawOp&& op) { pending_.push_back(std::move(op)); }

  // A window's frame starts black and is made only of its recorded operations, so a frame
  // equal to the one on screen would put the same pixels there again: it is neither drawn
  // nor shown, unless the window system may have lost or moved what is on screen since.
  // Off-screen, every frame draws over the last one, as tests expect, and is always drawn.
  void Present() override {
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
  }

  uint64_t FramesShown() const override { return framesShown_; }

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
        SDL_GetWindowPosition(window_.get(), &savedX_, &savedY_);
        if (SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
          std::cerr << "Vexhollow: cannot switch to full screen: " << SdlError() << "\n";
          return;
        }
      } else {
        if (SDL_SetWindowFullscreen(window_.get(), 0) != 0) {
          std::cerr << "Vexhollow: cannot leave full screen: " << SdlError() << "\n";
          return;
        }
        SDL_SetWindowSize(window_.get(), width_, height_);
        SDL_SetWindowPosition(window_.get(), savedX_, savedY_);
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
    if (window_ && (SDL_GetWindowFlags(window_.get()) &
                    (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
      SDL_RestoreWindow(window_.get());
      mustShow_ = true;
    }
    maximized_ = false;
  }

  void SetPointer(PointerShape shape) override {
    pointer_ = shape;
    if (!window_) return;
    if (shape == PointerShape::Hidden) {
      SDL_ShowCursor(SDL_DISABLE);
      return;
    }
    static constexpr SDL_SystemCursor kSystem[] = {SDL_SYSTEM_CURSOR_ARROW,
                                                   SDL_SYSTEM_CURSOR_HAND,
                                                   SDL_SYSTEM_CURSOR_IBEAM};
    auto i = static_cast<size_t>(shape);
    if (!cursors_[i]) cursors_[i].reset(SDL_CreateSystemCursor(kSystem[i]));
    if (cursors_[i]) SDL_SetCursor(cursors_[i].get());
    SDL_ShowCursor(SDL_ENABLE);
  }
  PointerShape Pointer() const override { return pointer_; }

  void MovePointer(int surfaceX, int surfaceY) override {
    if (!window_) return;
    int wx = 0, wy = 0;
    SDL_RenderLogicalToWindow(renderer_.get(), static_cast<float>(surfaceX),
                              static_cast<float>(surfaceY), &wx, &wy);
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
    int result = 0;
    if (surface_) {
      result = IMG_SavePNG(surface_.get(), path.c_str());
    } else {
      float sx = 1, sy = 1;
      SDL_RenderGetScale(renderer_.get(), &sx, &sy);
      int w = static_cast<int>(width_ * sx), h = static_cast<int>(height_ * sy);
      SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
      if (!shot) throw PlatformError("cannot save \"" + path + "\": " + SdlError());
      SDL_Rect all{0, 0, w, h};
      result = SDL_RenderReadPixels(renderer_.get(), &all, SDL_PIXELFORMAT_ARGB8888,
                                    shot->pixels, shot->pitch);
      if (result == 0) result = IMG_SavePNG(shot.get(), path.c_str());
    }
    if (result != 0) throw PlatformError("cannot save \"" + path + "\": " + SdlError());
  }

  std::string RendererName() const override {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) != 0 || !info.name) return "unknown";
    return info.name;
  }

 private:
  // Draws the operations recorded since the last flush; a window's frame first clears to
  // black (after a flip the back buffer's contents are undefined, and black keeps the bars
  // around a scaled full-screen picture black).
  void Flush() const {
    SDL_Renderer* r = renderer_.get();
    if (!started_) {
      started_ = true;
      if (!headless_) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
      }
    }
    for (; drawn_ < pending_.size(); ++drawn_) Draw(r, pending_[drawn_]);
  }

  static void Draw(SDL_Renderer* r, const DrawOp& op) {
    const Uint8 red = (op.color >> 16) & 0xFF, green = (op.color >> 8) & 0xFF,
                blue = op.color & 0xFF;
    if (op.kind == DrawOp::Kind::Fill) {
      SDL_SetRenderDrawColor(r, red, green, blue, 255);
      SDL_RenderFillRect(r, &op.dst);
      return;
    }
    SDL_Texture* t = op.texture.get();
    SDL_SetTextureBlendMode(t, op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(t, op.alpha);
    SDL_SetTextureColorMod(t, red, green, blue);
    if (op.kind == DrawOp::Kind::Copy) {
      SDL_RenderCopy(r, t, &op.src, &op.dst);
    } else {
      SDL_RenderCopyExF(r, t, &op.src, &op.dstF, op.angle, &op.pivot, SDL_FLIP_NONE);
    }
  }

  // Window events that may have spoiled or resized what is on screen; SDL may call this from
  // the thread that pumps events.
  static int SDLCALL WatchWindow(void* self, SDL_Event* e) {
    auto* d = static_cast<SdlDisplay*>(self);
    if (e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET) {
      d->mustShow_ = true;
    } else if (e->type == SDL_WINDOWEVENT &&
               e->window.windowID == SDL_GetWindowID(d->window_.get())) {
      switch (e->window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          d->mustShow_ = true;
          break;
        default:
          break;
      }
    }
    return 1;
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
  std::string caption_;
  int width_, height_;
  SurfacePtr surface_;
  WindowPtr window_;
  RendererPtr renderer_;
  std::array<CursorPtr, 3> cursors_;
  std::unique_ptr<TextCanvas> canvas_;
  bool fullScreen_ = false;
  bool maximized_ = false;
  int savedX_ = SDL_WINDOWPOS_CENTERED, savedY_ = SDL_WINDOWPOS_CENTERED;
  PointerShape pointer_ = PointerShape::Arrow;

  // The frame being recorded, how much of it the renderer has drawn (pixels were read
  // mid-frame), and the frame on screen.
  mutable std::vector<DrawOp> pending_;
  mutable size_t drawn_ = 0;
  mutable bool started_ = false;
  std::vector<DrawOp> shown_;
  std::atomic<bool> mustShow_{true};  // nothing shown yet
  uint64_t framesShown_ = 0;
};

}  // namespace

std::unique_ptr<Display> Display::Create(const DisplayOptions& options) {
  if (options.width <= 0 || options.height <= 0) {
    throw PlatformError("display size must be positive");
  }
  return std::make_unique<SdlDisplay>(options);
}

SDL_Renderer* RendererOf(const Display& display) {
  auto* sdl = dynamic_cast<const SdlDisplay*>(&display);
  return sdl ? sdl->Renderer() : nullptr;
}

void QueueDraw(Display& display, SDL_Renderer* renderer, DrawOp&& op) {
  auto* sdl = dynamic_cast<SdlDisplay*>(&display);
  if (sdl && renderer && sdl->Renderer() == renderer) sdl->Queue(std::move(op));
}

}  // namespace vh
