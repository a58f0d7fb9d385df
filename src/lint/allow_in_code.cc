#include "lint/allow_in_code.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace ordwell {
namespace {

bool allows_whole_file(const File& file, Lint lint) {
  return std::any_of(file.allows.begin(), file.allows.end(), [&](const AllowComment& allow) {
    return allow.before_declarations && names_lint(allow, lint);
  });
}

}  // namespace

bool names_lint(const AllowComment& allow, Lint lint) {
  return std::find(allow.lints.begin(), allow.lints.end(), wire_name(lint)) != allow.lints.end();
}

AllowedLines allowed_lines(const Model& model, Lint lint) {
  AllowedLines lines;
  for (std::size_t f = 0; f < model.files.size(); ++f) {
    for (const AllowComment& allow : model.files[f].allows) {
      if (names_lint(allow, lint)) lines.emplace(static_cast<FileId>(f), allow.applies_to);
    }
  }
  return lines;
}

bool is_allowed(const AllowedLines& lines, const Reference& reference) {
  return !lines.empty() && lines.contains({reference.file, reference.line});
}

std::vector<Diagnostic> drop_allowed(const Model& model, std::vector<Diagnostic> found) {
  // Long-file keys a file by its path, shallow-module a module by its shown
  // name; a module of several files (a Go package) is accepted by any one.
  std::set<std::string> long_files;
  std::set<std::string> shallow_modules;
  for (const File& file : model.files) {
    if (allows_whole_file(file, Lint::LongFile)) long_files.insert(file.path);
    if (allows_whole_file(file, Lint::ShallowModule)) {
      shallow_modules.insert(model.tree.display(file.node));
    }
  }
  std::erase_if(found, [&](const Diagnostic& diagnostic) {
    if (diagnostic.lint == Lint::LongFile) return long_files.contains(diagnostic.key);
    if (diagnostic.lint == Lint::ShallowModule) return shallow_modules.contains(diagnostic.key);
    return false;
  });
  return found;
}

}  // namespace ordwell
