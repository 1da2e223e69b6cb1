/*
 * Turns the program's arguments into a TGameCommandLine, reading them left to right from argv[1].
 * An option with a value fills its field and the loop goes on. --help and --version print on
 * stdout and return 0 at once. Any wrong option prints a message and the usage on stderr and
 * returns 2, so later arguments are never looked at. Only after the whole list is read are
 * --record and --replay checked against each other, so their order does not matter.
 */
#include "app/command_line.h"

#include <cstdio>
#include <string_view>

namespace vh {

namespace {

const char kUsage[] = "usage: vexhollow [--help] [--version] [--data DIR] [--record FILE] [--replay FILE]\n";

const char kHelp[] =
    "\n"
    "A top-down action game in endless catacombs.\n"
    "\n"
    "Walk with W A S D or the arrow keys, aim with the mouse and fire with the left button.\n"
    "P pauses, Escape asks whether to quit, F12 saves a screenshot.\n"
    "[ and ] make the sight slower and faster in play (1 to 20; 3, an eighth of the mouse, at\n"
    "first); the game keeps the speed in Settings.cfg as a line \"sight-speed = N\".\n"
    "A gamepad plays too: the left stick or the d-pad walks, the right stick aims, the right\n"
    "trigger fires, Start asks whether to quit, Back pauses; in the menus the left stick moves\n"
    "the pointer, A clicks and B goes back.\n"
    "\n"
    "Installed, the game reads Data/ and Music/ from its share folder only and keeps\n"
    "Config.cfg, Settings.cfg and screenshots in $XDG_CONFIG_HOME/vexhollow\n"
    "(~/.config/vexhollow). A copy that is not installed (a build, an unpacked copy) is\n"
    "started in the folder that holds its Data/ and keeps those files there.\n"
    "\n"
    "Every game is recorded, from Start Game to its end, in last-game.vxr in that same\n"
    "folder (the next game replaces it). Attach that file to a bug report: it lets us see\n"
    "the game exactly as it went. vexhollow --replay FILE shows a recorded game: Space or P\n"
    "pauses, N steps one tick while paused, F runs at 4x, Escape leaves.\n"
    "\n"
    "Options:\n"
    "  --data DIR       read Data/ and Music/ from DIR\n"
    "  --help           show this text and exit\n"
    "  --version        show the version and exit\n"
    "  --record FILE    record each game in FILE instead of last-game.vxr\n"
    "  --replay FILE    show a recorded game in the window\n";

}  // namespace

std::optional<int> ReadGameCommandLine(int argc, const char* const* argv, TGameCommandLine* options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--data" || arg.starts_with("--data=")) {
      // Checked before argv[++i] is read, so a trailing --data never reads past the last argument.
      if (arg == "--data" && i + 1 >= argc) {
        std::fprintf(stderr, "vexhollow: --data needs a folder\n%s", kUsage);
        return 2;
      }
      // substr(7) drops the seven characters of "--data=": "--data=/srv/vh" gives "/srv/vh", while
      // "--data=" and an empty next argument both give "" and are refused below.
      options->DataDir = arg == "--data" ? std::string(argv[++i]) : std::string(arg.substr(7));
      if (options->DataDir->empty()) {
        std::fprintf(stderr, "vexhollow: --data needs a folder\n%s", kUsage);
        return 2;
      }
      continue;
    }
    // Help wins only if it is reached: a wrong option before it still ends with 2, while anything
    // after it is ignored.
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("vexhollow %s\n", VEXHOLLOW_VERSION);
      return 0;
    }
    // A repeated --record or --replay keeps the last file given. Only the spaced form is read
    // here: "--record=FILE" goes on to the unknown-option message.
    if ((arg == "--record" || arg == "--replay") && i + 1 < argc) {
      (arg == "--record" ? options->RecordPath : options->ReplayPath) = argv[++i];
      continue;
    }
    if (arg == "--record" || arg == "--replay") {
      std::fprintf(stderr, "vexhollow: %s needs a file\n%sTry 'vexhollow --help' for more.\n", argv[i],
                   kUsage);
    } else {
      std::fprintf(stderr, "vexhollow: unknown option '%s'\n%sTry 'vexhollow --help' for more.\n", argv[i],
                   kUsage);
    }
    return 2;
  }
  // An empty argument such as --record "" leaves the path empty, so here it counts as not given.
  if (!options->RecordPath.empty() && !options->ReplayPath.empty()) {
    std::fprintf(stderr, "vexhollow: --record and --replay exclude each other\n%s", kUsage);
    return 2;
  }
  return std::nullopt;
}

}  // namespace vh
