// vexhollow-art: draws every picture of the game and packs the two picture archives.
//
//   vexhollow-art [--menu OUT.dxg] [--main OUT.dxg] [--sheet-menu X.png] [--sheet-main Y.png]
//                 [--mockups DIR] [--check-font FAMILY] [--icon SIZE OUT.png]...
//
// Any failure (a font that is not installed, a picture that cannot be drawn, a file that
// cannot be written) prints one clear line and exits with status 1, so the build stops.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tools/art/icon.h"
#include "tools/art/menu.h"
#include "tools/art/pack.h"
#include "tools/art/paint.h"
#include "tools/art/sheet.h"

namespace {

const char kUsage[] =
    "usage: vexhollow-art [--menu OUT.dxg] [--main OUT.dxg] [--sheet-menu X.png] [--sheet-main Y.png]\n"
    "                     [--mockups DIR] [--check-font FAMILY] [--icon SIZE OUT.png]...\n";

struct Options {
  std::string menu, main, sheetMenu, sheetMain, mockups;
  std::vector<std::string> fonts;
  std::vector<std::pair<int, std::string>> icons;  // size, file
};

bool Parse(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string* target = nullptr;
    if (arg == "--menu")
      target = &o.menu;
    else if (arg == "--main")
      target = &o.main;
    else if (arg == "--sheet-menu")
      target = &o.sheetMenu;
    else if (arg == "--sheet-main")
      target = &o.sheetMain;
    else if (arg == "--mockups")
      target = &o.mockups;
    else if (arg == "--check-font") {
      if (i + 1 >= argc) {
        error = "--check-font needs a family name";
        return false;
      }
      o.fonts.push_back(argv[++i]);
      continue;
    } else if (arg == "--icon") {
      if (i + 2 >= argc || std::string(argv[i + 2]).empty()) {
        error = "--icon needs a size and a file name";
        return false;
      }
      const std::string size = argv[i + 1];
      if (size.empty() || size.size() > 4 || size.find_first_not_of("0123456789") != std::string::npos) {
        error = "--icon size \"" + size + "\" is not a number of pixels";
        return false;
      }
      o.icons.emplace_back(std::stoi(size), argv[i + 2]);
      i += 2;
      continue;
    } else {
      error = "unknown argument \"" + arg + "\"";
      return false;
    }
    if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
      error = arg + " needs a file name";
      return false;
    }
    *target = argv[++i];
  }
  // Two outputs on one file would leave only the last written, silently.
  std::vector<std::pair<std::string, std::string>> outputs;  // option, path
  for (const auto& [option, path] : {std::pair{"--menu", &o.menu},
                                     {"--main", &o.main},
                                     {"--sheet-menu", &o.sheetMenu},
                                     {"--sheet-main", &o.sheetMain},
                                     {"--mockups", &o.mockups}}) {
    if (path->empty()) continue;
    std::error_code ec;
    const std::string canonical = std::filesystem::weakly_canonical(*path, ec).string();
    for (const auto& [other, seen] : outputs) {
      if (seen == (ec ? *path : canonical)) {
        error = std::string(option) + " and " + other + " both name " + *path;
        return false;
      }
    }
    outputs.emplace_back(option, ec ? *path : canonical);
  }
  if (o.menu.empty() && o.main.empty() && o.sheetMenu.empty() && o.sheetMain.empty() && o.mockups.empty() &&
      o.fonts.empty() && o.icons.empty()) {
    error = "nothing to do";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!Parse(argc, argv, options, error)) {
    std::fprintf(stderr, "vexhollow-art: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  try {
    // Every output is checked before the drawing, which takes many seconds.
    for (const std::string* file : {&options.menu, &options.main, &options.sheetMenu, &options.sheetMain}) {
      if (!file->empty()) art::CheckOutputFile(*file);
    }
    for (const auto& icon : options.icons) art::CheckOutputFile(icon.second);
    if (!options.mockups.empty()) art::CheckOutputFolder(options.mockups);
    // Every face the pictures use is checked up front, so a missing font package is named
    // before any drawing starts.
    for (const char* family : {art::kTitleFont, art::kLabelFont, art::kCaptionFont, art::kPlainFont})
      art::FontFace(family);
    for (const std::string& family : options.fonts) art::FontFace(family);

    if (!options.menu.empty() || !options.sheetMenu.empty() || !options.mockups.empty()) {
      const art::Book menu = art::MenuBook();
      if (!options.menu.empty()) art::WriteArchive(menu, options.menu);
      if (!options.sheetMenu.empty()) art::WriteContactSheet(menu, options.sheetMenu);
      if (!options.mockups.empty()) art::WriteMockups(menu, options.mockups);
    }
    if (!options.main.empty() || !options.sheetMain.empty()) {
      const art::Book main = art::MainBook();
      if (!options.main.empty()) art::WriteArchive(main, options.main);
      if (!options.sheetMain.empty()) art::WriteContactSheet(main, options.sheetMain);
    }
    for (const auto& [size, file] : options.icons) art::WriteIcon(size, file);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vexhollow-art: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
