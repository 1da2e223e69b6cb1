// The menu's links to the outside: the web site, the online table, the shortcut opened when
// quitting, and sending a result to the score service. The online side itself is net/online.h;
// its settings ("Online.cfg" beside "Config.cfg", the environment) are read once per window.
#pragma once

#include <memory>
#include <string>

#include "shell/screens.h"

namespace vh {

class TScreenContext;
class TOnline;

// The window's online side, made when first used.
struct TOnlineState final : TScreenState {
  TOnlineState();
  ~TOnlineState() override;
  std::unique_ptr<TOnline> Online;
};

// The window's TOnline: the settings of its user folder, libcurl, the desktop's message box
// and "open".
TOnline& OnlineOf(TScreenContext& ctx);

// The web site's address, as page 3 of the help shows it.
std::string WebSiteAddress(TScreenContext& ctx);
// Both ask the service first and, when it does not answer, show a box naming its address
// instead of opening a dead page.
void GoWebSite(TScreenContext& ctx);
void GoOnlineTable(TScreenContext& ctx);
// Quitting from the main menu opens "play.url" when the run folder has it.
void OpenPlayUrlOnQuit(TScreenContext& ctx);
// Sends the entered result (the typed name, the score, the typed country) to the score service;
// blocks for at most the settings' timeouts, and shows a box when the result was not stored
// ("Can't connect to server!", or what the service said).
void SendScore(TScreenContext& ctx);

}  // namespace vh
