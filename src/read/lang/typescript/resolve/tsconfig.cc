/*
 * Loads a TypeScript configuration file with the files it extends, and matches specifiers against
 * path patterns. Text goes through `strip_jsonc` into the ordered JSON parser, and
 * `parse_config_file` keeps one file's options as written. `load_tsconfig` then walks the
 * `extends` graph depth first, merging the bases of a file before its own options. The caller's
 * `ConfigFiles` supplies file identities and parsed files, while the merging state lives for one
 * call. `match_paths` stands apart and works on a finished list of mappings.
 */
#include "read/lang/typescript/resolve/tsconfig.h"

#include <cstddef>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "read/lang/typescript/resolve/ordered_json.h"
#include "util/files.h"

namespace ordwell::typescript {
namespace {

namespace fs = std::filesystem;

// Layer: what one file of an `extends` chain sets, its own bases merged in.
struct Layer {
  std::optional<fs::path> base_url;
  std::shared_ptr<const std::vector<PathMapping>> paths;
  // The directory of the file that declares `paths`.
  fs::path paths_dir;
};

// `from` wins wherever it sets something, so the order of calls decides precedence. `paths` is
// replaced whole, not pattern by pattern, and its directory travels with it.
void apply(Layer& into, const Layer& from) {
  if (from.base_url) into.base_url = from.base_url;
  if (from.paths) {
    into.paths = from.paths;
    into.paths_dir = from.paths_dir;
  }
}

// Key order matters: among `paths` patterns of equal prefix the first wins.
std::vector<PathMapping> read_paths(const Json& object) {
  std::vector<PathMapping> paths;
  for (const auto& [pattern, targets] : object.items()) {
    if (!targets.is_array()) continue;
    PathMapping mapping{pattern, {}};
    for (const Json& target : targets) {
      if (target.is_string()) mapping.substitutions.push_back(target.get<std::string>());
    }
    // A pattern whose array holds no strings is still kept: it can win in `match_paths` and then
    // gives no substitutions.
    paths.push_back(std::move(mapping));
  }
  return paths;
}

// A relative or absolute `extends` names a file, ".json" optional; anything
// else is a package name.
std::optional<fs::path> find_base(const fs::path& dir, const std::string& name,
                                  const ExtendsLookup& find_package_config) {
  std::string_view view = name;
  bool path_like = view.starts_with("./") || view.starts_with("../") || view == "." ||
                   view == ".." || fs::path(name).is_absolute();
  if (!path_like) return find_package_config(dir, name);
  fs::path file = normal_path(dir / name);
  if (is_file(file)) return file;
  if (!view.ends_with(".json")) {
    fs::path with_suffix = file;
    // Appends instead of replacing an extension: `./tsconfig.base` is tried as `tsconfig.base`,
    // then as `tsconfig.base.json`.
    with_suffix += ".json";
    if (is_file(with_suffix)) return with_suffix;
  }
  return std::nullopt;
}

// Frame: a file of the `extends` graph whose bases are being merged.
struct Frame {
  // The path by which the file was reached; its directory anchors relative options and bases,
  // while `identity` is what cycle detection compares.
  fs::path file;
  std::string identity;
  std::shared_ptr<const ConfigFile> config;
  // The next of `config->extends` to follow.
  std::size_t next_base = 0;
  // The bases merged so far.
  Layer layer;
};

// The file's own options over its merged bases.
void apply_own(Frame& frame) {
  fs::path dir = frame.file.parent_path();
  if (frame.config->base_url) frame.layer.base_url = normal_path(dir / *frame.config->base_url);
  if (frame.config->paths) {
    frame.layer.paths = frame.config->paths;
    frame.layer.paths_dir = dir;
  }
}

}  // namespace

std::string strip_jsonc(std::string_view text) {
  std::string out(text);
  enum class State { kCode, kString, kLineComment, kBlockComment };
  State state = State::kCode;
  // A comma is only known to trail once the next token shows up.
  std::size_t pending_comma = std::string::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    char next = i + 1 < text.size() ? text[i + 1] : '\0';
    switch (state) {
      case State::kCode:
        if (c == '/' && (next == '/' || next == '*')) {
          state = next == '/' ? State::kLineComment : State::kBlockComment;
          out[i] = out[i + 1] = ' ';
          ++i;
        } else if (c == ',') {
          pending_comma = i;
        } else if (c == '}' || c == ']') {
          if (pending_comma != std::string::npos) out[pending_comma] = ' ';
          pending_comma = std::string::npos;
        } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
          pending_comma = std::string::npos;
          if (c == '"') state = State::kString;
        }
        break;
      case State::kString:
        if (c == '\\') {
          ++i;
        } else if (c == '"') {
          state = State::kCode;
        }
        break;
      case State::kLineComment:
        if (c == '\n') {
          state = State::kCode;
        } else {
          out[i] = ' ';
        }
        break;
      case State::kBlockComment:
        if (c == '*' && next == '/') {
          out[i] = out[i + 1] = ' ';
          ++i;
          state = State::kCode;
        } else if (c != '\n') {
          out[i] = ' ';
        }
        break;
    }
  }
  return out;
}

