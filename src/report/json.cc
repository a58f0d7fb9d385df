#include "report/json.h"

#include <utility>

namespace ordwell {

nlohmann::ordered_json diagnostic_json(const Diagnostic& diagnostic) {
  nlohmann::ordered_json object;
  object["lint"] = std::string(wire_name(diagnostic.lint));
  object["key"] = diagnostic.key;
  object["message"] = diagnostic.message;
  object["notes"] = nlohmann::ordered_json::array();
  for (const std::string& note : diagnostic.notes) object["notes"].push_back(note);
  if (diagnostic.location) {
    object["file"] = diagnostic.location->file;
    object["line"] = diagnostic.location->line;
  } else {
    object["file"] = nullptr;
    object["line"] = nullptr;
  }
  // The ties to cut, so that tools need not read them out of the note.
  if (diagnostic.lint == Lint::ModuleCycle || diagnostic.lint == Lint::Tangle) {
    object["cut"] = nlohmann::ordered_json::array();
    for (const CutTie& tie : diagnostic.cut) {
      nlohmann::ordered_json entry;
      entry["user"] = tie.user;
      entry["used"] = tie.used;
      entry["items"] = tie.items;
      entry["file"] = tie.location.file;
      entry["line"] = tie.location.line;
      object["cut"].push_back(std::move(entry));
    }
  }
  return object;
}

std::string render_json(const std::vector<Diagnostic>& diagnostics, std::size_t fixed_entries,
                        const std::optional<std::string>& allow_path,
                        const std::vector<UnusedAllow>& unused_allows) {
  nlohmann::ordered_json document;
  document["ok"] = diagnostics.empty();
  document["count"] = diagnostics.size();
  document["fixed_allowed"] = fixed_entries;
  document["diagnostics"] = nlohmann::ordered_json::array();
  for (const Diagnostic& diagnostic : diagnostics) {
    document["diagnostics"].push_back(diagnostic_json(diagnostic));
  }
  if (allow_path) document["allow_path"] = *allow_path;
  // Present only when there is one, so that a document without allow
  // comments keeps its shape.
  if (!unused_allows.empty()) {
    document["unused_allows"] = nlohmann::ordered_json::array();
    for (const UnusedAllow& unused : unused_allows) {
      nlohmann::ordered_json object;
      object["file"] = unused.file;
      object["line"] = unused.line;
      object["lint"] = unused.lint;
      document["unused_allows"].push_back(std::move(object));
    }
  }
  return pretty_json(document);
}

std::string pretty_json(const nlohmann::ordered_json& document) {
  // The replace handler cannot throw on bad UTF-8, and nothing else in
  // serialising an in-memory value can fail.
  return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace ordwell
