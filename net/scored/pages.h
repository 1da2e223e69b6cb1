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

// The rows best first as ListRows gives them, numbered from 1, with their country and date.
// With `checks` (the service checks recordings), each row says how its check went, a verified
// row links to its recording, and the page links to the table of verified results only
// (`verifiedOnly`: this is that table) or back to the whole table.
std::string RenderTablePage(const std::vector<TListedRow>& rows, bool verifiedOnly = false,
                            bool checks = false);

// The address of the recording of row `id`, as the table links to it.
std::string RecordingLink(int64_t id);

}  // namespace vh
