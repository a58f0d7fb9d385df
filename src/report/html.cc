/*
 * Builds the web page as one string. The report is first gathered into a JSON document, reusing
 * the JSON report's records and the text report's summary and drawings, and that document is then
 * set between the embedded styles, body and scripts. Workspace text reaches the page by two routes
 * with different escaping: the title uses HTML entities, while the data uses a JSON escape,
 * because a script element's content is not decoded for entities.
 */
#include "report/html.h"

#include <nlohmann/json.hpp>

#include "assets/cose_base_js.h"
#include "assets/cytoscape_fcose_js.h"
#include "assets/cytoscape_js.h"
#include "assets/layout_base_js.h"
#include "assets/report_body_html.h"
#include "assets/report_css.h"
#include "assets/report_js.h"
#include "report/draw.h"
#include "report/json.h"
#include "report/rule_help.h"
#include "report/text.h"
#include "version.h"

namespace ordwell {
namespace {

// Nothing may be fetched, framed or sent: the page is whole as written.
// Its own inline scripts and styles are all it runs.
constexpr std::string_view kPolicy =
    "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
    "img-src data:; base-uri 'none'; form-action 'none'";

// Covers both quote characters too, so the result also fits inside an attribute value. The input
// is read once, so the "&" of an entity written here is not escaped again.
std::string html_escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Index 0 is a real position, so a missing index has to be null and not a number.
nlohmann::ordered_json optional_index(const std::optional<std::size_t>& index) {
  if (!index) return nullptr;
  return *index;
}

// Packages, modules, ties and circles are written in the graph's own order, so a position means
// the same in the JSON as in the ModuleGraph. Reordering or filtering one list here would break
// the indexes that point into it.
nlohmann::ordered_json graph_json(const ModuleGraph& graph) {
  nlohmann::ordered_json out;
  out["packages"] = nlohmann::ordered_json::array();
  for (const ModuleGraph::Package& package : graph.packages)
    out["packages"].push_back(package.name);
  out["modules"] = nlohmann::ordered_json::array();
  for (const ModuleGraph::Module& module : graph.modules) {
    nlohmann::ordered_json entry;
    entry["name"] = module.name;
    entry["package"] = optional_index(module.package);
    entry["circle"] = optional_index(module.circle);
    entry["focus"] = module.focus;
    out["modules"].push_back(std::move(entry));
  }
  // Ties are the bulk of a large graph: each one is a short row
  // [user, used, items, circle or null, cut].
  out["ties"] = nlohmann::ordered_json::array();
  // The columns have no names, so the page's script can tell them apart by position only: a change
  // of order or a new column must be made on both sides. A tie outside any circle has null in the
  // fourth place.
  for (const ModuleGraph::Tie& tie : graph.ties) {
    out["ties"].push_back(nlohmann::ordered_json::array(
        {tie.user, tie.used, tie.items, optional_index(tie.circle), tie.cut}));
  }
  out["circles"] = nlohmann::ordered_json::array();
  for (const ModuleGraph::Circle& circle : graph.circles) {
    nlohmann::ordered_json entry;
    entry["key"] = circle.key;
    entry["members"] = circle.members;
    out["circles"].push_back(std::move(entry));
  }
  return out;
}

// Drawn without paint, so no colour codes get into the page. Every line, the last included, ends
// with a line feed.
std::string drawing_text(const Picture& picture) {
  std::string text;
  for (const std::string& line : draw(picture, Paint{false})) text += line + '\n';
  return text;
}

}  // namespace

// `diagnostics` and `graph` are dereferenced without a check and must be set, although both
// default to null; only `unused_allows` may stay null.
std::string html_report_data(const HtmlReport& report) {
  const std::vector<Diagnostic>& diagnostics = *report.diagnostics;
  nlohmann::ordered_json data;
  data["workspace"] = report.workspace;
  data["version"] = std::string(kVersion);
  data["summary"] = render_summary(diagnostics, Paint{false});
  data["lints"] = nlohmann::ordered_json::array();
  // Counted by index because `lint_pages` runs parallel to `kAllLints`. A shorter list is allowed:
  // the lints past its end get an empty page.
  for (std::size_t i = 0; i < std::size(kAllLints); ++i) {
    Lint lint = kAllLints[i];
    nlohmann::ordered_json entry;
    entry["name"] = std::string(wire_name(lint));
    entry["meaning"] = std::string(meaning(lint));
    entry["page"] = i < report.lint_pages.size() ? std::string(report.lint_pages[i]) : "";
    entry["url"] = sarif::help_uri(kDocsUrl, lint);
    data["lints"].push_back(std::move(entry));
  }
  data["findings"] = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < diagnostics.size(); ++i) {
    nlohmann::ordered_json entry = diagnostic_json(diagnostics[i]);
    // Packages are matched to diagnostics by position, so both lists need the same order; a
    // diagnostic past the end of `packages` gets an empty name.
    entry["package"] = i < report.packages.size() ? report.packages[i] : "";
    entry["drawing"] = drawing_text(diagnostics[i].picture);
    data["findings"].push_back(std::move(entry));
  }
  data["unused_allows"] = nlohmann::ordered_json::array();
  // A null list and an empty one give the same result, an empty array.
  if (report.unused_allows) {
    for (const UnusedAllow& unused : *report.unused_allows) {
      nlohmann::ordered_json entry;
      entry["file"] = unused.file;
      entry["line"] = unused.line;
      entry["lint"] = unused.lint;
      data["unused_allows"].push_back(std::move(entry));
    }
  }
  data["graph"] = graph_json(*report.graph);
  // Compact output, with non-ASCII text kept as UTF-8. The replace handler matters because names
  // and notes may hold bytes that are not UTF-8, on which the default handler would throw.
  std::string text = data.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // "<" only ever stands inside a JSON string, where "\u003c" means the
  // same.
  std::string escaped;
  // A lower bound only: each "<" grows from one character to six.
  escaped.reserve(text.size());
  for (char c : text) {
    if (c == '<') {
      escaped += "\\u003c";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string render_html(const HtmlReport& report) {
  std::string page;
  page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  page +=
      "<meta http-equiv=\"Content-Security-Policy\" content=\"" + std::string(kPolicy) + "\">\n";
  page += "<meta name=\"referrer\" content=\"no-referrer\">\n";
  page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  page +=
      "<title>" + html_escaped(std::string(kProgramName) + ": " + report.workspace) + "</title>\n";
  page += "<style>\n" + std::string(kReportCss) + "</style>\n</head>\n<body>\n";
  page += kReportBodyHtml;
  // The data goes in without html_escaped, as entities would reach the JSON parser as literal
  // text. The element stands before the scripts, so it is already in the document when they run.
  page += "<script type=\"application/json\" id=\"ordwell-data\">" + html_report_data(report) +
          "</script>\n";
  // The graph library and its layout, then the page's own script.
  for (std::string_view script :
       {kCytoscapeJs, kLayoutBaseJs, kCoseBaseJs, kCytoscapeFcoseJs, kReportJs}) {
    // Inline scripts run in the order they are written, so the list order counts: the layout
    // extension builds on the three libraries before it, and the page's own script comes last.
    page += "<script>\n";
    page += script;
    page += "\n</script>\n";
  }
  page += "</body>\n</html>\n";
  return page;
}

}  // namespace ordwell
