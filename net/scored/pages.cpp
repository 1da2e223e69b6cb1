#include "net/scored/pages.h"

#include <ctime>

#include "net/score_protocol.h"

namespace vh {

namespace {

constexpr std::string_view Style =
    "body{background:#10140f;color:#c0dcc0;font-family:sans-serif;margin:2em auto;max-width:46em}"
    "h1{color:#4cae4c}a{color:#8fd18f}"
    "table{border-collapse:collapse;width:100%}"
    "th,td{padding:.3em .8em;border-bottom:1px solid #2c3a2c;text-align:left}"
    "td.n{text-align:right}th{color:#4cae4c}";

std::string Head(std::string_view title) {
  std::string page = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>";
  page += HtmlEscape(title);
  page += "</title><style>";
  page += Style;
  page += "</style></head><body>\n";
  return page;
}

std::string Date(int64_t when) {
  const std::time_t time = static_cast<std::time_t>(when);
  std::tm parts{};
  if (gmtime_r(&time, &parts) == nullptr) return {};
  char text[32];
  if (std::strftime(text, sizeof text, "%Y-%m-%d", &parts) == 0) return {};
  return text;
}

std::string TableLink() {
  return std::string(ScoreScriptPath) + "?" + std::string(OnlineTableQuery);
}

}  // namespace

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string RenderHomePage() {
  std::string page = Head("Vexhollow");
  page +=
      "<h1>Vexhollow</h1>\n"
      "<p>A top-down action game: walk the endless catacombs, keep the monsters off and find the "
      "portal to the next level.</p>\n"
      "<p>Tick the send mark when you enter your name after a good game, and your result "
      "appears on the <a href=\"";
  page += HtmlEscape(TableLink());
  page += "\">online table</a>.</p>\n</body></html>\n";
  return page;
}

std::string RenderTablePage(const std::vector<TScoreRow>& rows) {
  std::string page = Head("Vexhollow - online table");
  page += "<h1>Online table</h1>\n";
  if (rows.empty()) {
    page += "<p>No results yet.</p>\n";
  } else {
    page += "<table>\n<tr><th>#</th><th>Name</th><th>Score</th><th>Country</th><th>Date</th></tr>\n";
    int place = 0;
    for (const auto& row : rows) {
      page += "<tr><td class=\"n\">" + std::to_string(++place) + "</td><td>" + HtmlEscape(row.Name) +
              "</td><td class=\"n\">" + std::to_string(row.Score) + "</td><td>" + HtmlEscape(row.Country) +
              "</td><td>" + HtmlEscape(Date(row.When)) + "</td></tr>\n";
    }
    page += "</table>\n";
  }
  page += "<p><a href=\"/\">Vexhollow</a></p>\n</body></html>\n";
  return page;
}

}  // namespace vh
