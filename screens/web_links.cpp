#include "screens/web_links.h"

#include "app/main_form.h"
#include "net/online.h"
#include "platform/system.h"
#include "screens/options.h"

namespace vh {

TOnlineState::TOnlineState() = default;
TOnlineState::~TOnlineState() = default;

TOnline& OnlineOf(TMainForm& form) {
  TOnlineState& state = form.State<TOnlineState>();
  if (!state.Online) {
    // Read when first needed: most runs never leave the game for the web.
    TOnlineHooks hooks;
    hooks.ShowMessage = [](const std::string& text) { ShowMessage("Vexhollow", text); };
    hooks.Open = [](const std::string& target) { return OpenURL(target); };
    state.Online = std::make_unique<TOnline>(
        LoadGameScoreSettings(form.UserPathOf(std::string(OnlineSettingsFileName))), nullptr,
        std::move(hooks));
  }
  return *state.Online;
}

std::string WebSiteAddress(TMainForm& form) { return OnlineOf(form).WebSite(); }

void GoWebSite(TMainForm& form) {
  TOnline& online = OnlineOf(form);
  online.GoServicePage(online.WebSite());
}

void GoOnlineTable(TMainForm& form) {
  TOnline& online = OnlineOf(form);
  online.GoServicePage(online.OnlineTable());
}

void OpenPlayUrlOnQuit(TMainForm& form) {
  OnlineOf(form).OpenPlayUrl(form.PathOf(std::string(PlayUrlFileName)));
}

void SendScore(TMainForm& form) {
  // The name as entered into the table, the country as typed, and the game that scored it.
  OnlineOf(form).SendScore(form.PlayerName, form.Score, form.State<TOptionsState>().Country,
                           form.RecordingSoFar ? form.RecordingSoFar() : std::string());
}

}  // namespace vh
