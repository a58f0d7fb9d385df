/*
 * Maps an import specifier to a real file through a chain of lookups, each of which gives a path
 * or lets the next one try. Path-like specifiers go straight to the disk probes, while bare ones
 * first pass through configuration paths, package imports, the base URL and node_modules.
 * Package.json files and configurations are cached under the text of their directory, so paths are
 * made absolute and normal before they are used as keys. Settling fills those caches by climbing
 * from the given directories, and freezes them once the climbs are done.
 */
#include "read/lang/typescript/resolve/module_resolver.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "read/lang/typescript/resolve/package_json.h"
#include "read/lang/typescript/resolve/tsconfig.h"
#include "util/file_probe.h"
#include "util/files.h"
#include "util/shared_cache.h"

namespace ordwell::typescript {
namespace {

namespace fs = std::filesystem;

// Extensions tried after a path, in order of preference.
constexpr std::array<std::string_view, 9> kExtensions = {".ts",  ".tsx", ".mts", ".cts", ".js",
                                                         ".jsx", ".mjs", ".cjs", ".json"};

// Sources are TypeScript while imports name the JavaScript compiled from
// them, so an import's ".js" may stand for ".ts" or ".tsx".
constexpr std::array<std::string_view, 3> kJsAliases = {".ts", ".tsx", ".js"};
// TypeScript has no JSX form of these two module kinds, so one source extension stands before the
// compiled one.
constexpr std::array<std::string_view, 2> kMjsAliases = {".mts", ".mjs"};
constexpr std::array<std::string_view, 2> kCjsAliases = {".cts", ".cjs"};

// An empty result tells load_exact to test the path as written. ".jsx" has no aliases, so
// "./view.jsx" does not reach view.tsx by this route.
std::span<const std::string_view> aliases_of(const fs::path& extension) {
  if (extension == ".js") return kJsAliases;
  if (extension == ".mjs") return kMjsAliases;
  if (extension == ".cjs") return kCjsAliases;
  return {};
}

// Node's built-in modules reachable without the "node:" prefix.
// clang-format off
constexpr std::string_view kBuiltins[] = {
    "assert", "assert/strict", "async_hooks", "buffer", "child_process", "cluster", "console",
    "constants", "crypto", "dgram", "diagnostics_channel", "dns", "dns/promises", "domain",
    "events", "fs", "fs/promises", "http", "http2", "https", "inspector", "inspector/promises",
    "module", "net", "os", "path", "path/posix", "path/win32", "perf_hooks", "process",
    "punycode", "querystring", "readline", "readline/promises", "repl", "stream",
    "stream/consumers", "stream/promises", "stream/web", "string_decoder", "sys", "timers",
    "timers/promises", "tls", "trace_events", "tty", "url", "util", "util/types", "v8", "vm",
    "wasi", "worker_threads", "zlib",
};
// clang-format on

bool is_builtin(std::string_view specifier) {
  return std::find(std::begin(kBuiltins), std::end(kBuiltins), specifier) != std::end(kBuiltins);
}

// A leading dot alone does not make a path: ".config" and "src/x" are bare and go through `paths`
// and node_modules.
bool is_path_specifier(std::string_view specifier) {
  return specifier == "." || specifier == ".." || specifier.starts_with("./") ||
         specifier.starts_with("../") || specifier.starts_with('/');
}

// The directory and its parents, up to the root.
template <typename Visit>
auto for_each_ancestor(const fs::path& dir, Visit&& visit) -> decltype(visit(dir)) {
  for (fs::path current = dir;; current = current.parent_path()) {
    // The visitor's result has to test as a bool and be default-constructible, as an optional is;
    // an empty one means keep climbing.
    if (auto found = visit(current)) return found;
    // Tested after the visit so that the root is visited too. The parent of "/" is "/" again, so
    // without this the loop would not end.
    if (!current.has_relative_path()) return {};
  }
}

using Kind = FileProbe::Kind;

// PackageFile: the package.json of one directory.
struct PackageFile {
  bool present = false;
  // None when absent, or present but unreadable or malformed.
  std::optional<PackageJson> json;

