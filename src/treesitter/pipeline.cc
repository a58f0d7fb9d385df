/*
 * Turns a start directory into a Model in three steps: discovery fills a Reading with frontends
 * and layout, extraction adds one summary per file, and the resolver consumes both. Discovery
 * errors end the run early, while an unreadable file does not.
 */
#include "treesitter/pipeline.h"

#include <string>
#include <utility>

#include "treesitter/resolve/resolver.h"
#include "treesitter/root_search.h"
#include "treesitter/worker_pool.h"
#include "util/files.h"

namespace ordwell {
namespace {

std::string no_workspace_message(const std::vector<Language>& languages,
                                 const std::filesystem::path& root) {
  std::string wanted;
  if (languages.empty()) {
    wanted = "Rust, TypeScript, Go or Python";
  } else {
    // The separator goes in only once something is written, so two languages give one " or " and a
    // single language none.
    for (Language language : languages) {
      if (!wanted.empty()) wanted += " or ";
      wanted += language_name(language);
    }
  }
  return "no " + wanted + " workspace found in `" + root.string() + "`";
}

bool wanted(const std::vector<Language>& languages, Language language) {
  if (languages.empty()) return true;
  for (Language l : languages) {
    if (l == language) return true;
  }
  return false;
}

}  // namespace

Result<Reading> discover_workspace(const std::filesystem::path& start,
                                   const Configuration& configuration,
                                   const std::vector<Language>& languages) {
  std::filesystem::path root = find_workspace_root(start);
  Reading reading{all_frontends(), {}, WorkspaceLayout(root), {}};
  for (const auto& frontend : reading.frontends) {
    if (wanted(languages, frontend->language()) && frontend->detect(root)) {
      // These raw pointers stay valid when the Reading is moved, since the unique_ptrs keep the
      // frontends at the same heap addresses.
      reading.selected.push_back(frontend.get());
    }
  }
  if (reading.selected.empty()) return Error{no_workspace_message(languages, root)};
  for (const LanguageFrontend* frontend : reading.selected) {
    Status status = frontend->discover(root, configuration, reading.layout);
    if (!status.ok()) return status.error();
  }
  return reading;
}

void extract_all(Reading& reading, const Configuration& configuration, unsigned workers) {
  // Indexed by the Language value, which must be below 4. Slots of unselected languages stay null,
  // so every file in the layout must belong to a selected frontend.
  const LanguageFrontend* by_language[4] = {};
  for (const LanguageFrontend* frontend : reading.selected) {
    by_language[static_cast<int>(frontend->language())] = frontend;
  }
  reading.summaries = parallel_map(reading.layout.files, workers, [&](const DiscoveredFile& file) {
    std::optional<std::string> text = read_file(file.path);
    // Skipping the file instead would shift later summaries away from their files' indices.
    if (!text || !is_valid_utf8(*text)) text = std::string();
    return by_language[static_cast<int>(file.language)]->extract_file(file, *text, configuration);
  });
}

Result<Model> build(const std::filesystem::path& start, const Configuration& configuration,
                    const std::vector<Language>& languages) {
  Result<Reading> reading = discover_workspace(start, configuration, languages);
  if (!reading.ok()) return reading.error();
  extract_all(reading.value(), configuration, default_worker_count());
  Reading& done = reading.value();
  // Layout and summaries are given away, but `reading` still owns the frontends that `selected`
  // points to until the resolver returns.
  return Resolver::run(std::move(done.layout), std::move(done.summaries), done.selected);
}

}  // namespace ordwell
