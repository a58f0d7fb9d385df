/*
 * Climbs from the start directory in two passes over one helper. The first pass stops at the
 * nearest directory with a marker file and fixes the language family; the second starts at that
 * same directory and applies only that family's workspace rule. If the second pass finds nothing,
 * the marked directory is the answer.
 */
#include "read/workspace/root_search.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "model/language.h"
#include "util/files.h"
#include "util/toml.h"

namespace ordwell {
namespace {

namespace fs = std::filesystem;

struct Marker {
  std::string_view file;
  Language family;
};

constexpr std::array<Marker, 10> kMarkers{{
    {"Cargo.toml", Language::Rust},
    {"package.json", Language::TypeScript},
    {"tsconfig.json", Language::TypeScript},
    {"jsconfig.json", Language::TypeScript},
    {"pnpm-workspace.yaml", Language::TypeScript},
    {"go.work", Language::Go},
    {"go.mod", Language::Go},
    {"pyproject.toml", Language::Python},
    {"setup.py", Language::Python},
    {"setup.cfg", Language::Python},
}};

std::optional<Language> marker_family(const fs::path& dir) {
  for (const auto& marker : kMarkers) {
    if (is_file(dir / marker.file)) return marker.family;
  }
  return std::nullopt;
}

std::optional<toml::table> read_toml(const fs::path& path) {
  auto text = read_file(path);
  if (!text) return std::nullopt;
  std::string error;
  return parse_toml(*text, error);
}

bool is_workspace_root(const fs::path& dir, Language family) {
  switch (family) {
    case Language::Rust: {
      auto manifest = read_toml(dir / "Cargo.toml");
      return manifest && manifest->contains("workspace");
    }
    case Language::TypeScript: {
      if (is_file(dir / "pnpm-workspace.yaml")) return true;
      auto text = read_file(dir / "package.json");
      if (!text) return false;
      // With exceptions off, broken text gives a discarded value, for which is_object() is false.
      auto json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
      return json.is_object() && json.contains("workspaces");
    }
    case Language::Go:
      return is_file(dir / "go.work");
    case Language::Python: {
      auto manifest = read_toml(dir / "pyproject.toml");
      // A missing `tool` or `uv` key gives an empty view, not an error, so the chain simply ends
      // in false.
      return manifest && (*manifest)["tool"]["uv"]["workspace"].is_table();
    }
  }
  return false;
}

// Directories from `dir` up to the file-system root, `dir` first.
template <typename Fn>
std::optional<fs::path> first_upward(const fs::path& dir, Fn&& accept) {
  fs::path current = dir;
  for (;;) {
    if (accept(current)) return current;
    fs::path parent = current.parent_path();
    // "/" is its own parent, and a relative path such as "a" has an empty one; both end the climb.
    if (parent.empty() || parent == current) return std::nullopt;
    current = parent;
  }
}

}  // namespace

fs::path find_workspace_root(const fs::path& start) {
  std::optional<Language> family;
  auto marked = first_upward(start, [&](const fs::path& dir) {
    // The climb stops at the first accepted directory, so the last value written here belongs to
    // `marked`, and `*family` is set whenever the second climb runs.
    family = marker_family(dir);
    return family.has_value();
  });
  if (!marked) return start;
  auto root =
      first_upward(*marked, [&](const fs::path& dir) { return is_workspace_root(dir, *family); });
  return root ? *root : *marked;
}

}  // namespace ordwell
