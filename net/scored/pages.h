// The service's HTML pages: the game's own small home page and the online table. Every text
// that goes into a page passes through HtmlEscape.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "net/scored/score_store.h"

namespace vh {

// & < > " ' as character references; everything else unchanged.
std::string HtmlEscape(std::string_view text);

std::string RenderHomePage();

// The rows best first as ListTable gives them, numbered from 1, with their country and date.
std::string RenderTablePage(const std::vector<TScoreRow>& rows);

}  // namespace vh
