// The game's command line: --help and --version answer and exit, anything else is a usage
// error; none of them opens a window.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vh {
namespace {

namespace fs = std::filesystem;

struct GameRun {
  int status = -1;
  std::string out, err;
};

std::string Slurp(const fs::path& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Runs the game in an empty folder with a video driver that does not exist: any attempt to
// open a window (or to look for the data) would fail loudly.
GameRun RunGame(const std::string& arguments) {
  std::string pattern = (fs::temp_directory_path() / "vh-cli-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  const std::string command = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=no-such-driver '" +
                              VEXHOLLOW_GAME + "' " + arguments + " >out 2>err";
  GameRun run;
  const int status = std::system(command.c_str());
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = Slurp(dir / "out");
  run.err = Slurp(dir / "err");
  fs::remove(dir / "out");
  fs::remove(dir / "err");
  EXPECT_TRUE(fs::is_empty(dir)) << "the game left files in the working folder";
  fs::remove_all(dir);
  return run;
}

TEST(CommandLine, AnswersAndExits) {
  struct Case {
    const char* arguments;
    int status;
    const char* outStarts;  // "" : nothing on stdout
    const char* errHas;     // "" : nothing on stderr
  } cases[] = {
      {"--help", 0, "usage: vexhollow [--help] [--version] [--data DIR] [--record FILE] [--replay FILE]\n",
       ""},
      {"-h", 0, "usage: vexhollow [--help] [--version] [--data DIR] [--record FILE] [--replay FILE]\n", ""},
      {"--data", 2, "", "vexhollow: --data needs a folder\nusage: vexhollow"},
      {"--data=", 2, "", "vexhollow: --data needs a folder\nusage: vexhollow"},
      // A folder named explicitly is the only place looked in.
      {"--data /no/such/folder", 1, "", "no Data folder in \"/no/such/folder\" (named by --data)"},
      {"--version", 0, "vexhollow " VEXHOLLOW_VERSION "\n", ""},
      {"--fullscreen", 2, "", "vexhollow: unknown option '--fullscreen'\nusage: vexhollow"},
      {"Config.cfg", 2, "", "vexhollow: unknown option 'Config.cfg'\nusage: vexhollow"},
      {"''", 2, "", "vexhollow: unknown option ''\nusage: vexhollow"},
      {"--bogus --help", 2, "", "unknown option '--bogus'"},
      {"--replay", 2, "", "vexhollow: --replay needs a file\nusage: vexhollow"},
      {"--record a.vxr --replay b.vxr", 2, "", "--record and --replay exclude each other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    GameRun run = RunGame(c.arguments);
    EXPECT_EQ(run.status, c.status);
    if (*c.outStarts) {
      EXPECT_EQ(run.out.rfind(c.outStarts, 0), 0u) << run.out;
    } else {
      EXPECT_EQ(run.out, "");
    }
    if (*c.errHas) {
      EXPECT_NE(run.err.find(c.errHas), std::string::npos) << run.err;
    } else {
      EXPECT_EQ(run.err, "");
    }
  }
  // The help names every key and the files the game keeps.
  const std::string help = RunGame("--help").out;
  for (const char* needed : {"F12", "Escape", "gamepad", "Config.cfg", "XDG_CONFIG_HOME", "--version",
                             "--data", "last-game.vxr", "bug report", "--replay"})
    EXPECT_NE(help.find(needed), std::string::npos) << needed;
}

TEST(CommandLine, WithoutOptionsTheGameStartsAndSaysWhatIsMissing) {
  // The contrast that shows the cases above never got this far: no Data/ here, no installed
  // share folder beside the build's executable.
  GameRun run = RunGame("");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no Data folder in"), std::string::npos) << run.err;
}

// `vexhollow` is a small program that maps only the C and C++ libraries, and opens the game's
// own library (and with it SDL and the rest) only to play: --help and --version cost no more
// than starting those. A copy without its library still answers them, and says which library
// it lacks, and where it looked, when asked to play.
TEST(CommandLine, TheProgramOpensTheGameOnlyToPlay) {
  const std::string loaded = [] {
    std::string out;
    FILE* pipe = ::popen(("LD_TRACE_LOADED_OBJECTS=1 '" + std::string(VEXHOLLOW_GAME) + "'").c_str(), "r");
    if (!pipe) return out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    ::pclose(pipe);
    return out;
  }();
  ASSERT_NE(loaded.find("libc.so"), std::string::npos) << loaded;
  std::istringstream lines(loaded);
  for (std::string line; std::getline(lines, line);) {
    bool allowed = false;
    // The sanitizers' runtimes come with a sanitizer build.
    for (const char* name : {"linux-vdso", "ld-linux", "libc.so", "libm.so", "libstdc++.so", "libgcc_s.so",
                             "libasan.so", "libubsan.so"})
      allowed |= line.find(name) != std::string::npos;
    EXPECT_TRUE(allowed) << "the program maps " << line;
  }

  std::string pattern = (fs::temp_directory_path() / "vh-front-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  fs::copy_file(VEXHOLLOW_GAME, dir / "vexhollow");
  fs::permissions(dir / "vexhollow", fs::perms::owner_all);
  auto run = [&](const std::string& arguments) {
    const std::string command = "cd '" + dir.string() + "' && ./vexhollow " + arguments + " >out 2>err";
    const int status = std::system(command.c_str());
    GameRun result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = Slurp(dir / "out");
    result.err = Slurp(dir / "err");
    return result;
  };
  GameRun version = run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "vexhollow " VEXHOLLOW_VERSION "\n");
  GameRun bad = run("--fullscreen");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("unknown option '--fullscreen'"), std::string::npos) << bad.err;
  GameRun play = run("");
  EXPECT_EQ(play.status, 1);
  EXPECT_NE(play.err.find((dir / "libvexhollow-game.so").string()), std::string::npos) << play.err;
  EXPECT_NE(play.err.find("lib/vexhollow/libvexhollow-game.so"), std::string::npos) << play.err;
  // A file of that name that is no library: named with the loader's reason.
  std::ofstream(dir / "libvexhollow-game.so") << "not a library";
  play = run("");
  EXPECT_EQ(play.status, 1);
  EXPECT_NE(play.err.find("cannot open \"" + (dir / "libvexhollow-game.so").string() + "\""),
            std::string::npos)
      << play.err;
  fs::remove_all(dir);
}

// The game archive is checked after the first frame is shown, yet still at start: a missing
// or damaged one ends the game with its name before the menu can start a game. The dummy video
// driver, asked for by name, gives a window that takes ticks without any display.
TEST(CommandLine, AMissingOrDamagedGameArchiveIsRefusedAtStart) {
  for (const char* archive : {"", "not an archive"}) {
    std::string pattern = (fs::temp_directory_path() / "vh-cli-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    fs::create_directories(dir / "game/Data");
    fs::copy_file(VEXHOLLOW_MENU_ARCHIVE, dir / "game/Data/GraphicsMenu.dxg");
    if (*archive) std::ofstream(dir / "game/Data/GraphicsMain.dxg") << archive;
    const std::string command = "cd '" + dir.string() + "' && HOME='" + dir.string() + "' XDG_CONFIG_HOME='" +
                                dir.string() +
                                "/config' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 '" +
                                VEXHOLLOW_GAME + "' --data game >out 2>err";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << archive;
    const std::string err = Slurp(dir / "err");
    EXPECT_NE(err.find("GraphicsMain.dxg"), std::string::npos) << err;
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace vh
