#include "screens/web_links.h"

#include <filesystem>
#include <iostream>

#include "app/main_form.h"
#include "platform/system.h"

namespace vh {

namespace {

// Until the score service's settings reach the window, the links use its default root.
constexpr const char* kDefaultSite = "http://127.0.0.1:8470";

void GoWeb(const std::string& target) {
  // A browser that does not open is not the game's failure: the desktop reports it, if at all.
  if (!OpenURL(target)) std::cerr << "Vexhollow: cannot open " << target << '\n';
}

}  // namespace

std::string WebSiteAddress(TMainForm&) { return kDefaultSite; }

void GoWebSite(TMainForm& form) { GoWeb(WebSiteAddress(form)); }

void GoOnlineTable(TMainForm& form) { GoWeb(WebSiteAddress(form) + "/top100"); }

void OpenPlayUrlOnQuit(TMainForm& form) {
  const std::string path = form.PathOf("play.url");
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) GoWeb(path);
}

void SendScore(TMainForm& form) {
  std::cerr << "Vexhollow: sending results is not available in this build (" << form.PlayerName
            << ", " << form.Score << ")\n";
}

}  // namespace vh
