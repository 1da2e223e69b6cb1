// The drawing surface: an 800 x 600 logical surface inside a window (or, headless, an
// off-screen software surface whose pixels tests can read), with a text canvas.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace vh {

class TextCanvas;

enum class PointerShape { Arrow, Hand, IBeam, Hidden };

struct DisplayOptions {
  std::string title = "Vexhollow";
  int width = 800;
  int height = 600;
  // Headless: SDL's dummy video driver and a software renderer drawing into a surface in memory.
  bool headless = false;
  // Present waits for the vertical blank where the driver offers it.
  bool vsync = true;
  // A PNG the window shows as its icon (title bar, task bar, window switcher); empty: the
  // window system's default. The bytes are read while the window is made. One that cannot be
  // read is reported on stderr and the window goes without.
  std::span<const uint8_t> icon{};
  // A window that is only watched (a replay): the desktop keeps its pointer, which the game
  // neither captures nor moves; the game's own pointer state goes on as in play.
  bool leavePointer = false;
  // An X window the front program made and already shows (platform/early_window.h), to be
  // adopted instead of a new one made; 0: none. `adopted` is called once the window is the
  // game's and receives its events; `refused` when it cannot be taken, before a window of the
  // game's own is made.
  unsigned long earlyWindow = 0;
  std::function<void()> adopted{}, refused{};
};

// Colours are 0xRRGGBB.
using TColor = uint32_t;

class Display {
 public:
  // Throws PlatformError when no display can be opened.
  static std::unique_ptr<Display> Create(const DisplayOptions& options);
  virtual ~Display() = default;

  // True while the surface is initialised and usable.
  virtual bool CanDraw() const = 0;
  // Drawing switched off (headless runs that need no picture, such as the scenario runner
  // between screenshots): the frame handlers still run, but nothing they draw is recorded or
  // shown, the sprite engine skips its draw pass and Present does nothing. Nothing of the game's
  // state may depend on it; only the pictures do.
  void SetDrawing(bool on) { drawing_ = on; }
  bool Drawing() const { return drawing_; }
  virtual TRect SurfaceRect() const = 0;  // 0, 0, 800, 600
  virtual void Fill(TColor color) = 0;
  // Ends the frame and shows it. Drawing is recorded during the frame; a window frame equal
  // to the one on screen is not drawn or shown again (unless the window was exposed, resized,
  // restored, switched to or from full screen or given focus since).
  virtual void Present() = 0;
  // Frames drawn and shown since the display was made, for diagnostics. Not pure so test
  // doubles need not implement it.
  virtual uint64_t FramesShown() const { return 0; }
  // Shows the last presented frame again when the window system may have lost it (the window
  // was uncovered or mapped again). Ticks stop while the application is inactive, so without
  // this an uncovered window would stay blank until it got the focus back. Call between frames.
  virtual void Repaint() {}
  // Lets go of what the last presented frame drew with (it stops being a frame Repaint can
  // show again), so pictures let go of since are freed now rather than at the next Present.
  virtual void ForgetShownFrame() {}
  virtual TextCanvas& Canvas() = 0;

  // Window.
  virtual void SetCaption(const std::string& caption) = 0;
  virtual std::string Caption() const = 0;
  virtual void SetFullScreen(bool on) = 0;  // keeps the window placement for the way back
  virtual bool IsFullScreen() const = 0;
  virtual bool IsMaximized() const = 0;
  // As the title bar's maximise button; headless: only remembered. Not pure so test doubles
  // need not implement it.
  virtual void Maximize() {}
  virtual void RestoreNormal() = 0;  // window state "normal"
  virtual void SetPointer(PointerShape shape) = 0;
  virtual PointerShape Pointer() const = 0;
  virtual void MovePointer(int surfaceX, int surfaceY) = 0;  // absolute pointer move
  // Captured: the pointer is hidden and held by the window, and mouse moves report relative
  // motion (InputEvent::relative) for the game to scale. Released, the desktop's pointer is as
  // it was. Headless: only remembered. Not pure so test doubles need not implement it.
  virtual void SetPointerCaptured(bool on) { captured_ = on; }
  bool PointerCaptured() const { return captured_; }

  // The pixels drawn so far (headless: the off-screen surface, which Present leaves as it is;
  // window: the back buffer, cleared to black after each Present), for tests and screenshots.
  virtual TColor PixelAt(int x, int y) const = 0;
  // Writes the current picture as PNG; throws PlatformError on failure.
  virtual void SavePng(const std::string& path) const = 0;

  // Name of the renderer in use ("software", "opengl", ...), for diagnostics.
  virtual std::string RendererName() const = 0;

  // The picture last presented, as width x height pixels 0xAARRGGBB row by row (at the
  // window's size when it is scaled), for the screenshot key. Call between frames. False when
  // nothing was presented yet or the pixels cannot be read. Not pure so test doubles need not
  // implement it.
  virtual bool ReadShownPicture(std::vector<uint32_t>& /*pixels*/, int& /*width*/, int& /*height*/) {
    return false;
  }

 private:
  bool drawing_ = true;

 protected:
  bool captured_ = false;
};

// A font as the game asks for it: face name ("Arial"), size in points at 96 DPI.
struct TFont {
  std::string Name = "Arial";
  int Size = 12;
  TColor Color = 0x000000;
  bool Bold = false;
};

// The surface's text canvas. Widths are the sum of the glyphs' whole-pixel advances without
// kerning, which is what the screens' layouts were made for.
class TextCanvas {
 public:
  virtual ~TextCanvas() = default;
  TFont Font;
  // Text is always drawn with a clear brush; this exists so callers read like the layout does.
  void SetBrushClear() {}
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  virtual int TextWidth(const std::string& text) = 0;
  virtual int TextHeight(const std::string& text) = 0;
};

}  // namespace vh
