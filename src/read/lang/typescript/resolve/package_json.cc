#include "read/lang/typescript/resolve/package_json.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace ordwell::typescript {
namespace {

// Targets nest conditions inside conditions; a package that nests deeper than
// this is broken, and the limit keeps the walk's stack small.
constexpr int kMaxTargetDepth = 32;

bool is_condition(std::string_view key) {
  return std::find(kConditionNames.begin(), kConditionNames.end(), key) != kConditionNames.end();
}

bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Segments that would leave the package or reach into another one; empty
// segments are refused too, as Node refuses them.
bool has_invalid_segment(std::string_view path) {
  std::size_t start = 0;
  for (;;) {
    std::size_t end = path.find_first_of("/\\", start);
    std::string_view segment =
        path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (segment.empty() || segment == "." || segment == ".." || iequals(segment, "node_modules")) {
      return true;
    }
    if (end == std::string_view::npos) return false;
    start = end + 1;
  }
}

std::string substitute(std::string_view target, std::string_view pattern_match) {
  std::string out;
  for (char c : target) {
    if (c == '*') {
      out += pattern_match;
    } else {
      out += c;
    }
  }
  return out;
}

// A numeric key makes an object an array in disguise, which Node rejects.
bool has_index_key(const Json& object) {
  for (const auto& item : object.items()) {
    const std::string& key = item.key();
    if (!key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
          return std::isdigit(static_cast<unsigned char>(c));
        })) {
      return true;
    }
  }
  return false;
}

// Appends the targets of `target` in fallback order; false once an explicit
// null is reached, which ends the list.
bool collect_targets(const Json& target, std::string_view pattern_match, bool is_imports, int depth,
                     std::vector<std::string>& out) {
  if (depth > kMaxTargetDepth) return true;
  if (target.is_null()) return false;
  if (target.is_string()) {
    const std::string& text = target.get_ref<const std::string&>();
    std::string_view view = text;
    if (view.starts_with("./")) {
      // The matched text may not climb out of the target's directory either.
      bool valid = !has_invalid_segment(view.substr(2)) &&
                   (pattern_match.empty() || !has_invalid_segment(pattern_match));
      if (valid) out.push_back(substitute(view, pattern_match));
    } else if (is_imports && !view.starts_with("../") && !view.starts_with("/") &&
               view.find(':') == std::string_view::npos && !view.empty()) {
      out.push_back(substitute(view, pattern_match));
    }
    return true;
  }
  if (target.is_array()) {
    for (const Json& element : target) {
      if (!collect_targets(element, pattern_match, is_imports, depth + 1, out)) return false;
    }
    return true;
  }
  if (target.is_object() && !has_index_key(target)) {
    for (const auto& item : target.items()) {
      if (!is_condition(item.key())) continue;
      if (!collect_targets(item.value(), pattern_match, is_imports, depth + 1, out)) return false;
    }
  }
  return true;
}

// KeyMatch: the entry of an exports or imports map that a key selects.
struct KeyMatch {
  const Json* target = nullptr;
  // The text standing for `*`; empty for an exact key.
  std::string pattern_match;
};

// An exact key wins; otherwise the pattern with the longest text before its
// `*`, then the longest pattern. Keys with more than one `*` match nothing.
std::optional<KeyMatch> match_key(const Json& map, std::string_view key) {
  if (key.find('*') == std::string_view::npos) {
    auto exact = map.find(std::string(key));
    if (exact != map.end()) return KeyMatch{&*exact, ""};
  }
  std::optional<KeyMatch> best;
  std::size_t best_base = 0, best_length = 0;
  for (const auto& item : map.items()) {
    const std::string& pattern = item.key();
    std::size_t star = pattern.find('*');
    if (star == std::string::npos || pattern.find('*', star + 1) != std::string::npos) continue;
    std::string_view base = std::string_view(pattern).substr(0, star);
    std::string_view trailer = std::string_view(pattern).substr(star + 1);
    if (!key.starts_with(base) || key == base) continue;
    if (!trailer.empty() && (!key.ends_with(trailer) || key.size() < pattern.size())) continue;
    bool better = !best || base.size() > best_base ||
                  (base.size() == best_base && pattern.size() > best_length);
    if (!better) continue;
    std::string_view matched = key.substr(base.size(), key.size() - base.size() - trailer.size());
    best = KeyMatch{&item.value(), std::string(matched)};
    best_base = base.size();
    best_length = pattern.size();
  }
  return best;
}