  // Kept apart from absence because the two lead to different outcomes: a lookup carries on past a
  // missing package.json but stops at a broken one.
  bool broken() const { return present && !json; }
};

// Scope: the nearest directory above a file that holds a package.json.
struct Scope {
  fs::path dir;
  // Borrowed from the packages_ cache; package_scope sets it in the scopes it returns, so its
  // callers use it unchecked.
  const PackageFile* package = nullptr;
};

// Step: the answer of one resolution step; an undecided step lets the next
// one try, a decided step without a file ends in none.
struct Step {
  bool decided = false;
  std::optional<fs::path> file;
};

Step decided(std::optional<fs::path> file) { return Step{true, std::move(file)}; }

}  // namespace

class ModuleResolver::Impl {
 public:
  // Only the directory of the importing file is used, so the file itself need not exist.
  std::optional<fs::path> resolve(const fs::path& importing_file, std::string_view specifier) {
    if (specifier.empty() || specifier.starts_with("node:")) return std::nullopt;
    std::error_code code;
    fs::path dir = normal_path(fs::absolute(importing_file, code).parent_path());
    if (code) return std::nullopt;
    // Joining an absolute specifier replaces `dir`, so "/lib/x" is probed as it stands. The
    // directory test reads the specifier before normalising, which would erase a trailing "..".
    std::optional<fs::path> found =
        is_path_specifier(specifier)
            ? load_path(normal_path(dir / specifier), is_directory_only(specifier))
            : resolve_bare(dir, specifier);
    if (!found) return std::nullopt;
    // Links are followed last: a workspace package linked into node_modules is reported at its
    // source location, while the search itself climbed the directories as the importer spelled
    // them.
    return real_path(*found);
  }

  // Every directory is asked what resolving from a file in it would ask
  // first: its package.json, its configuration, its real path and whether
  // it holds node_modules. Each of those also asks the parents, so a
  // directory met before stops the climb.
  void settle(const std::vector<std::string_view>& directories) {
    std::unordered_set<std::string> seen;
    for (std::string_view directory : directories) {
      std::error_code code;
      fs::path dir = fs::absolute(fs::path(directory), code);
      if (code) continue;
      for (fs::path current = normal_path(dir);; current = current.parent_path()) {
        // Each climb runs to the root or to a directory whose parents were already covered. After
        // /w/a/x, the climb from /w/a/y visits /w/a/y and stops at /w/a.
        if (!seen.insert(current.native()).second) break;
        // The results of these four calls are dropped; what counts is the entries they leave in
        // the caches.
        package_file(current);
        config_for(current);
        probe_.real_text(current.native());
        kind(current / "node_modules");
        if (!current.has_relative_path()) break;
      }
    }
    // Freezing waits for the last climb, because reading a configuration can itself probe paths
    // and read the package.json of a package it extends.
    probe_.freeze();
    packages_.freeze();
    configs_.freeze();
    config_files_.freeze();
  }

  FileProbe& probe() { return probe_; }

  // config_for climbs by parent_path and uses the path text as its key. A relative "src" would
  // climb to the empty path and stop short of the real parents, hence the absolute, normal form. A
  // failure here reads as no configuration.
  std::shared_ptr<const TsConfig> config_of(const fs::path& dir) {
    std::error_code code;
    fs::path absolute = fs::absolute(dir, code);
    if (code) return nullptr;
    return config_for(normal_path(absolute));
  }

 private:
  // These spellings can name nothing but a directory. From /app/src, ".." normalises to /app;
  // without this test load_path would try /app.ts before /app/index.ts.
  static bool is_directory_only(std::string_view path) {
    return path.ends_with('/') || path == "." || path == ".." || path.ends_with("/.") ||
           path.ends_with("/..");
  }

