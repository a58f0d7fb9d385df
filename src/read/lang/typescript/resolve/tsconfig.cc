/*
 * Reduces a configuration file and the files it extends to one set of module options, and maps
 * import specifiers through the resulting patterns. load_tsconfig starts read_layer, which cleans
 * and parses one file, recurses into each base that find_base locates, and folds the results
 * together with apply before setting the file's own options. The recursion shares one set of open
 * files, which holds just the chain being read. match_paths works apart from this, on mappings
 * that are already merged.
 */
#include "read/lang/typescript/resolve/tsconfig.h"

#include <nlohmann/json.hpp>
#include <set>

#include "util/files.h"

namespace ordwell::typescript {
namespace {

namespace fs = std::filesystem;
// Key order matters: among `paths` patterns of equal prefix the first wins.
using Json = nlohmann::ordered_json;

// Lexically normal, without a trailing separator.
fs::path normal(const fs::path& path) {
  // A path such as "/w/app/." normalizes to "/w/app/", whose filename is empty; its parent path is
  // the same directory without the separator. The root has no such shorter form and is kept.
  fs::path out = path.lexically_normal();
  if (!out.has_filename() && out.has_parent_path() && out != out.root_path()) {
    out = out.parent_path();
  }
  return out;
}

// Layer: what one file of an `extends` chain sets, its own bases merged in.
struct Layer {
  std::optional<fs::path> base_url;
  std::optional<std::vector<PathMapping>> paths;
  // The directory of the file that declares `paths`.
  fs::path paths_dir;
};

// An option that `from` leaves unset keeps its value in `into`, so calling this base after base
// lets the later one win per option.
void apply(Layer& into, const Layer& from) {
  if (from.base_url) into.base_url = from.base_url;
  if (from.paths) {
    into.paths = from.paths;
    // The directory must travel with the mappings, or relative substitutions would resolve against
    // the wrong file's place.
    into.paths_dir = from.paths_dir;
  }
}

// Keeps the order of the object's keys, which match_paths uses to break ties. An entry without an
// array is dropped; one whose array holds no strings stays, and can match with nothing to
// substitute.
std::vector<PathMapping> read_paths(const Json& object) {
  std::vector<PathMapping> paths;
  for (const auto& [pattern, targets] : object.items()) {
    if (!targets.is_array()) continue;
    PathMapping mapping{pattern, {}};
    for (const Json& target : targets) {
      if (target.is_string()) mapping.substitutions.push_back(target.get<std::string>());
    }
    paths.push_back(std::move(mapping));
  }
  return paths;
}

// A relative or absolute `extends` names a file, ".json" optional; anything
// else is a package name.
std::optional<fs::path> find_base(const fs::path& dir, const std::string& name,
                                  const ExtendsLookup& find_package_config) {
  std::string_view view = name;
  // The slash is part of the test: "./base" is a path, while ".base" goes to the package lookup.
  bool path_like = view.starts_with("./") || view.starts_with("../") || view == "." ||
                   view == ".." || fs::path(name).is_absolute();
  if (!path_like) return find_package_config(dir, name);
  // An absolute `name` replaces `dir` in the join. Folding ".." lets different relative spellings
  // of one file compare equal in `open`.
  fs::path file = normal(dir / name);
  if (is_file(file)) return file;
  if (!view.ends_with(".json")) {
    fs::path with_suffix = file;
    // Appends to the name instead of replacing an extension: "tsconfig.base" becomes
    // "tsconfig.base.json", not "tsconfig.json".
    with_suffix += ".json";
    if (is_file(with_suffix)) return with_suffix;
  }
  return std::nullopt;
}

// `open` holds the files being read further down the chain, to cut cycles.
std::optional<Layer> read_layer(const fs::path& file, const ExtendsLookup& find_package_config,
                                std::set<fs::path>& open) {
  std::optional<std::string> text = read_file(file);
  if (!text) return std::nullopt;
  // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
  Json json = Json::parse(strip_jsonc(*text), nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  fs::path dir = file.parent_path();
  Layer layer;
  std::vector<std::string> bases;
  if (auto it = json.find("extends"); it != json.end()) {
    if (it->is_string()) bases.push_back(it->get<std::string>());
    if (it->is_array()) {
      for (const Json& base : *it) {
        if (base.is_string()) bases.push_back(base.get<std::string>());
      }
    }
  }
  // The file is marked only while its bases are read. If a.json extends b.json and b.json extends
  // a.json, the second a.json is skipped; a base shared by two siblings is no cycle and is read
  // for each.
  open.insert(file);
  for (const std::string& base : bases) {
    std::optional<fs::path> base_file = find_base(dir, base, find_package_config);
    if (!base_file || open.contains(*base_file)) continue;
    if (auto base_layer = read_layer(*base_file, find_package_config, open))
      apply(layer, *base_layer);
  }
  open.erase(file);
  // The file's own options are set after its bases were applied, which is what makes them win.
  auto options = json.find("compilerOptions");
  // A file with nothing of its own still passes on what it inherited.
  if (options == json.end() || !options->is_object()) return layer;
  if (auto it = options->find("baseUrl"); it != options->end() && it->is_string()) {
    // Resolved here, against the declaring file, so that an inheriting file elsewhere gets the
    // same directory.
    layer.base_url = normal(dir / it->get<std::string>());
  }
  if (auto it = options->find("paths"); it != options->end() && it->is_object()) {
    // Replaces inherited mappings whole; even an empty object does, leaving no patterns.
    layer.paths = read_paths(*it);
    layer.paths_dir = dir;
  }
  return layer;
}

}  // namespace

// One pass reads `text` and overwrites characters in a copy of equal length, so no offset ever
// shifts. The states keep marks inside strings from being taken for comments or commas.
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
          // Skips the escaped character, so that \" does not end the string.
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

// Wildcard candidates are compared over the whole list, because an exact pattern further down may
// still return at once.
std::vector<std::string> match_paths(const std::vector<PathMapping>& paths,
                                     std::string_view specifier) {
  const PathMapping* best = nullptr;
  std::size_t best_prefix = 0;
  std::string_view matched;
  for (const PathMapping& mapping : paths) {
    std::string_view pattern = mapping.pattern;
    std::size_t star = pattern.find('*');
    if (star == std::string_view::npos) {
      if (pattern == specifier) return mapping.substitutions;
      continue;
    }
    if (pattern.find('*', star + 1) != std::string_view::npos) continue;
    std::string_view prefix = pattern.substr(0, star), suffix = pattern.substr(star + 1);
    // The length test keeps prefix and suffix from sharing characters: "ab*ba" needs at least
    // four, so it does not take "aba".
    if (specifier.size() < prefix.size() + suffix.size() || !specifier.starts_with(prefix) ||
        !specifier.ends_with(suffix)) {
      continue;
    }
    // On equal length the earlier entry stays. `best` is tested as well because the pattern "*"
    // has prefix length 0 and must still be selectable.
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

std::optional<TsConfig> load_tsconfig(const fs::path& file,
                                      const ExtendsLookup& find_package_config) {
  std::set<fs::path> open;
  std::optional<Layer> layer = read_layer(file, find_package_config, open);
  if (!layer) return std::nullopt;
  TsConfig config;
  if (layer->base_url) config.base_url = *layer->base_url;
  if (layer->paths) {
    config.paths = std::move(*layer->paths);
    // The merged base_url applies even when another file in the chain declared `paths`: a child
    // that sets "src" moves inherited mappings under its own directory.
    config.paths_base = layer->base_url ? *layer->base_url : layer->paths_dir;
  }
  return config;
}

}  // namespace ordwell::typescript
