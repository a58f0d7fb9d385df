// libFuzzer target for what the TypeScript module resolver reads: package.json
// and compiler configurations. The input is read as one JSON text (which must
// give the library's own document, or exceed the nesting limit), as a
// package.json (whose export targets must stay inside the package) and as a
// configuration; then its parts, split at NUL bytes, become the files of a
// small workspace on disk that a fresh resolver resolves a few imports in,
// `extends` graphs and packages included.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "read/lang/typescript/resolve/module_resolver.h"
#include "read/lang/typescript/resolve/ordered_json.h"
#include "read/lang/typescript/resolve/package_json.h"
#include "read/lang/typescript/resolve/tsconfig.h"

namespace {

namespace fs = std::filesystem;
using ordwell::typescript::Json;

void check(bool condition) {
  if (!condition) std::abort();
}

// Containers nested inside each other, counted without recursion.
template <typename Document>
int depth_of(const Document& root) {
  int deepest = 0;
  std::vector<std::pair<const Document*, int>> pending = {{&root, 0}};
  while (!pending.empty()) {
    auto [json, depth] = pending.back();
    pending.pop_back();
    if (!json->is_structured()) continue;
    deepest = std::max(deepest, depth + 1);
    for (const Document& child : *json) pending.emplace_back(&child, depth + 1);
  }
  return deepest;
}

void check_json(std::string_view text) {
  std::optional<Json> ours = ordwell::typescript::parse_ordered_json(text);
  if (!ours) {
    // The library's unordered reader neither copies nor recurses while it
    // reads: the text is no JSON, or nests too deep.
    nlohmann::json plain = nlohmann::json::parse(text, nullptr, false);
    check(plain.is_discarded() || depth_of(plain) > ordwell::typescript::kMaxJsonDepth);
    return;
  }
  check(depth_of(*ours) <= ordwell::typescript::kMaxJsonDepth);
  // Within the limit the library's ordered reader is safe, and agrees to the
  // byte, key order included.
  Json library = Json::parse(text, nullptr, false);
  check(!library.is_discarded() && library.dump() == ours->dump());
}

void check_package(std::string_view text) {
  std::optional<ordwell::typescript::PackageJson> package =
      ordwell::typescript::parse_package_json(text);
  if (!package) return;
  for (std::string_view subpath : {".", "./a", "./a/b.js", "./"}) {
    for (const std::string& target :
         ordwell::typescript::export_targets(package->exports(), subpath)) {
      check(target.starts_with("./"));
    }
  }
  for (std::string_view specifier : {"#a", "#a/b", "#"}) {
    ordwell::typescript::import_targets(package->imports(), specifier);
  }
}

void check_config(std::string_view text) {
  std::optional<ordwell::typescript::ConfigFile> config =
      ordwell::typescript::parse_config_file(text);
  if (!config || !config->paths) return;
  for (std::string_view specifier : {"a", "@/a/b", "x.css"}) {
    ordwell::typescript::match_paths(*config->paths, specifier);
  }
}

// A scratch workspace for this process, removed when it ends.
struct Workspace {
  fs::path root;
  Workspace() {
    std::string pattern = (fs::temp_directory_path() / "ordwell-fuzz-XXXXXX").string();
    check(mkdtemp(pattern.data()) != nullptr);
    root = pattern;
  }
  ~Workspace() {
    std::error_code error;
    fs::remove_all(root, error);
  }
};

void write(const fs::path& file, std::string_view text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), text.size());
}

// The files each part of the input becomes, in order.
constexpr std::array<const char*, 5> kFiles = {"tsconfig.json", "package.json",
                                               "node_modules/dep/package.json", "base.json",
                                               "node_modules/dep/tsconfig.json"};

void check_workspace(std::string_view text) {
  static Workspace workspace;
  static const bool sources = [] {
    for (const char* file :
         {"src/a.ts", "src/x.ts", "node_modules/dep/index.js", "node_modules/dep/a.js"}) {
      write(workspace.root / file, "");
    }
    return true;
  }();
  (void)sources;
  std::size_t start = 0;
  for (const char* file : kFiles) {
    std::size_t end = std::min(text.find('\0', start), text.size());
    write(workspace.root / file, start <= text.size() ? text.substr(start, end - start) : "");
    start = end + 1;
  }
  ordwell::typescript::ModuleResolver resolver;
  for (std::string_view specifier : {"@/x", "dep", "dep/a", "#x", "app", "x", "./x"}) {
    std::optional<fs::path> file = resolver.resolve(workspace.root / "src/a.ts", specifier);
    if (file) check(fs::is_regular_file(*file));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  check_json(text);
  check_package(text);
  check_config(text);
  check_workspace(text);
  return 0;
}