std::vector<std::string> targets_of(const KeyMatch& match, bool is_imports) {
  std::vector<std::string> out;
  collect_targets(*match.target, match.pattern_match, is_imports, 0, out);
  return out;
}

const Json& member_or_null(const Json* member) {
  static const Json kNull;
  return member ? *member : kNull;
}

}  // namespace

std::optional<PackageSpecifier> parse_package_specifier(std::string_view specifier) {
  std::size_t end = specifier.find('/');
  if (specifier.starts_with('@')) {
    if (end == std::string_view::npos || end == 1) return std::nullopt;
    end = specifier.find('/', end + 1);
  }
  std::string_view name = specifier.substr(0, end);
  if (name.empty() || name.starts_with('.') || name.ends_with('/') ||
      name.find_first_of("\\%") != std::string_view::npos) {
    return std::nullopt;
  }
  std::string subpath = ".";
  subpath += specifier.substr(name.size());
  return PackageSpecifier{std::string(name), std::move(subpath)};
}

std::optional<PackageJson> parse_package_json(std::string_view text) {
  std::optional<Json> json = parse_ordered_json(text);
  if (!json || !json->is_object()) return std::nullopt;
  PackageJson package;
  package.document = std::make_shared<const Json>(std::move(*json));
  // One pass over the top-level members: a package.json may hold many, and
  // each lookup by key would be a pass of its own.
  std::array<std::string, kMainFields.size()> main_targets;
  for (const auto& item : package.document->items()) {
    const std::string& key = item.key();
    const Json& value = item.value();
    if (key == "exports") package.exports_member = &value;
    if (key == "imports") package.imports_member = &value;
    if (!value.is_string()) continue;
    if (key == "name") package.name = value.get<std::string>();
    if (key == "tsconfig") package.tsconfig = value.get<std::string>();
    for (std::size_t i = 0; i < kMainFields.size(); ++i) {
      if (key == kMainFields[i]) main_targets[i] = value.get<std::string>();
    }
  }
  for (std::string& target : main_targets) {
    if (!target.empty()) package.main_targets.push_back(std::move(target));
  }
  return package;
}

const Json& PackageJson::exports() const { return member_or_null(exports_member); }

const Json& PackageJson::imports() const { return member_or_null(imports_member); }

std::vector<std::string> export_targets(const Json& exports, std::string_view subpath) {
  bool dotted_keys = false, other_keys = false;
  if (exports.is_object()) {
    for (const auto& item : exports.items()) {
      (item.key().starts_with('.') ? dotted_keys : other_keys) = true;
    }
  }
  // A map that mixes subpaths and conditions is invalid as a whole.
  if (dotted_keys && other_keys) return {};
  if (!dotted_keys) {
    // A string, an array or a conditions object stands for ".".
    if (subpath != ".") return {};
    std::vector<std::string> out;
    collect_targets(exports, "", false, 0, out);
    return out;
  }
  std::optional<KeyMatch> match = match_key(exports, subpath);
  return match ? targets_of(*match, false) : std::vector<std::string>();
}

std::vector<std::string> import_targets(const Json& imports, std::string_view specifier) {
  if (!imports.is_object() || specifier == "#" || specifier.starts_with("#/")) return {};
  std::optional<KeyMatch> match = match_key(imports, specifier);
  return match ? targets_of(*match, true) : std::vector<std::string>();
}

}  // namespace ordwell::typescript
