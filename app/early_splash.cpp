// libvexhollow-splash.so: the game's window with the splash's first frame, shown by the front
// program before the game's own library (SDL and ~70 libraries with it) is loaded
// (app/game_entry.h). It maps Xlib, libpng and zlib only. The frame is composed here the way
// the game draws it: the menu archive's tiled splash backdrop, the title over it at its place,
// both from content/layout.h, blended as SDL's run-length blit blends a picture with alpha.
//
// Anything unexpected (no data, a full-screen start, an archive it cannot read, no X display)
// means no early window and no word said: the game then starts as it always has, and reports
// what is wrong itself.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/game_entry.h"
#include "app/paths.h"
#include "content/layout.h"
#include "packaging/window_icon.h"
#include "platform/early_window.h"
#include "platform/picture_manifest.h"
#include "platform/png_codec.h"
#include "platform/zip_archive.h"
#include "store/config_file.h"

namespace {

// Bounds as the game's own picture loader keeps them: no member of an archive of ours is
// larger, and no picture wider or taller.
constexpr uint64_t kMaxMember = 64u << 20;
constexpr std::size_t kMaxPicturePixels = std::size_t{4096} * 4096;

// Pattern 0 of a picture: width x height pixels 0xAARRGGBB, rows `stride` pixels apart in the
// decoded picture.
struct TPattern {
  int width = 0, height = 0, stride = 0;
  std::vector<uint8_t> picture;
  uint32_t At(int x, int y) const {
    uint32_t pixel;
    std::memcpy(&pixel, &picture[(static_cast<std::size_t>(y) * stride + x) * 4], sizeof pixel);
    return pixel;
  }
};

// The picture's pattern 0, its PNG read from the archive.
bool ReadPattern(const vh::TZipArchive& archive, const std::string& manifest, const char* name,
                 TPattern& out) {
  vh::TManifestEntry entry;
  if (!vh::FindInPictureManifest(manifest, name, entry)) return false;
  const int pw = entry.patternWidth, ph = entry.patternHeight;
  int w = 0, h = 0;
  if (!vh::DecodePngPixels(archive.Read(entry.member, kMaxMember), vh::TPngPixels::Bgra, kMaxPicturePixels,
                           out.picture, w, h, nullptr) ||
      pw > w || ph > h) {
    return false;
  }
  out.width = pw;
  out.height = ph;
  out.stride = w;
  return true;
}

// Draws the pattern at (x, y) as the game's software drawing does: an opaque pixel is copied, a
// clear one leaves the surface, and one between is blended with SDL's run-length blit's sums
// (red and blue side by side, then green, each truncated), so the pixels match the game's.
void Draw(const TPattern& pattern, int x, int y, uint32_t* frame, int fw, int fh) {
  for (int py = std::max(0, -y); py < pattern.height && y + py < fh; ++py) {
    for (int px = std::max(0, -x); px < pattern.width && x + px < fw; ++px) {
      const uint32_t s = pattern.At(px, py);
      uint32_t& d = frame[static_cast<std::size_t>(y + py) * fw + x + px];
      const uint32_t alpha = s >> 24;
      if (alpha == 255) {
        d = s;
      } else if (alpha != 0) {
        const uint32_t s1 = s & 0xFF00FF, d1 = d & 0xFF00FF;
        const uint32_t rb = (d1 + ((s1 - d1) * alpha >> 8)) & 0xFF00FF;
        const uint32_t s2 = s & 0xFF00, d2 = d & 0xFF00;
        const uint32_t g = (d2 + ((s2 - d2) * alpha >> 8)) & 0xFF00;
        d = rb | g;
      }
    }
  }
}

// The menu archive, checked for the splash's pictures; their pixels are read later.
struct TSplashSource {
  std::unique_ptr<vh::TZipArchive> archive;
  std::string manifest;
};

bool OpenSplashSource(const std::string& archivePath, TSplashSource& source) {
  source.archive = std::make_unique<vh::TZipArchive>(archivePath, "picture archive");
  const std::vector<uint8_t> bytes = source.archive->Read(vh::kPictureManifestFile, kMaxMember);
  source.manifest.assign(bytes.begin(), bytes.end());
  vh::TManifestEntry entry;
  for (const char* name : {vh::layout::kSplashBackdrop, vh::layout::kSplashTitle.picture}) {
    if (!vh::FindInPictureManifest(source.manifest, name, entry) || !source.archive->Has(entry.member))
      return false;
  }
  return true;
}

// The splash's first frame, as the game's splash screen draws it, into a black frame.
bool ComposeSplash(const TSplashSource& source, uint32_t* frame) {
  namespace layout = vh::layout;
  TPattern backdrop, title;
  if (!ReadPattern(*source.archive, source.manifest, layout::kSplashBackdrop, backdrop) ||
      !ReadPattern(*source.archive, source.manifest, layout::kSplashTitle.picture, title)) {
    return false;
  }
  const int w = layout::kScreenW, h = layout::kScreenH;
  for (int y = 0; y < h; y += backdrop.height) {
    for (int x = 0; x < w; x += backdrop.width) Draw(backdrop, x, y, frame, w, h);
  }
  Draw(title, layout::kSplashTitle.x, layout::kSplashTitle.y, frame, w, h);
  return true;
}

// The icon as _NET_WM_ICON holds it: width, height, then 0xAARRGGBB pixels.
std::vector<uint32_t> IconCardinals() {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!vh::DecodePngPixels(vh::WindowIconPng(), vh::TPngPixels::Rgba, 1024 * 1024, rgba, w, h, nullptr))
    return {};
  std::vector<uint32_t> icon{static_cast<uint32_t>(w), static_cast<uint32_t>(h)};
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    icon.push_back(uint32_t{rgba[i + 3]} << 24 | uint32_t{rgba[i]} << 16 | uint32_t{rgba[i + 1]} << 8 |
                   rgba[i + 2]);
  }
  return icon;
}

