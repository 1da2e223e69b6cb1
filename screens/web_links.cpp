#include "screens/web_links.h"

#include "net/online.h"
#include "platform/system.h"
#include "screens/game_over.h"
#include "screens/options.h"
#include "screens/play_state.h"
#include "shell/screen_context.h"

namespace vh {

TOnlineState::TOnlineState() = default;
TOnlineState::~TOnlineState() = default;

TOnline& OnlineOf(TScreenContext& ctx) {
  TOnlineState& state = ctx.State<TOnlineState>();
  if (!state.Online) {
    // Read when first needed: most runs never leave the game for the web.
    TOnlineHooks hooks;
    hooks.ShowMessage = [](const std::string& text) { ShowMessage("Vexhollow", text); };
    hooks.Open = [](const std::string& target) { return OpenURL(target); };
    state.Online =
        std::make_unique<TOnline>(LoadGameScoreSettings(ctx.UserPathOf(std::string(OnlineSettingsFileName))),
                                  nullptr, std::move(hooks));
  }
  return *state.Online;
}

std::string WebSiteAddress(TScreenContext& ctx) { return OnlineOf(ctx).WebSite(); }

void GoWebSite(TScreenContext& ctx) {
  TOnline& online = OnlineOf(ctx);
  online.GoServicePage(online.WebSite());
}

void GoOnlineTable(TScreenContext& ctx) {
  TOnline& online = OnlineOf(ctx);
  online.GoServicePage(online.OnlineTable());
}

void OpenPlayUrlOnQuit(TScreenContext& ctx) {
  OnlineOf(ctx).OpenPlayUrl(ctx.PathOf(std::string(PlayUrlFileName)));
}

void SendScore(TScreenContext& ctx) {
  // The name as entered into the table, the country as typed, and the game that scored it.
  OnlineOf(ctx).SendScore(ctx.State<TGameOverState>().PlayerName, WorldOf(ctx).Score,
                          ctx.State<TOptionsState>().Country, ctx.RecordingSoFar());
}

}  // namespace vh
