/*
 * Turns Rust attribute text into answers about which code a build contains. A CfgContext is filled
 * from the configuration, the compiler flags and the package's features; a Predicates cursor then
 * walks a predicate left to right by recursive descent and works out values as it reads, without
 * building a tree. Attributes come off syntax nodes as Attr values, and marks_test and path_of
 * pass their argument text on to that cursor. Feature sets are computed from the nearest manifest
 * and must be ready before a context is made, since the context takes them over.
 */
#include "treesitter/lang/rust/cfg.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <tuple>

#include "util/files.h"
#include "util/toml.h"

namespace ordwell {
namespace {

// Predicates nest only a few levels in real code; the cap keeps hostile
// source from exhausting a worker thread's stack. Deeper text is malformed,
// which callers treat as satisfied.
constexpr int kMaxDepth = 256;

// Compares plain bytes, so the result does not depend on the process locale.
bool is_space(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

bool is_ident_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The result is a view into the caller's text, so it is valid only as long as that text is.
std::string_view trim(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

// Keeps empty pieces and returns at least one word, even for empty text: "a--b" split at "-" gives
// "a", "" and "b". Callers that want no empty words drop them themselves.
std::vector<std::string> split(std::string_view text, bool (*is_separator)(char)) {
  std::vector<std::string> words;
  std::size_t start = 0;
  // Runs one step past the last character so that the final piece, which no separator follows, is
  // emitted too.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || is_separator(text[i])) {
      words.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

std::string_view node_text(TSNode node, std::string_view source) {
  std::size_t start = ts_node_start_byte(node);
  std::size_t end = ts_node_end_byte(node);
  // Offsets that do not fit `source` give an empty text, because substr throws when its start lies
  // past the end. Attr::parse then turns that empty text down.
  if (start > source.size() || end > source.size() || start > end) return {};
  return source.substr(start, end - start);
}

bool is_comment(std::string_view kind) { return kind == "line_comment" || kind == "block_comment"; }

// Appends the attribute held by an `attribute_item` or `inner_attribute_item`
// node; attributes that do not parse are left out.
void add_attribute(TSNode item, std::string_view source, std::vector<Attr>& out) {
  if (ts_node_named_child_count(item) == 0) return;
  if (auto attr = Attr::parse(node_text(ts_node_named_child(item, 0), source))) {
    out.push_back(std::move(*attr));
  }
}

// Splits `cfg_attr` arguments at the first "," outside strings and brackets.
std::optional<std::pair<std::string_view, std::string_view>> split_cfg_attr(std::string_view args) {
  // For `all(unix, test), path = "a.rs"` the first comma is met at depth 1 and passed over; the
  // second is at depth 0, so the halves are `all(unix, test)` and `path = "a.rs"`. Brackets and
  // commas inside quotes count for nothing.
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    char c = args[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == ')' || c == ']' || c == '}') {
      --depth;
    } else if (c == ',' && depth == 0) {
      return std::pair{trim(args.substr(0, i)), trim(args.substr(i + 1))};
    }
  }
  return std::nullopt;
}

// An unreadable file and invalid TOML both come back as nullopt; the parser's message is dropped.
std::optional<toml::table> parse_manifest(const std::filesystem::path& path) {
  std::optional<std::string> text = read_file(path);
  if (!text) return std::nullopt;
  std::string error;
  return parse_toml(*text, error);
}

std::optional<std::filesystem::path> find_manifest(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::path dir = std::filesystem::absolute(file, error);
  // When no absolute path can be made, the search climbs the path as given and ends once its
  // components run out.
  if (error) dir = file;
  dir = dir.parent_path();
  while (true) {
    std::filesystem::path candidate = dir / "Cargo.toml";
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    std::filesystem::path parent = dir.parent_path();
    // The root directory is its own parent and a relative path ends in an empty one; without both
    // checks the climb would not reliably stop.
    if (parent == dir || parent.empty()) return std::nullopt;
    dir = std::move(parent);
  }
}

}  // namespace

CfgContext CfgContext::make(const Configuration& configuration, std::set<std::string> features) {
  // getenv returns null for an unset variable, and a string_view must not be built from null,
  // hence the empty strings passed below.
  const char* encoded = std::getenv("CARGO_ENCODED_RUSTFLAGS");
  const char* plain = std::getenv("RUSTFLAGS");
  return make(configuration, std::move(features), encoded ? encoded : "", plain ? plain : "");
}

CfgContext CfgContext::make(const Configuration& configuration, std::set<std::string> features,
                            std::string_view encoded_rustflags, std::string_view rustflags) {
  CfgContext context;
  context.target_os = configuration.target_os();
  if (context.target_os == "windows") {
    context.target_family = "windows";
  } else if (context.target_os == "unknown") {
    context.target_family = "wasm";
  } else {
    context.target_family = "unix";
  }

  // Lower-cased because the arch comparisons and the substring searches below are case-sensitive.
  // A configuration without a target gives an empty triple.
  std::string triple = configuration.target.value_or("");
  for (char& c : triple) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  std::vector<std::string> parts = split(triple, [](char c) { return c == '-'; });
  // `parts` holds at least one word even for an empty triple, so index 0 exists; the empty word
  // then selects the default arch.
  context.target_arch = parts[0].empty() ? "x86_64" : parts[0];
  const std::string& arch = context.target_arch;
  context.target_vendor = parts.size() > 1 ? parts[1] : "unknown";

  auto starts = [&arch](std::string_view prefix) { return arch.starts_with(prefix); };
  if (arch.find("64") != std::string::npos) {
    context.target_pointer_width = "64";
  } else if (arch.find("32") != std::string::npos || arch == "i386" || arch == "i586" ||
             arch == "i686" || arch == "x86" || arch == "arm") {
    context.target_pointer_width = "32";
  } else {
    context.target_pointer_width = "64";
  }
  bool big = (starts("mips") && !starts("mipsel")) || (starts("powerpc") && !starts("powerpc64le")) ||
             starts("s390") || starts("sparc");
  context.target_endian = big ? "big" : "little";

  auto has = [&triple](std::string_view part) { return triple.find(part) != std::string::npos; };
  // What the triple spells out comes before the default of the system: `x86_64-pc-windows-gnu`
  // gives "gnu", while a Windows target that names no environment gives "msvc". Substring search
  // also accepts suffixed forms, such as "gnueabihf" for "gnu".
  if (has("musl")) {
    context.target_env = "musl";
  } else if (has("msvc")) {
    context.target_env = "msvc";
  } else if (has("gnu")) {
    context.target_env = "gnu";
  } else if (context.target_os == "windows") {
    context.target_env = "msvc";
  } else if (context.target_os == "linux") {
    context.target_env = "gnu";
  }

  context.features = std::move(features);

  std::vector<std::string> words;
  if (!encoded_rustflags.empty()) {
    // Cargo separates the encoded flags with the 0x1f byte, so a flag may itself contain spaces.
    // The plain variable is cut at white space, where runs of blanks leave empty words to drop.
    words = split(encoded_rustflags, [](char c) { return c == '\x1f'; });
  } else {
    for (auto& word : split(rustflags, is_space)) {
      if (!word.empty()) words.push_back(std::move(word));
    }
  }
  std::tie(context.cfg_names, context.cfg_values) = parse_rustflags_cfgs(words);
  return context;
}

Cfg Predicates::expression(std::string_view predicate, const CfgContext& context) {
  Predicates cursor(predicate);
  std::optional<Both> both = cursor.evaluate(context, 0);
  // One malformed part anywhere spoils the whole predicate, as evaluate passes nullopt up through
  // every level.
  if (!both) return Cfg{CfgValue::Malformed, true};
  return Cfg{both->normal ? CfgValue::True : CfgValue::False, both->test};
}

CfgValue Predicates::implies_test(std::string_view predicate) {
  Predicates cursor(predicate);
  std::optional<bool> implied = cursor.test_implied(0);
  if (!implied) return CfgValue::Malformed;
  return *implied ? CfgValue::True : CfgValue::False;
}

// `element` must leave the cursor just past what it read. An empty list and a trailing comma are
// accepted, so `()` and `(unix,)` are well formed, but `(unix test)` fails for want of a comma.
template <typename Element>
bool Predicates::list(Element&& element) {
  skip_space();
  if (eat(')')) return true;
  while (true) {
    if (!element()) return false;
    skip_space();
    if (eat(')')) return true;
    if (!eat(',')) return false;
    skip_space();
    if (eat(')')) return true;
  }
}

// Computes both builds side by side in one pass. With a unix target, `all(unix, test)` combines
// {true, true} and {false, true} into {false, true}: absent from the normal build, present in the
// test build.
std::optional<Predicates::Both> Predicates::evaluate(const CfgContext& context, int depth) {
  if (depth > kMaxDepth) return std::nullopt;
  skip_space();
  std::string_view name = ident();
  if (name.empty()) return std::nullopt;
  skip_space();

  if (eat('(')) {
    // Elements are all read before the operator is applied. Stopping early at a deciding element
    // would leave the cursor inside the list and let malformed text after it go unnoticed.
    std::vector<Both> elements;
    bool ok = list([&] {
      std::optional<Both> element = evaluate(context, depth + 1);
      if (element) elements.push_back(*element);
      return element.has_value();
    });
    if (!ok) return std::nullopt;
    if (name == "all" || name == "any") {
      bool all = name == "all";
      // The starting value is also the answer for an empty list: `all()` is true and `any()` is
      // false.
      Both result{all, all};
      for (const Both& e : elements) {
        result.normal = all ? result.normal && e.normal : result.normal || e.normal;
        result.test = all ? result.test && e.test : result.test || e.test;
      }
      return result;
    }
    // Each build is negated separately, so `not(test)` turns {false, true} into {true, false}.
    if (name == "not" && elements.size() == 1) return Both{!elements[0].normal, !elements[0].test};
    // Unknown predicates (and a `not` of the wrong arity) keep the code.
    return Both{true, true};
  }

  if (eat('=')) {
    skip_space();
    std::optional<std::string_view> value = string();
    if (!value) return std::nullopt;
    bool holds;
    if (name == "feature") {
      holds = context.features.contains(std::string(*value));
    } else if (name == "target_os") {
      holds = *value == context.target_os;
    } else if (name == "target_family") {
      holds = *value == context.target_family;
    } else if (name == "target_arch") {
      holds = *value == context.target_arch;
    } else if (name == "target_pointer_width") {
      holds = *value == context.target_pointer_width;
    } else if (name == "target_vendor") {
      holds = *value == context.target_vendor;
    } else if (name == "target_endian") {
      holds = *value == context.target_endian;
    } else if (name == "target_env") {
      holds = *value == context.target_env;
    } else if (name == "panic") {
      // The panic strategy is not read from anywhere; unwinding is assumed.
      holds = *value == "unwind";
    } else if (name == "target_feature" || name == "target_has_atomic") {
      // No list of target features or atomic widths is kept, so whatever value is asked for counts
      // as present.
      holds = true;
    } else {
      // Keys not handled above can come only from the compiler flags. A key may hold several
      // values, and matching one of them is enough.
      auto found = context.cfg_values.find(std::string(name));
      holds = found != context.cfg_values.end() && found->second.contains(std::string(*value));
    }
    return Both{holds, holds};
  }

  // The one name whose value differs between the two builds; every other difference in a result
  // derives from it.
  if (name == "test") return Both{false, true};
  if (name == "unix" || name == "windows") {
    bool holds = context.target_family == name;
    return Both{holds, holds};
  }
  if (name == "debug_assertions" || name == "target_has_atomic" || name == "target_thread_local") {
    return Both{true, true};
  }
  if (name == "miri" || name == "doc" || name == "docsrs" || name == "doctest" || name == "clippy" ||
      name == "rust_analyzer") {
    return Both{false, false};
  }
  // Looks only at bare names: `--cfg foo="a"` is stored in cfg_values and does not make a plain
  // `foo` hold.
  bool holds = context.cfg_names.contains(std::string(name));
  return Both{holds, holds};
}

// Follows the same grammar as evaluate but needs no context, because it asks about the predicate's
// form and not its value. The two must accept the same syntax, or a text could be malformed for
// one and readable for the other.
std::optional<bool> Predicates::test_implied(int depth) {
  if (depth > kMaxDepth) return std::nullopt;
  skip_space();
  std::string_view name = ident();
  if (name.empty()) return std::nullopt;
  skip_space();

  if (eat('(')) {
    std::size_t count = 0;
    std::size_t implied = 0;
    bool ok = list([&] {
      std::optional<bool> element = test_implied(depth + 1);
      if (!element) return false;
      ++count;
      if (*element) ++implied;
      return true;
    });
    if (!ok) return std::nullopt;
    // `all(unix, test)` needs only its one `test` element to imply test. `any(test, unix)` has 1
    // implying element out of 2 and does not, since `unix` alone can let the code into a normal
    // build.
    if (name == "all") return implied > 0;
    if (name == "any") return count > 0 && implied == count;
    // `not` and unknown predicates imply nothing, whatever they contain.
    return false;
  }

  if (eat('=')) {
    skip_space();
    if (!string()) return std::nullopt;
    return false;
  }

  return name == "test";
}

// The view returned points into the predicate text, without its quotes. A missing closing quote is
// malformed.
std::optional<std::string_view> Predicates::string() {
  if (!eat('"')) return std::nullopt;
  std::size_t close = text_.find('"', pos_);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view value = text_.substr(pos_, close - pos_);
  pos_ = close + 1;
  return value;
}

// Does not skip leading blanks; callers call skip_space first. An empty result is how evaluate and
// test_implied notice that no name stands here.
std::string_view Predicates::ident() {
  std::size_t start = pos_;
  while (pos_ < text_.size() && is_ident_char(text_[pos_])) ++pos_;
  return text_.substr(start, pos_ - start);
}

void Predicates::skip_space() {
  while (pos_ < text_.size() && is_space(text_[pos_])) ++pos_;
}

// Moves the cursor only on a match, so callers can try one character after another.
bool Predicates::eat(char c) {
  if (pos_ < text_.size() && text_[pos_] == c) {
    ++pos_;
    return true;
  }
  return false;
}

std::optional<Attr> Attr::parse(std::string_view text) {
  text = trim(text);
  if (text.empty()) return std::nullopt;
  // Whichever of "=" and "(" comes first decides the form. `cfg(feature = "x")` splits at the
  // bracket and keeps the "=" inside `args`; `path = "a(1).rs"` splits at the "=".
  std::size_t split_at = text.find_first_of("=(");
  Attr attr;
  attr.name = std::string(trim(text.substr(0, split_at)));
  if (attr.name.empty()) return std::nullopt;
  if (split_at == std::string_view::npos) return attr;
  std::string_view rest = text.substr(split_at);
  if (rest.front() == '(') {
    // Without a closing bracket at the end, `args` stays unset and the attribute is kept with its
    // name alone.
    if (rest.size() > 1 && rest.back() == ')') {
      attr.args = std::string(trim(rest.substr(1, rest.size() - 2)));
    }
  } else {
    attr.value = unquote(rest.substr(1));
  }
  return attr;
}

std::vector<Attr> attributes_of(TSNode item, std::string_view source) {
  std::vector<Attr> attributes;
  // Outer attributes are siblings that precede the item, not its children. The walk goes backwards
  // from the item and stops at the first node that is neither comment nor attribute, so attributes
  // of an earlier item are not picked up.
  for (TSNode sibling = ts_node_prev_named_sibling(item); !ts_node_is_null(sibling);
       sibling = ts_node_prev_named_sibling(sibling)) {
    std::string_view kind = ts_node_type(sibling);
    if (is_comment(kind)) continue;
    if (kind != "attribute_item") break;
    add_attribute(sibling, source, attributes);
  }
  // The walk collected the nearest attribute first; path_of takes the first match, so source order
  // has to be restored.
  std::reverse(attributes.begin(), attributes.end());
  return attributes;
}

std::vector<Attr> inner_attributes_of(TSNode node, std::string_view source) {
  std::vector<Attr> attributes;
  if (ts_node_named_child_count(node) == 0) return attributes;
  for (TSNode child = ts_node_named_child(node, 0); !ts_node_is_null(child);
       child = ts_node_next_named_sibling(child)) {
    std::string_view kind = ts_node_type(child);
    if (is_comment(kind)) continue;
    if (kind != "inner_attribute_item") break;
    add_attribute(child, source, attributes);
  }
  return attributes;
}

bool marks_test(const std::vector<Attr>& attributes) {
  for (const Attr& attr : attributes) {
    std::string_view name = attr.name;
    // Compares the whole last path segment: `tokio::test` matches, while `test_case` does not.
    std::size_t colons = name.rfind("::");
    if (name == "test" || (colons != std::string_view::npos && name.substr(colons + 2) == "test")) {
      return true;
    }
  }
  return implies_test_attrs(attributes);
}

bool is_test_name(std::string_view name) {
  return name == "test" || name == "tests" || name.starts_with("test_") || name.ends_with("_tests");
}

bool implies_test_attrs(const std::vector<Attr>& attributes) {
  for (const Attr& attr : attributes) {
    if (attr.name == "cfg" && attr.args && Predicates::implies_test(*attr.args) == CfgValue::True) {
      return true;
    }
  }
  return false;
}

// The first match in source order wins. The `cfg_attr` form is judged by its normal-build value
// only, so a path given under `test` is passed over.
std::optional<std::string> path_of(const std::vector<Attr>& attributes, const CfgContext& context) {
  for (const Attr& attr : attributes) {
    if (attr.name == "path" && attr.value) return attr.value;
    if (attr.name != "cfg_attr" || !attr.args) continue;
    auto parts = split_cfg_attr(*attr.args);
    if (!parts) continue;
    std::optional<Attr> inner = Attr::parse(parts->second);
    if (!inner || inner->name != "path" || !inner->value) continue;
    // Comparing with False, not with True, is what lets a malformed predicate through.
    if (Predicates::expression(parts->first, context).normal != CfgValue::False) return inner->value;
  }
  return std::nullopt;
}

std::string unquote(std::string_view text) {
  text = trim(text);
  if (text.starts_with('r')) {
    std::size_t hashes = 0;
    while (1 + hashes < text.size() && text[1 + hashes] == '#') ++hashes;
    std::size_t open = 1 + hashes;  // the opening quote
    // The closing quote and hashes must not overlap the opening ones.
    if (open < text.size() && text[open] == '"' && text.size() >= 2 * hashes + 3) {
      std::string_view tail = text.substr(text.size() - hashes - 1);
      if (tail.front() == '"' && tail.find_first_not_of('#', 1) == std::string_view::npos) {
        return std::string(text.substr(open + 1, text.size() - 2 * hashes - 3));
      }
    }
  }
  if (text.starts_with('"')) {
    text.remove_prefix(1);
    if (!text.empty() && text.back() == '"') text.remove_suffix(1);
  }
  return std::string(text);
}

std::pair<std::set<std::string>, std::map<std::string, std::set<std::string>>> parse_rustflags_cfgs(
    const std::vector<std::string>& words) {
  std::set<std::string> names;
  std::map<std::string, std::set<std::string>> values;
  auto add = [&](std::string_view cfg) {
    cfg = trim(cfg);
    std::size_t eq = cfg.find('=');
    if (eq == std::string_view::npos) {
      if (!cfg.empty()) names.emplace(cfg);
      return;
    }
    std::string_view key = trim(cfg.substr(0, eq));
    if (key.empty()) return;
    values[std::string(key)].insert(unquote(cfg.substr(eq + 1)));
  };
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string_view word = words[i];
    if (word == "--cfg") {
      // Steps over the following word as well, so that it is read as the cfg and not as a flag. A
      // `--cfg` at the very end is ignored.
      if (i + 1 < words.size()) add(words[++i]);
    } else if (word.starts_with("--cfg=")) {
      // 6 is the length of `--cfg=`.
      add(word.substr(6));
    }
  }
  return {std::move(names), std::move(values)};
}

std::set<std::string> enabled_features(const toml::table& manifest, const Configuration& configuration) {
  // Must live as long as `table`, which points to it when the manifest has no features table.
  const toml::table empty;
  const toml::table* table = manifest["features"].as_table();
  if (!table) table = &empty;

  std::vector<std::string> stack;
  if (!configuration.no_default_features && table->contains("default")) stack.emplace_back("default");
  stack.insert(stack.end(), configuration.features.begin(), configuration.features.end());
  // This adds every defined name, `default` among them, even when default features are turned off.
  if (configuration.all_features) {
    for (const auto& [name, entries] : *table) stack.emplace_back(name.str());
  }

  std::set<std::string> enabled;
  while (!stack.empty()) {
    std::string feature = std::move(stack.back());
    stack.pop_back();
    // A feature already handled is not expanded again, which ends the loop when features enable
    // each other in a cycle.
    if (!enabled.insert(feature).second) continue;
    const toml::array* entries = (*table)[feature].as_array();
    // A requested feature that the manifest does not define has no entries, yet stays enabled.
    // With `default = ["std"]` and `std = ["alloc", "dep:x"]`, the default build yields alloc,
    // default and std.
    if (!entries) continue;
    for (const toml::node& entry : *entries) {
      const std::string* text = entry.as_string() ? &entry.as_string()->get() : nullptr;
      if (!text || text->find('/') != std::string::npos || text->starts_with("dep:")) continue;
      if (!enabled.contains(*text)) stack.push_back(*text);
    }
  }
  return enabled;
}

std::set<std::string> features_for_file(const std::filesystem::path& file, const Configuration& configuration) {
  std::optional<std::filesystem::path> manifest = find_manifest(file);
  if (!manifest) return configuration.features;

  // One entry per manifest and configuration; a worker thread computes each
  // at most once and never shares it, so no lock is needed.
  thread_local std::map<std::pair<std::string, std::string>, std::set<std::string>> cache;
  auto key = std::pair{manifest->string(), configuration.display()};
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;

  std::optional<toml::table> parsed = parse_manifest(*manifest);
  // A manifest that cannot be read or parsed counts as an empty table, which leaves just the
  // features the configuration asks for. That result is cached like any other.
  std::set<std::string> features = enabled_features(parsed ? *parsed : toml::table{}, configuration);
  cache.emplace(std::move(key), features);
  return features;
}

}  // namespace ordwell