// The game starts in a window only when Config.cfg plainly says so (or there is none yet);
// read where and as the game reads it.
bool StartsWindowed(const vh::TGamePaths& paths) {
  const std::string dir = paths.UserDir ? *paths.UserDir : paths.DataDir;
  const std::string path = dir.empty() ? "Config.cfg" : dir + "/Config.cfg";
  vh::TConfigData data;
  std::string error;
  const vh::TConfigReadResult read = vh::ReadConfig(path, data, &error);
  if (read.Status == vh::TConfigReadStatus::Missing) return true;
  return read.Status == vh::TConfigReadStatus::Read && error.empty() && !read.FullScreenRequested;
}

// The window, and the thread composing its first frame while the game's library loads.
struct TSplash {
  std::unique_ptr<vh::TEarlyWindow> window;
  std::thread compose;

  ~TSplash() { Finish(); }
  void Finish() {
    if (compose.joinable()) compose.join();
  }
};

}  // namespace

void* vexhollow_splash_open(const char* dataDir, TEarlyWindowHandOver* handOver) {
  try {
    const vh::TPathEnvironment env =
        vh::SystemPathEnvironment(dataDir ? std::optional<std::string>(dataDir) : std::nullopt);
    const vh::TGamePaths paths = vh::ResolveSystemGamePaths(env);
    if (!paths.DataFound || !StartsWindowed(paths)) return nullptr;

    const std::string archive = paths.DataDir.empty() ? std::string(vh::layout::kMenuArchive)
                                                      : paths.DataDir + "/" + vh::layout::kMenuArchive;
    auto source = std::make_shared<TSplashSource>();
    if (!OpenSplashSource(archive, *source)) return nullptr;

    vh::TEarlyWindowLook look;
    look.title = "Vexhollow";
    look.className = vh::EarlyWindowClassName();
    look.width = vh::layout::kScreenW;
    look.height = vh::layout::kScreenH;
    // The game's window may be made as small as a quarter of its picture.
    look.minWidth = look.width / 4;
    look.minHeight = look.height / 4;
    look.icon = IconCardinals();
    std::string why;
    std::unique_ptr<vh::TEarlyWindow> window = vh::TEarlyWindow::Open(look, &why);
    if (!window) return nullptr;

    auto splash = std::make_unique<TSplash>();
    splash->window = std::move(window);
    // Decoding the pictures takes longer than mapping the window: it runs beside the loading of
    // the game's library, and the frame shows the moment it is ready.
    vh::TEarlyWindow* shown = splash->window.get();
    splash->compose = std::thread([shown, source] {
      bool composed = false;
      try {
        composed = ComposeSplash(*source, shown->Frame());
      } catch (const std::exception&) {
        // The window stays black until the game draws; the game names what is wrong.
      }
      if (composed) {
        shown->ShowFrame();
      } else {
        shown->DropFrame();
      }
    });
    handOver->window = splash->window->Window();
    handOver->owner = splash.get();
    handOver->adopted = [](void* owner) { static_cast<TSplash*>(owner)->window->Adopted(); };
    handOver->drawn = [](void* owner) { static_cast<TSplash*>(owner)->window->Drawn(); };
    handOver->refused = [](void* owner) {
      auto* splash = static_cast<TSplash*>(owner);
      splash->Finish();
      splash->window.reset();
    };
    return splash.release();
  } catch (const std::exception&) {
    return nullptr;
  }
}

void vexhollow_splash_close(void* splash) { delete static_cast<TSplash*>(splash); }
