#include "read/pipeline.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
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
#include "util/stream_pool.h"
#include "util/utf8.h"
#include "util/worker_pool.h"

namespace ordwell {
namespace {

// Joins the requested languages in the order the caller gave them, as in "go or python"; an empty
// list means no restriction, so all four are named.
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

// This order carries through to `selected` and to the order in which frontends add to the layout.
std::vector<std::unique_ptr<LanguageFrontend>> all_frontends() {
  std::vector<std::unique_ptr<LanguageFrontend>> frontends;
  frontends.push_back(std::make_unique<rust::RustFrontend>());
  frontends.push_back(std::make_unique<typescript::TypeScriptFrontend>());
  frontends.push_back(std::make_unique<go::GoFrontend>());
  frontends.push_back(std::make_unique<python::PythonFrontend>());
  return frontends;
}

namespace {

// The selected frontends by language, null where none is.
using ByLanguage = std::array<const LanguageFrontend*, 4>;

ByLanguage by_language(const std::vector<const LanguageFrontend*>& selected) {
  ByLanguage frontends{};
  for (const LanguageFrontend* frontend : selected) {
    frontends[static_cast<int>(frontend->language())] = frontend;
  }
  return frontends;
}

FileSummary extract_one(const ByLanguage& frontends, const DiscoveredFile& file,
                        const Configuration& configuration) {
  std::optional<std::string> text = read_file(file.path);
  if (!text) text = std::string();
  replace_invalid_utf8(*text);
  return frontends[static_cast<int>(file.language)]->extract_file(file, *text, configuration);
}

// Selects the frontends of the workspace at `root`; nothing is discovered
// yet.
Result<Reading> select_frontends(const std::filesystem::path& root,
                                 const std::vector<Language>& languages,
                                 const std::vector<std::string>& exclude) {
  Reading reading{all_frontends(), {}, WorkspaceLayout(root), {}, Interner()};
  reading.layout.excluded.globs = exclude;
  for (const auto& frontend : reading.frontends) {
    if (wanted(languages, frontend->language()) && frontend->detect(root)) {
      reading.selected.push_back(frontend.get());
    }
  }
  if (reading.selected.empty()) return Error{no_workspace_message(languages, root)};
  return reading;
}

// Runs the selected frontends' discovery, telling `files_ready` each time
// the files listed so far are final: when a frontend's discovery says so,
// and when it ends.
Status discover_files(Reading& reading, const Configuration& configuration,
                      const std::function<void()>& files_ready) {
  reading.layout.on_files_ready = files_ready;
  // In the fixed order, which `selected` keeps.
  for (const auto& frontend : reading.frontends) {
    if (std::find(reading.selected.begin(), reading.selected.end(), frontend.get()) ==
        reading.selected.end()) {
      continue;
    }
    Status status = frontend->discover(reading.layout.root, configuration, reading.layout);
    if (!status.ok()) return status;
    reading.layout.files_ready();
  }
  reading.layout.on_files_ready = nullptr;
  return {};
}

}  // namespace

Result<Reading> discover_workspace(const std::filesystem::path& root,
                                   const Configuration& configuration,
                                   const std::vector<Language>& languages,
                                   const std::vector<std::string>& exclude) {
  Result<Reading> reading = select_frontends(root, languages, exclude);
  if (!reading.ok()) return reading;
  Status status = discover_files(reading.value(), configuration, nullptr);
  if (!status.ok()) return status.error();
  return reading;
}

void extract_all(Reading& reading, const Configuration& configuration, unsigned workers) {
  ByLanguage frontends = by_language(reading.selected);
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
    return extract_one(frontends, layout.files[i], configuration);
  });
  extracted.clear();
  extracted.shrink_to_fit();
}

Result<Reading> discover_and_extract(const std::filesystem::path& root,
                                     const Configuration& configuration,
                                     const std::vector<Language>& languages, unsigned workers,
                                     const std::vector<std::string>& exclude) {
  Result<Reading> selected = select_frontends(root, languages, exclude);
  if (!selected.ok()) return selected;
  Reading& reading = selected.value();
  const ByLanguage frontends = by_language(reading.selected);
  // A file to extract, copied: the layout's list moves as it grows.
  auto weigh = [](const DiscoveredFile& file) -> std::uint64_t {
    struct stat status {};
    return ::stat(file.path.c_str(), &status) == 0 ? status.st_size : 0;
  };
  auto work = [&](const DiscoveredFile& file) {
    return extract_one(frontends, file, configuration);
  };
  // Made after the reading, so that it stops before the frontends its
  // workers use are gone, as when discovery fails.
  StreamPool<DiscoveredFile, FileSummary, decltype(weigh), decltype(work)> pool(workers, weigh,
                                                                                work);
  // The positions of the files handed to the pool, in the order handed. A
  // file its discovery extracted already is not handed at all: thousands of
  // empty turns would only have the workers fight over the pool's lock.
  std::vector<std::size_t> pooled;
  std::size_t handed = 0;
  const WorkspaceLayout& layout = reading.layout;
  auto files_ready = [&] {
    // Rust's discovery parses on threads of its own; what they freed goes
    // back before extraction allocates on top of it.
    if (handed < layout.extracted.size()) release_other_threads_free_memory();
    for (; handed < layout.files.size(); ++handed) {
      if (handed < layout.extracted.size() && layout.extracted[handed]) continue;
      pooled.push_back(handed);
      pool.add(layout.files[handed]);
    }
  };
  Status status = discover_files(reading, configuration, files_ready);
  if (!status.ok()) return status.error();
  std::vector<FileSummary> done = pool.finish();
  if (pooled.size() == layout.files.size()) {
    // Every file went through the pool, in order: its list is the result.
    reading.summaries = std::move(done);
  } else {
    reading.summaries.resize(layout.files.size());
    for (std::size_t k = 0; k < pooled.size(); ++k) {
      reading.summaries[pooled[k]] = std::move(done[k]);
    }
  }
  std::vector<std::unique_ptr<FileSummary>>& extracted = reading.layout.extracted;
  for (std::size_t i = 0; i < extracted.size(); ++i) {
    if (extracted[i]) reading.summaries[i] = std::move(*extracted[i]);
  }
  extracted.clear();
  extracted.shrink_to_fit();
  return selected;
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
  Result<Reading> reading =
      discover_and_extract(root, configuration, languages, default_worker_count(), exclude);
  if (!reading.ok()) return reading;
  // Extraction, and Rust's discovery, parse on worker threads, whose freed
  // trees would otherwise stay mapped under what the next stage allocates.
  release_other_threads_free_memory();
  intern_names(reading.value());
  return reading;
}

}  // namespace ordwell
