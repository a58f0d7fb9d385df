/*
 * Builds the SARIF log as a tree of ordered JSON objects and turns it into text as the last step.
 * The log's one run holds the tool with a rule for each entry of kAllLints, then a result per
 * diagnostic, whose own place and circle hops go through the same location code. Results point
 * back to their rules by index, so both sides must follow the order of kAllLints. Keys are printed
 * in the order they are first assigned, so moving an assignment changes the text.
 */
#include "report/sarif.h"

#include <cstddef>

#include "report/json.h"
#include "report/rule_help.h"
#include "util/fatal.h"
#include "version.h"

namespace ordwell::sarif {
namespace {

using Json = nlohmann::ordered_json;

Json text_object(std::string text) {
  Json object;
  object["text"] = std::move(text);
  return object;
}

// The index is also the rule's place in the driver's "rules", which render fills from the same
// array. The lint must be in kAllLints, since finding it is what ends the loop.
std::size_t rule_index(Lint lint) {
  std::size_t index = 0;
  while (kAllLints[index] != lint) ++index;
  return index;
}

}  // namespace

Json rule_json(Lint lint, std::string_view docs_base) {
  const RuleHelp& help = rule_help(lint);
  Json rule;
  rule["id"] = std::string(wire_name(lint));
  rule["name"] = std::string(help.name);
  rule["shortDescription"] = text_object(std::string(meaning(lint)));
  rule["fullDescription"] = text_object(std::string(help.full_description));
  rule["defaultConfiguration"] = Json::object({{"level", "error"}});
  std::string uri = help_uri(docs_base, lint);
  if (!uri.empty()) rule["helpUri"] = std::move(uri);
  Json help_object;
  help_object["text"] = help_text(lint);
  help_object["markdown"] = help_markdown(lint);
  rule["help"] = std::move(help_object);
  return rule;
}

std::string encode_uri(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri;
  uri.reserve(path.size());
  for (char c : path) {
    // A plain char may be negative from 0x80 up, and the shift below would then index outside
    // kHex. Byte 0xC3 splits into 12 and 3, giving "%C3".
    auto byte = static_cast<unsigned char>(c);
    bool kept = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                c == '/';
    if (kept) {
      uri += c;
    } else if (c == '\\') {
      uri += '/';
    } else {
      // "%" is encoded too, so a path must pass through here once: a second pass would turn "%20"
      // into "%2520".
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xf];
    }
  }
  return uri;
}

Json location_json(const Location& location, const SourceRoot& root) {
  Json artifact;
  artifact["uri"] = encode_uri(root.path(location.file));
  if (root.below_top()) artifact["uriBaseId"] = std::string(kSourceRootId);
  Json region;
  // SARIF counts lines from 1.
  region["startLine"] = location.line == 0 ? 1 : location.line;
  region["startColumn"] = 1;
  Json physical;
  physical["artifactLocation"] = std::move(artifact);
  physical["region"] = std::move(region);
  Json object;
  object["physicalLocation"] = std::move(physical);
  return object;
}

Json result_json(const Diagnostic& diagnostic, const SourceRoot& root) {
  Json result;
  result["ruleId"] = std::string(wire_name(diagnostic.lint));
  result["ruleIndex"] = rule_index(diagnostic.lint);
  result["level"] = "error";
  std::string text = diagnostic.message;
  for (const std::string& note : diagnostic.notes) {
    text += '\n';
    text += note;
  }
  result["message"] = text_object(std::move(text));
  // SARIF readers use fingerprints to match a finding across runs, so renaming this entry or
  // forming keys differently makes known findings look new.
  result["partialFingerprints"] = Json::object({{"ordwell/v1", diagnostic.key}});
  if (diagnostic.location) {
    result["locations"] = Json::array({location_json(*diagnostic.location, root)});
  }
  // Null when the diagnostic holds another kind of picture.
  const auto* circle = std::get_if<CirclePicture>(&diagnostic.picture);
  if (circle && !circle->steps.empty()) {
    Json related = Json::array();
    for (std::size_t n = 0; n < circle->steps.size(); ++n) {
      const Step& step = circle->steps[n];
      Json location = location_json(step.location, root);
      location["id"] = n;
      location["message"] = text_object("`" + step.from + "`: " + step.text);
      related.push_back(std::move(location));
    }
    result["relatedLocations"] = std::move(related);
  }
  return result;
}

std::string render(const std::vector<Diagnostic>& diagnostics, const SourceRoot& root) {
  Json driver;
  driver["name"] = std::string(kProgramName);
  driver["version"] = std::string(kVersion);
  // Left out only when the build names no home page.
  if (!kHomePage.empty()) driver["informationUri"] = std::string(kHomePage);
  driver["rules"] = Json::array();
  for (Lint lint : kAllLints) driver["rules"].push_back(rule_json(lint, kDocsUrl));

  Json run;
  run["tool"] = Json::object({{"driver", std::move(driver)}});
  // The same condition as in location_json, so that a "uriBaseId" there has its entry here.
  if (root.below_top()) {
    Json top;
    top["uri"] = "file://" + encode_uri(root.top);
    top["description"] = text_object("the top of the git work tree");
    run["originalUriBaseIds"] = Json::object({{std::string(kSourceRootId), std::move(top)}});
  }
  run["results"] = Json::array();
  for (const Diagnostic& diagnostic : diagnostics)
    run["results"].push_back(result_json(diagnostic, root));

  Json log;
  log["$schema"] = std::string(kSarifSchema);
  log["version"] = "2.1.0";
  log["runs"] = Json::array({std::move(run)});
  // URIs are plain ASCII by now, but messages and keys go in as they come, and nlohmann's dump
  // throws by default on text that is not UTF-8.
  try {
    return pretty_json(log);
  } catch (const nlohmann::ordered_json::exception&) {
    fatal("diagnostics serialize to SARIF");
  }
}

}  // namespace ordwell::sarif