std::vector<std::string> match_paths(const std::vector<PathMapping>& paths,
                                     std::string_view specifier) {
  const PathMapping* best = nullptr;
  std::size_t best_prefix = 0;
  std::string_view matched;
  for (const PathMapping& mapping : paths) {
    std::string_view pattern = mapping.pattern;
    std::size_t star = pattern.find('*');
    if (star == std::string_view::npos) {
      // An exact pattern wins at once, even after a wildcard has matched, and its substitutions
      // are returned unchanged.
      if (pattern == specifier) return mapping.substitutions;
      continue;
    }
    if (pattern.find('*', star + 1) != std::string_view::npos) continue;
    std::string_view prefix = pattern.substr(0, star), suffix = pattern.substr(star + 1);
    // The length test keeps prefix and suffix from overlapping: `ab*ba` needs at least four
    // characters, so it refuses `aba` although both ends fit.
    if (specifier.size() < prefix.size() + suffix.size() || !specifier.starts_with(prefix) ||
        !specifier.ends_with(suffix)) {
      continue;
    }
    if (best && prefix.size() <= best_prefix) continue;
    best = &mapping;
    best_prefix = prefix.size();
    matched = specifier.substr(prefix.size(), specifier.size() - prefix.size() - suffix.size());
  }
  if (!best) return {};
  std::vector<std::string> out;
  for (const std::string& substitution : best->substitutions) {
    std::string path = substitution;
    if (std::size_t star = path.find('*'); star != std::string::npos) {
      path.replace(star, 1, matched);
    }
    out.push_back(std::move(path));
  }
  return out;
}

std::optional<ConfigFile> parse_config_file(std::string_view text) {
  std::optional<Json> json = parse_ordered_json(strip_jsonc(text));
  if (!json || !json->is_object()) return std::nullopt;
  ConfigFile config;
  if (auto it = json->find("extends"); it != json->end()) {
    if (it->is_string()) config.extends.push_back(it->get<std::string>());
    if (it->is_array()) {
      for (const Json& base : *it) {
        if (base.is_string()) config.extends.push_back(base.get<std::string>());
      }
    }
  }
  auto options = json->find("compilerOptions");
  if (options == json->end() || !options->is_object()) return config;
  if (auto it = options->find("baseUrl"); it != options->end() && it->is_string()) {
    config.base_url = it->get<std::string>();
  }
  if (auto it = options->find("paths"); it != options->end() && it->is_object()) {
    // An empty `paths` object still gives a non-null list, which replaces an inherited one in
    // `apply`; null means the file declares none.
    config.paths = std::make_shared<const std::vector<PathMapping>>(read_paths(*it));
  }
  return config;
}

std::string ConfigFiles::identity(const fs::path& file) {
  return identities_.get(file.native(), [&] {
    std::error_code error;
    // Resolving symbolic links gives one file reached by two paths a single identity. This fails
    // for a missing file, and the normalized path serves instead.
    fs::path real = fs::canonical(file, error);
    return error ? normal_path(file).native() : real.native();
  });
}

std::shared_ptr<const ConfigFile> ConfigFiles::read(const std::string& identity) {
  return files_.get(identity, [&]() -> std::shared_ptr<const ConfigFile> {
    std::optional<std::string> text = read_file(identity);
    if (!text) return nullptr;
    std::optional<ConfigFile> config = parse_config_file(*text);
    if (!config) return nullptr;
    return std::make_shared<const ConfigFile>(std::move(*config));
  });
}

std::optional<TsConfig> load_tsconfig(const fs::path& file,
                                      const ExtendsLookup& find_package_config,
                                      ConfigFiles& files) {
  // The merged layer of each file finished so far, none for a file that
  // cannot be read; the stack's files are open, and a base among them
  // closes a cycle.
  std::unordered_map<std::string, std::optional<Layer>> merged;
  std::unordered_set<std::string> open;
  std::vector<Frame> stack;
  auto enter = [&](const fs::path& path, std::string identity) {
    std::shared_ptr<const ConfigFile> config = files.read(identity);
    if (!config) {
      merged.emplace(std::move(identity), std::nullopt);
      return false;
    }
    open.insert(identity);
    stack.push_back(Frame{path, std::move(identity), std::move(config), 0, Layer{}});
    return true;
  };
  if (!enter(file, files.identity(file))) return std::nullopt;
  Layer result;
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next_base < top.config->extends.size()) {
      // The index advances before the base is entered, so this frame later resumes at the next
      // one. Bases are applied in list order, so a later entry overrides an earlier one.
      const std::string& name = top.config->extends[top.next_base++];
      std::optional<fs::path> base = find_base(top.file.parent_path(), name, find_package_config);
      if (!base) continue;
      std::string identity = files.identity(*base);
      if (open.contains(identity)) continue;
      if (auto done = merged.find(identity); done != merged.end()) {
        if (done->second) apply(top.layer, *done->second);
        continue;
      }
      // Entering may reallocate the stack, so `top` must not be used after this call. A base that
      // cannot be read is recorded as none and passed over.
      enter(*base, std::move(identity));
      continue;
    }
    apply_own(top);
    Frame finished = std::move(top);
    stack.pop_back();
    // Once closed, a file that another one also extends is found in `merged` instead of being
    // taken for a cycle.
    open.erase(finished.identity);
    if (stack.empty()) {
      result = std::move(finished.layer);
    } else {
      // The parent takes its copy here, before the next line moves the layer away.
      apply(stack.back().layer, finished.layer);
      merged.emplace(std::move(finished.identity), std::move(finished.layer));
    }
  }
  TsConfig config;
  if (result.base_url) config.base_url = *result.base_url;
  if (result.paths) {
    config.paths = *result.paths;
    // A base URL from anywhere in the chain takes precedence over the directory declaring `paths`.
    // If `/r/cfg/base.json` declares `paths` and `/r/tsconfig.json` extends it with `baseUrl`
    // `src`, the base is `/r/src`; with no `baseUrl` it is `/r/cfg`.
    config.paths_base = result.base_url ? *result.base_url : result.paths_dir;
  }
  return config;
}

}  // namespace ordwell::typescript