  std::optional<fs::path> resolve_bare(const fs::path& dir, std::string_view specifier) {
    const TsConfig* config = config_for(dir).get();
    if (config) {
      for (const std::string& substitution : match_paths(config->paths, specifier)) {
        if (auto file = load_path(normal_path(config->paths_base / substitution),
                                  is_directory_only(substitution))) {
          return file;
        }
      }
    }
    // Placed after `paths`, so a configuration may redirect "fs", and before `baseUrl`, so a local
    // fs.ts there does not shadow the built-in.
    if (is_builtin(specifier)) return std::nullopt;
    if (specifier.starts_with('#')) return resolve_imports(dir, specifier);
    if (config && !config->base_url.empty()) {
      if (auto file =
              load_path(normal_path(config->base_url / specifier), is_directory_only(specifier))) {
        return file;
      }
    }
    return resolve_package(dir, specifier);
  }

  // Self-reference, then node_modules; what an `imports` target naming a
  // package goes through too.
  std::optional<fs::path> resolve_package(const fs::path& dir, std::string_view specifier) {
    // Asked again because resolve_imports comes here directly, with targets that have not passed
    // the test in resolve_bare.
    if (is_builtin(specifier)) return std::nullopt;
    std::optional<PackageSpecifier> package = parse_package_specifier(specifier);
    if (!package) return std::nullopt;
    if (std::optional<Scope> scope = package_scope(dir)) {
      const std::optional<PackageJson>& json = scope->package->json;
      // Inside a package named "@acme/app", "@acme/app/util" looks up "./util" in that package's
      // own `exports`. The answer is final even when it is none: an installed copy of the same
      // name is not consulted.
      if (json && json->name == package->name && !json->exports().is_null()) {
        return first_target(scope->dir, export_targets(json->exports(), package->subpath));
      }
    }
    // Two levels of none are at work: an empty optional continues the climb, whereas a decided
    // Step without a file ends it with no result.
    std::optional<Step> step =
        for_each_ancestor(dir, [&](const fs::path& current) -> std::optional<Step> {
          // Avoids asking for node_modules/node_modules when the importer is itself an installed
          // package.
          if (current.filename() == "node_modules") return std::nullopt;
          Step step = resolve_in_modules(current / "node_modules", *package);
          return step.decided ? std::optional(step) : std::nullopt;
        });
    return step ? step->file : std::nullopt;
  }

  Step resolve_in_modules(const fs::path& modules, const PackageSpecifier& package) {
    if (kind(modules) != Kind::kDirectory) return {};
    fs::path package_dir = modules / package.name;
    if (kind(package_dir) == Kind::kDirectory) {
      return resolve_in_package(package_dir, package.subpath);
    }
    // A package may also be a single file beside the others.
    if (package.subpath == ".") {
      // For "foo" this accepts node_modules/foo.js. A subpath such as "foo/bar" cannot live inside
      // a file, so it is left to the directories above.
      if (auto file = load_file(package_dir)) return decided(file);
    }
    return {};
  }

  Step resolve_in_package(const fs::path& package_dir, const std::string& subpath) {
    const PackageFile& package = package_file(package_dir);
    // Decided, not skipped: a readable copy of the package further up does not replace a broken
    // nearer one.
    if (package.broken()) return decided(std::nullopt);
    if (package.json && !package.json->exports().is_null()) {
      return decided(first_target(package_dir, export_targets(package.json->exports(), subpath)));
    }
    // Past ".", subpaths start with "./", which substr(2) removes: "./fp" becomes the package
    // directory plus "fp", and load_path then finds fp.js.
    fs::path target = subpath == "." ? package_dir : normal_path(package_dir / subpath.substr(2));
    if (auto file = load_path(target, subpath.ends_with('/'))) return decided(file);
    return {};
  }

  // A missing or broken nearest package.json gives none; the ones above it are not tried.
  std::optional<fs::path> resolve_imports(const fs::path& dir, std::string_view specifier) {
    std::optional<Scope> scope = package_scope(dir);
    if (!scope || !scope->package->json) return std::nullopt;
    for (const std::string& target : import_targets(scope->package->json->imports(), specifier)) {
      // A "./" target is a file inside the package that declares it. Other targets are looked up
      // as packages from that package's directory, not from the importing file's.
      std::optional<fs::path> file = target.starts_with("./")
                                         ? load_exact(normal_path(scope->dir / target))
                                         : resolve_package(scope->dir, target);
      if (file) return file;
    }
    return std::nullopt;
  }

