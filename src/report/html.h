// The web-page report (`--html`): one self-contained file with the findings
// of the run and the module graph, drawn and laid out in the browser by the
// graph library embedded at build time. The page loads nothing: its styles,
// scripts and data are inline, and its Content-Security-Policy forbids every
// load from elsewhere. Names, notes and paths are outside input, so the data
// travels as JSON in a non-executed script element, with every "<" escaped,
// and the page's script puts it into the document as text, never as markup.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lint/diagnostic.h"
#include "map/module_graph.h"

namespace ordwell {

// HtmlReport: what the page shows.
struct HtmlReport {
  // The workspace's name, for the page title.
  std::string workspace;
  // The diagnostics that remain after the baseline, in report order.
  const std::vector<Diagnostic>* diagnostics = nullptr;
  // The allow comments that suppress nothing, as the text report lists
  // them; none when absent.
  const std::vector<UnusedAllow>* unused_allows = nullptr;
  // Per diagnostic: the package its location lies in; empty when none.
  std::vector<std::string> packages;
  const ModuleGraph* graph = nullptr;
  // Per lint, in the order of `kAllLints`: its documentation page.
  std::vector<std::string_view> lint_pages;
};

// The report's data as the page's script reads it, with every "<" written
// as an escape so that no text in it can close the element it sits in.
std::string html_report_data(const HtmlReport& report);

// The whole page.
std::string render_html(const HtmlReport& report);

}  // namespace ordwell
