// `vexhollow`: the program a player starts. Linked to the C and C++ libraries only, it answers
// --help and --version and refuses a wrong option at once, before any of the game's libraries
// is mapped; to play, it opens the game's private library and runs it (app/game_entry.h).
// To play in a window on X11 it first opens the splash's library, which shows the game's window
// with the splash in it within a few milliseconds; the game adopts that window when loaded.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/game_entry.h"
#include "platform/shared_library.h"

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// The game will open an X11 window: a display is named, SDL is asked for no other driver (nor
// left to choose Wayland), and the game plays rather than replays.
bool PlaysOnX11(const vh::TGameCommandLine& options) {
  if (!options.ReplayPath.empty() || !Set("DISPLAY")) return false;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && *driver) return std::strcmp(driver, "x11") == 0;
  return !Set("WAYLAND_DISPLAY");
}

// Names kNoSessionBus as the session bus's address when no bus runs (app/game_entry.h).
void SkipBusLaunch() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ignored;
  if (runtime && *runtime && std::filesystem::exists(std::string(runtime) + "/bus", ignored)) return;
  setenv("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus, 1);
}

std::vector<std::string> PartPaths(const std::string& folder, const char* file) {
  return {folder + "/" + file, folder + "/../" VEXHOLLOW_PRIVATE_LIBDIR "/" + file};
}

// The splash's window, when the splash's library can show it; a missing library or any failure
// leaves the game to make its own window, as without it.
class TEarlySplash {
 public:
  TEarlySplash(const std::string& folder, const vh::TGameCommandLine& options) {
    std::string ignored;
    library_ = vh::TSharedLibrary::OpenProgramPart(PartPaths(folder, kSplashLibraryFile), &ignored);
    if (!library_) return;
    const auto open = reinterpret_cast<TSplashOpen>(library_->Symbol(kSplashOpenName, &ignored));
    close_ = reinterpret_cast<TSplashClose>(library_->Symbol(kSplashCloseName, &ignored));
    if (!open || !close_) return;
    splash_ = open(options.DataDir ? options.DataDir->c_str() : nullptr, &handOver_);
  }
  ~TEarlySplash() {
    if (splash_) close_(splash_);
  }
  TEarlySplash(const TEarlySplash&) = delete;
  TEarlySplash& operator=(const TEarlySplash&) = delete;

  const TEarlyWindowHandOver* HandOver() const { return splash_ ? &handOver_ : nullptr; }

 private:
  std::unique_ptr<vh::TSharedLibrary> library_;
  TSplashClose close_ = nullptr;
  void* splash_ = nullptr;
  TEarlyWindowHandOver handOver_{};
};

}  // namespace

int main(int argc, char** argv) {
  vh::TGameCommandLine options;
  if (const std::optional<int> status = vh::ReadGameCommandLine(argc, argv, &options)) return *status;

  const std::string folder = vh::RunningProgramFolder();
  if (folder.empty()) {
    std::fprintf(
        stderr, "Vexhollow: cannot open the game's library: the system does not say where this program is\n");
    return 1;
  }
  SkipBusLaunch();
  std::optional<TEarlySplash> splash;
  if (PlaysOnX11(options)) splash.emplace(folder, options);
  std::string error;
  const std::unique_ptr<vh::TSharedLibrary> game =
      vh::TSharedLibrary::OpenProgramPart(PartPaths(folder, kGameLibraryFile), &error);
  if (!game) {
    std::fprintf(stderr, "Vexhollow: the game's library: %s\n", error.c_str());
    return 1;
  }
  const auto entry = reinterpret_cast<TGameEntry>(game->Symbol(kGameEntryName, &error));
  if (!entry) {
    std::fprintf(stderr, "Vexhollow: the game's library is not this program's: %s\n", error.c_str());
    return 1;
  }
  return entry(argc, argv, splash ? splash->HandOver() : nullptr);
}