  // Export targets name files: no extension is added, only aliases apply.
  std::optional<fs::path> first_target(const fs::path& package_dir,
                                       const std::vector<std::string>& targets) {
    for (const std::string& target : targets) {
      if (auto file = load_exact(normal_path(package_dir / target))) return file;
    }
    return std::nullopt;
  }

  // The nearest package.json at or above `dir`; none past a node_modules
  // directory, which holds packages rather than being one.
  std::optional<Scope> package_scope(const fs::path& dir) {
    for (fs::path current = dir;; current = current.parent_path()) {
      if (current.filename() == "node_modules") return std::nullopt;
      const PackageFile& package = package_file(current);
      // Presence is enough, so a broken package.json still ends the climb and hides a valid one
      // above it.
      if (package.present) return Scope{current, &package};
      if (!current.has_relative_path()) return std::nullopt;
    }
  }

  std::optional<fs::path> load_path(const fs::path& path, bool directory_only) {
    // The file goes first: with both util.ts and util/index.ts on disk, "./util" reaches util.ts.
    if (!directory_only) {
      if (auto file = load_file(path)) return file;
    }
    return load_directory(path);
  }

  std::optional<fs::path> load_exact(const fs::path& path) {
    std::span<const std::string_view> aliases = aliases_of(path.extension());
    if (aliases.empty()) return is_file(path) ? std::optional(path) : std::nullopt;
    // "util.js" is tried as util.ts, util.tsx and then util.js, so a source wins over compiled
    // output lying beside it.
    for (std::string_view alias : aliases) {
      fs::path candidate = path;
      candidate.replace_extension(alias);
      if (is_file(candidate)) return candidate;
    }
    return std::nullopt;
  }

  std::optional<fs::path> load_file(const fs::path& path) {
    // A path ending in a slash has no file name, and adding an extension to it would probe for a
    // file called ".ts" inside the directory.
    if (!path.has_filename()) return std::nullopt;
    if (auto file = load_exact(path)) return file;
    for (std::string_view extension : kExtensions) {
      fs::path candidate = path;
      // Appended rather than replaced, so that "app.config" becomes app.config.ts and not app.ts.
      candidate += extension;
      if (is_file(candidate)) return candidate;
    }
    return std::nullopt;
  }

  std::optional<fs::path> load_directory(const fs::path& dir) {
    if (kind(dir) != Kind::kDirectory) return std::nullopt;
    const PackageFile& package = package_file(dir);
    // A broken package.json closes the directory, even if an index file sits in it.
    if (package.broken()) return std::nullopt;
    if (package.json) {
      // A main target may name a file or a directory. For a directory only its index is tried; its
      // own package.json is not read, so main fields cannot lead from one to another without end.
      // "./entry.js" reaches entry.ts through the aliases.
      for (const std::string& main : package.json->main_targets) {
        fs::path target = normal_path(dir / main);
        if (auto file = load_file(target)) return file;
        if (auto file = load_index(target)) return file;
      }
    }
    // Reached without a package.json, without main targets, or when none of them exists.
    return load_index(dir);
  }

  std::optional<fs::path> load_index(const fs::path& dir) {
    if (kind(dir) != Kind::kDirectory) return std::nullopt;
    for (std::string_view extension : kExtensions) {
      fs::path candidate = dir / "index";
      candidate += extension;
      if (is_file(candidate)) return candidate;
    }
    return std::nullopt;
  }

