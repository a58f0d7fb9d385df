// What the SARIF report tells about each lint as a rule: its name, a longer
// description and the help a reviewer reads beside an alert, each a short
// form of the lint's documentation page (docs/lints/<wire name>.md). Worded
// for every language at once, with each language's own term where they
// differ, so that one log reads right for a mixed workspace too.
#pragma once

#include <string>
#include <string_view>

#include "lint/diagnostic.h"

namespace ordwell::sarif {

// RuleHelp: the texts of one rule.
struct RuleHelp {
  // The rule's name in CamelCase: "ModuleCycle".
  std::string_view name;
  // One or two sentences on what the lint reports.
  std::string_view full_description;
  // What it finds, then how to fix it; plain text, a paragraph each.
  std::string_view finds;
  std::string_view fix;
};

const RuleHelp& rule_help(Lint lint);

// The help as plain text and as Markdown: what the lint finds, then how to
// fix it.
std::string help_text(Lint lint);
std::string help_markdown(Lint lint);

// The address of the lint's page below `docs_base` (a base ending in "/" or
// not); empty when `docs_base` is empty.
std::string help_uri(std::string_view docs_base, Lint lint);

}  // namespace ordwell::sarif
