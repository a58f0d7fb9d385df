#include "read/pipeline.h"

#include <string>
#include <utility>

#include "model/bulk_intern.h"
#include "read/lang/go/frontend.h"
#include "read/lang/python/frontend.h"
#include "read/lang/rust/frontend.h"
#include "read/lang/typescript/frontend.h"
#include "read/workspace/path_glob.h"
#include "util/files.h"
#include "util/free_memory.h"
#include "util/utf8.h"
#include "util/worker_pool.h"

namespace ordwell {
namespace {

std::string no_workspace_message(const std::vector<Language>& languages,
                                 const std::filesystem::path& root) {
  std::string wanted;
  if (languages.empty()) {
    wanted = "Rust, TypeScript, Go or Python";
  } else {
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

std::vector<std::unique_ptr<LanguageFrontend>> all_frontends() {
  std::vector<std::unique_ptr<LanguageFrontend>> frontends;
  frontends.push_back(std::make_unique<rust::RustFrontend>());
  frontends.push_back(std::make_unique<typescript::TypeScriptFrontend>());
  frontends.push_back(std::make_unique<go::GoFrontend>());
  frontends.push_back(std::make_unique<python::PythonFrontend>());
  return frontends;
}

Result<Reading> discover_workspace(const std::filesystem::path& root,
                                   const Configuration& configuration,
                                   const std::vector<Language>& languages,
                                   const std::vector<std::string>& exclude) {
  Reading reading{all_frontends(), {}, WorkspaceLayout(root), {}, Interner()};
  reading.layout.excluded.globs = exclude;
  std::vector<LanguageFrontend*> chosen;
  for (const auto& frontend : reading.frontends) {
    if (wanted(languages, frontend->language()) && frontend->detect(root)) {
      chosen.push_back(frontend.get());
    }
  }
  if (chosen.empty()) return Error{no_workspace_message(languages, root)};
  for (LanguageFrontend* frontend : chosen) {
    Status status = frontend->discover(root, configuration, reading.layout);
    if (!status.ok()) return status.error();
    reading.selected.push_back(frontend);
  }
  return reading;
}

void extract_all(Reading& reading, const Configuration& configuration, unsigned workers) {
  const LanguageFrontend* by_language[4] = {};
  for (const LanguageFrontend* frontend : reading.selected) {
    by_language[static_cast<int>(frontend->language())] = frontend;
  }
  WorkspaceLayout& layout = reading.layout;
  std::vector<std::unique_ptr<FileSummary>>& extracted = layout.extracted;
  extracted.resize(layout.files.size());
  std::vector<std::size_t> positions(layout.files.size());
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
  reading.summaries = parallel_map(positions, workers, [&](std::size_t i) {
    // Each worker takes only its own file's entry, so nothing is shared.
    if (extracted[i]) {
      FileSummary summary = std::move(*extracted[i]);
      extracted[i].reset();
      return summary;
    }
    const DiscoveredFile& file = layout.files[i];
    std::optional<std::string> text = read_file(file.path);
    if (!text) text = std::string();
    replace_invalid_utf8(*text);
    return by_language[static_cast<int>(file.language)]->extract_file(file, *text, configuration);
  });
  extracted.clear();
  extracted.shrink_to_fit();
}

void mark_generated(Reading& reading, const std::vector<std::string>& globs) {
  if (globs.empty()) return;
  for (std::size_t i = 0; i < reading.summaries.size(); ++i) {
    if (matches_any_glob(reading.layout.files[i].relative_path, globs)) {
      reading.summaries[i].generated = true;
    }
  }
}

namespace {

// The summaries' name tables as the lists bulk interning reads.
struct SummaryNames {
  std::vector<FileSummary>& summaries;
  std::size_t size() const { return summaries.size(); }
  std::size_t count(std::size_t file) const { return summaries[file].names.size(); }
  std::string_view text(std::size_t file, std::uint32_t name) const {
    return summaries[file].text(name);
  }
  std::vector<Symbol>& symbols(std::size_t file) { return summaries[file].symbols; }
};

}  // namespace

void intern_names(Reading& reading) {
  std::size_t names = 0;
  for (const FileSummary& summary : reading.summaries) names += summary.names.size();
  // A small workspace is interned on this thread: there the threads' start
  // costs more than they save.
  constexpr std::size_t kThreadedNames = std::size_t{1} << 16;
  if (names >= kThreadedNames) {
    SummaryNames lists{reading.summaries};
    intern_in_bulk(reading.names, lists, default_worker_count());
    return;
  }
  for (FileSummary& summary : reading.summaries) {
    summary.symbols.resize(summary.names.size());
    for (NameId id = 0; id < summary.names.size(); ++id) {
      summary.symbols[id] = reading.names.intern(summary.text(id));
    }
  }
}

Result<Reading> read_workspace(const std::filesystem::path& root,
                               const Configuration& configuration,
                               const std::vector<Language>& languages,
                               const std::vector<std::string>& exclude) {
  Result<Reading> reading = discover_workspace(root, configuration, languages, exclude);
  if (!reading.ok()) return reading;
  // Extraction, and Rust's discovery, parse on worker threads, whose freed
  // trees would otherwise stay mapped under what the next stage allocates.
  release_other_threads_free_memory();
  extract_all(reading.value(), configuration, default_worker_count());
  release_other_threads_free_memory();
  intern_names(reading.value());
  return reading;
}

}  // namespace ordwell