  // The file an `extends` package name stands for: its `exports`, else its
  // "tsconfig" field or tsconfig.json, or the named file with ".json" optional.
  std::optional<fs::path> find_package_config(const fs::path& dir, std::string_view name) {
    std::optional<PackageSpecifier> package = parse_package_specifier(name);
    if (!package) return std::nullopt;
    auto json_file = [&](const fs::path& path) -> std::optional<fs::path> {
      // The name as written goes first, then with ".json" added: "base" may be base or base.json.
      if (is_file(path)) return path;
      fs::path with_suffix = path;
      with_suffix += ".json";
      return is_file(with_suffix) ? std::optional(with_suffix) : std::nullopt;
    };
    return for_each_ancestor(dir, [&](const fs::path& current) -> std::optional<fs::path> {
      fs::path package_dir = current / "node_modules" / package->name;
      // None from this visitor moves the search to the parent directory.
      if (current.filename() == "node_modules" || kind(package_dir) != Kind::kDirectory) {
        return std::nullopt;
      }
      const PackageFile& file = package_file(package_dir);
      if (file.json && !file.json->exports().is_null()) {
        for (const std::string& target : export_targets(file.json->exports(), package->subpath)) {
          if (auto found = json_file(normal_path(package_dir / target))) return found;
        }
        return std::nullopt;
      }
      // The bare package name: a "tsconfig" field that leads to no file falls back to
      // tsconfig.json.
      if (package->subpath == ".") {
        if (file.json && !file.json->tsconfig.empty()) {
          if (auto found = json_file(normal_path(package_dir / file.json->tsconfig))) return found;
        }
        return json_file(package_dir / "tsconfig.json");
      }
      // For "./base" the candidates are base, base.json and base/tsconfig.json under the package.
      fs::path target = normal_path(package_dir / package->subpath);
      if (auto found = json_file(target)) return found;
      return json_file(target / "tsconfig.json");
    });
  }

  // The configuration of the nearest directory holding one; null when none.
  const std::shared_ptr<const TsConfig>& config_for(const fs::path& dir) {
    // A directory without a configuration stores its parent's answer under its own key, so
    // siblings share one TsConfig and later queries skip the climb.
    return configs_.get(dir.native(), [&]() -> std::shared_ptr<const TsConfig> {
      for (std::string_view name : kConfigFileNames) {
        fs::path file = dir / name;
        if (!is_file(file)) continue;
        // A configuration that cannot be read maps nothing; a further one up
        // does not stand in for it.
        std::optional<TsConfig> config = load_tsconfig(
            file,
            [this](const fs::path& from, std::string_view base) {
              return find_package_config(from, base);
            },
            config_files_);
        // An unreadable configuration becomes an empty one, not null, because null means that no
        // configuration exists at or above the directory.
        return std::make_shared<const TsConfig>(config.value_or(TsConfig{}));
      }
      if (!dir.has_relative_path()) return nullptr;
      return config_for(dir.parent_path());
    });
  }

  // `dir` is expected absolute and normal, as its text is the key. An unreadable file leaves
  // `json` empty with `present` true, which is what broken() tests.
  const PackageFile& package_file(const fs::path& dir) {
    return packages_.get(dir.native(), [&] {
      PackageFile package;
      fs::path file = dir / "package.json";
      package.present = is_file(file);
      if (package.present) {
        if (std::optional<std::string> text = read_file(file)) {
          package.json = parse_package_json(*text);
        }
      }
      return package;
    });
  }

  Kind kind(const fs::path& path) { return probe_.kind(path); }
  bool is_file(const fs::path& path) { return probe_.is_file(path); }
  std::optional<fs::path> real_path(const fs::path& path) { return probe_.real_path(path); }

  FileProbe probe_;
  SharedCache<PackageFile> packages_;
  // A null value is an answer too: the climb found no configuration.
  SharedCache<std::shared_ptr<const TsConfig>> configs_;
  ConfigFiles config_files_;
};

ModuleResolver::ModuleResolver() : impl_(std::make_unique<Impl>()) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
ModuleResolver::~ModuleResolver() = default;

std::optional<std::filesystem::path> ModuleResolver::resolve(
    const std::filesystem::path& importing_file, std::string_view specifier) const {
  return impl_->resolve(importing_file, specifier);
}

// Const although it fills and freezes caches: constness of the resolver does not extend to the
// Impl behind the pointer.
void ModuleResolver::settle(const std::vector<std::string_view>& directories) const {
  impl_->settle(directories);
}

FileProbe& ModuleResolver::probe() { return impl_->probe(); }

std::shared_ptr<const TsConfig> ModuleResolver::config_for(const std::filesystem::path& dir) const {
  return impl_->config_of(dir);
}

}  // namespace ordwell::typescript
