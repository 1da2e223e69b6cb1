// `vexhollow`: the program a player starts. Linked to the C and C++ libraries only, it answers
// --help and --version and refuses a wrong option at once, before any of the game's libraries
// is mapped; to play, it opens the game's private library and runs it (app/game_entry.h).
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/game_entry.h"
#include "platform/shared_library.h"

int main(int argc, char** argv) {
  vh::TGameCommandLine options;
  if (const std::optional<int> status = vh::ReadGameCommandLine(argc, argv, &options)) return *status;

  const std::string folder = vh::RunningProgramFolder();
  if (folder.empty()) {
    std::fprintf(
        stderr, "Vexhollow: cannot open the game's library: the system does not say where this program is\n");
    return 1;
  }
  std::string error;
  const std::unique_ptr<vh::TSharedLibrary> game = vh::TSharedLibrary::OpenProgramPart(
      {folder + "/" + kGameLibraryFile, folder + "/../" VEXHOLLOW_PRIVATE_LIBDIR "/" + kGameLibraryFile},
      &error);
  if (!game) {
    std::fprintf(stderr, "Vexhollow: the game's library: %s\n", error.c_str());
    return 1;
  }
  const auto entry = reinterpret_cast<TGameEntry>(game->Symbol(kGameEntryName, &error));
  if (!entry) {
    std::fprintf(stderr, "Vexhollow: the game's library is not this program's: %s\n", error.c_str());
    return 1;
  }
  return entry(argc, argv);
}
