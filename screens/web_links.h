// The menu's links to the outside: the web site, the online table, the shortcut opened when
// quitting, and sending a result to the score service.
#pragma once

#include <string>

namespace vh {

class TMainForm;

// The web site's address, as page 3 of the help shows it.
std::string WebSiteAddress(TMainForm& form);
void GoWebSite(TMainForm& form);
void GoOnlineTable(TMainForm& form);
// Quitting from the main menu opens "play.url" when the run folder has it.
void OpenPlayUrlOnQuit(TMainForm& form);
// Sends the entered result (name, score, country) to the score service.
void SendScore(TMainForm& form);

}  // namespace vh
