#include "lint/layout.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "lint/focus.h"
#include "lint/wording.h"

namespace ordwell {
namespace {

// One directory's entries (file names, and subdirectory names with their
// "/"), and whether a file in focus lies at or below it.
struct Directory {
  std::set<std::string_view> entries;
  bool in_focus = false;
};

// The lines long-file counts: a Rust file's inline test modules are test
// code that merely shares the file.
std::uint64_t counted_lines(const File& file) {
  return file.lines - std::min(file.test_module_lines, file.lines);
}

Diagnostic long_file(const File& file, std::size_t limit) {
  std::uint64_t lines = counted_lines(file);
  Diagnostic diagnostic;
  diagnostic.lint = Lint::LongFile;
  diagnostic.key = file.path;
  diagnostic.message = "`" + file.path + "` is long: it has " + std::to_string(lines) +
                       (lines == 1 ? " line" : " lines") + ", more than " + std::to_string(limit);
  if (file.test_module_lines > 0) {
    diagnostic.notes.push_back("not counted: " + std::to_string(file.test_module_lines) +
                               " lines of inline test modules");
  }
  diagnostic.location = Location{file.path, 1};
  diagnostic.picture = MeasurePicture{"lines", lines, limit};
  return diagnostic;
}

// The file standing for the directory: a root file of some language inside
// it, else the Rust module file beside it that owns it, else its first file
// in byte order (one of its own before one below it), so that every finding
// has a place to point at.
Location directory_location(const Model& model, std::string_view directory,
                            const Directory& entries) {
  std::string prefix = directory.empty() ? "" : std::string(directory) + "/";
  for (std::string_view root : {"mod.rs", "lib.rs", "main.rs", "index.ts", "index.tsx", "index.js",
                                "index.jsx", "__init__.py"}) {
    if (entries.entries.contains(root)) return Location{prefix + std::string(root), 1};
  }
  if (!directory.empty()) {
    std::string owner = std::string(directory) + ".rs";
    for (const File& file : model.files) {
      if (file.path == owner && !file.counts_as_test()) return Location{owner, 1};
    }
  }
  for (std::string_view entry : entries.entries) {
    if (!entry.ends_with('/')) return Location{prefix + std::string(entry), 1};
  }
  // Only subdirectories: the first file below, and the directory holds one.
  const std::string* first = nullptr;
  for (const File& file : model.files) {
    if (file.counts_as_test() || !file.path.starts_with(prefix)) continue;
    if (!first || file.path < *first) first = &file.path;
  }
  return Location{first ? *first : prefix, 1};
}

Diagnostic wide_directory(const Model& model, std::string_view directory, const Directory& entries,
                          std::size_t limit) {
  std::string shown = directory.empty() ? "./" : std::string(directory) + "/";
  std::vector<std::string> files;
  std::vector<std::string> directories;
  for (std::string_view entry : entries.entries) {
    (entry.ends_with('/') ? directories : files).emplace_back(entry);
  }
  Diagnostic diagnostic;
  diagnostic.lint = Lint::WideDirectory;
  diagnostic.key = shown;
  diagnostic.message = "`" + shown + "` is wide: it holds " +
                       std::to_string(entries.entries.size()) +
                       " files and directories, more than " + std::to_string(limit);
  if (!files.empty()) {
    diagnostic.notes.push_back(std::to_string(files.size()) +
                               (files.size() == 1 ? " file: " : " files: ") + listed(files));
  }
  if (!directories.empty()) {
    diagnostic.notes.push_back(std::to_string(directories.size()) +
                               (directories.size() == 1 ? " directory: " : " directories: ") +
                               listed(directories));
  }
  diagnostic.location = directory_location(model, directory, entries);
  diagnostic.picture = MeasurePicture{"holds", entries.entries.size(), limit};
  return diagnostic;
}

}  // namespace

std::vector<Diagnostic> check_layout(const Model& model, std::optional<NodeId> focus,
                                     const LintSettings& settings) {
  std::vector<Diagnostic> found;
  for (const File& file : model.files) {
    if (file.counts_as_test()) continue;
    if (counted_lines(file) > settings.max_file_lines && in_focus(model.tree, file.node, focus)) {
      found.push_back(long_file(file, settings.max_file_lines));
    }
  }
  // Keyed by slices of the model's paths: nothing is copied while indexing.
  std::map<std::string_view, Directory> directories;
  for (const File& file : model.files) {
    if (file.counts_as_test()) continue;
    bool file_in_focus = in_focus(model.tree, file.node, focus);
    std::string_view path = file.path;
    std::size_t start = 0;
    while (start < path.size()) {
      std::size_t slash = path.find('/', start);
      std::size_t end = slash == std::string_view::npos ? path.size() : slash + 1;
      std::string_view parent = start == 0 ? std::string_view() : path.substr(0, start - 1);
      Directory& directory = directories[parent];
      directory.entries.insert(path.substr(start, end - start));
      directory.in_focus = directory.in_focus || file_in_focus;
      start = end;
    }
  }
  for (const auto& [directory, entries] : directories) {
    if (entries.in_focus && entries.entries.size() > settings.max_directory_entries) {
      found.push_back(wide_directory(model, directory, entries, settings.max_directory_entries));
    }
  }
  return found;
}

}  // namespace ordwell
