// package.json as the module resolver reads it, and the matching of its
// `exports` and `imports` maps as pure functions over the parsed JSON.
// Objects keep the key order of the file (ordered_json.h): among the
// condition names ordwell knows, the one the package writes first applies.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "read/lang/typescript/resolve/ordered_json.h"

namespace ordwell::typescript {

// The conditions ordwell matches in `exports` and `imports` objects.
inline constexpr std::array<std::string_view, 5> kConditionNames = {"types", "import", "require",
                                                                    "node", "default"};

// The fields naming a package's entry file, in order of preference.
inline constexpr std::array<std::string_view, 3> kMainFields = {"types", "module", "main"};

// PackageJson: the fields of one package.json that resolution uses.
struct PackageJson {
  // Empty when absent or not a string.
  std::string name;
  // The string values of kMainFields, in that order; other values are passed over.
  std::vector<std::string> main_targets;
  // The entry of a shared compiler configuration (for `extends` by package
  // name); empty when absent.
  std::string tsconfig;
  // The whole parsed file, shared by every copy.
  std::shared_ptr<const Json> document;
  // The members `exports` and `imports` inside `document`, found once: a
  // lookup in an ordered object is a linear search. Null when absent.
  const Json* exports_member = nullptr;
  const Json* imports_member = nullptr;

  // Null when absent; an explicit null also means no map, as Node treats it.
  const Json& exports() const;
  const Json& imports() const;
};

// PackageSpecifier: a bare specifier split into the package name ("name" or
// "@scope/name") and the subpath inside the package ("." or "./rest").
struct PackageSpecifier {
  std::string name;
  std::string subpath;
};

// None for names Node refuses: empty, a scope without a name, a leading ".",
// a backslash or "%" in the name.
std::optional<PackageSpecifier> parse_package_specifier(std::string_view specifier);

// None when the text is not a JSON object, or nests deeper than
// kMaxJsonDepth (then the file is as malformed as any other broken one).
std::optional<PackageJson> parse_package_json(std::string_view text);

// The targets `exports` gives for `subpath` ("." or "./name"), in the order
// to try them: conditions in the package's key order, arrays in turn, `*`
// replaced by the matched text. An explicit null ends the list, so it blocks
// a subpath that a broader pattern would reach. Every target starts with "./"
// and stays inside the package; invalid ones are left out. Empty when the
// subpath is not exported.
std::vector<std::string> export_targets(const Json& exports, std::string_view subpath);

// The same for a `#name` specifier under `imports`; a target is either
// package-relative ("./...") or a bare specifier to resolve from the package.
std::vector<std::string> import_targets(const Json& imports, std::string_view specifier);

}  // namespace ordwell::typescript
