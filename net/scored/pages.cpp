#include "net/scored/pages.h"

#include <ctime>

#include "net/recording_upload.h"
#include "net/score_protocol.h"

namespace vh {

namespace {

constexpr std::string_view Style =
    "body{background:#10140f;color:#c0dcc0;font-family:sans-serif;margin:2em auto;max-width:46em}"
    "h1{color:#4cae4c}a{color:#8fd18f}"
    "table{border-collapse:collapse;width:100%}"
    "th,td{padding:.3em .8em;border-bottom:1px solid #2c3a2c;text-align:left}"
    "td.n{text-align:right}th{color:#4cae4c}td.v{color:#7fe07f}td.f{color:#e08f7f}";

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

std::string TableLink() { return std::string(ScoreScriptPath) + "?" + std::string(OnlineTableQuery); }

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

std::string RecordingLink(int64_t id) { return std::string(RecordingPath) + "?id=" + std::to_string(id); }

std::string RenderTablePage(const std::vector<TListedRow>& rows, bool verifiedOnly, bool checks) {
  std::string page = Head(verifiedOnly ? "Vexhollow - verified results" : "Vexhollow - online table");
  page += verifiedOnly ? "<h1>Verified results</h1>\n" : "<h1>Online table</h1>\n";
  if (checks) {
    page += verifiedOnly ? "<p>Only results whose game the service replayed and found as sent. <a href=\"" +
                               HtmlEscape(TableLink()) + "\">All results</a></p>\n"
                         : "<p>A verified result's game was replayed by the service and scored as sent; its "
                           "recording plays with <code>vexhollow --replay FILE</code>. <a href=\"" +
                               HtmlEscape(TableLink() + "&verified") + "\">Verified results only</a></p>\n";
  }
  if (rows.empty()) {
    page += "<p>No results yet.</p>\n";
  } else {
    page += "<table>\n<tr><th>#</th><th>Name</th><th>Score</th><th>Country</th><th>Date</th>";
    if (checks) page += "<th>Checked</th>";
    page += "</tr>\n";
    int place = 0;
    for (const auto& listed : rows) {
      const TScoreRow& row = listed.Row;
      page += "<tr><td class=\"n\">" + std::to_string(++place) + "</td><td>" + HtmlEscape(row.Name) +
              "</td><td class=\"n\">" + std::to_string(row.Score) + "</td><td>" + HtmlEscape(row.Country) +
              "</td><td>" + HtmlEscape(Date(row.When)) + "</td>";
      if (checks) {
        if (listed.Verification == VerifiedText) {
          page += "<td class=\"v\">&#10003; verified (<a href=\"" + HtmlEscape(RecordingLink(listed.Id)) +
                  "\">recording</a>)</td>";
        } else {
          page += std::string("<td") + (listed.Verification.starts_with("failed") ? " class=\"f\"" : "") +
                  ">" + HtmlEscape(listed.Verification) + "</td>";
        }
      }
      page += "</tr>\n";
    }
    page += "</table>\n";
  }
  page += "<p><a href=\"/\">Vexhollow</a></p>\n</body></html>\n";
  return page;
}

}  // namespace vh
