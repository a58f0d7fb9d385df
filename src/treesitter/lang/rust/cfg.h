// Conditional compilation for the Rust frontend: evaluates `cfg` predicates,
// reads attributes off the syntax tree and works out a package's enabled
// Cargo features. No compiler is run; everything is text processing over
// attribute texts. Predicates are evaluated for a normal and a test build at
// once, because discovery needs both answers from a single pass. A predicate
// that cannot be read is reported as malformed, and callers treat it as
// satisfied so unreadable conditions never hide code.
#pragma once

#include <tree_sitter/api.h>

#include <toml++/toml.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "configuration/configuration.h"

namespace ordwell {

enum class CfgValue { False = 0, True = 1, Malformed = 2 };

// Cfg: the value of one predicate in the normal build and in the test build.
struct Cfg {
  CfgValue normal = CfgValue::False;
  // Meaningless when `normal` is Malformed; set to true then, so a caller
  // that forgets to check still keeps the code.
  bool test = false;

  bool operator==(const Cfg&) const = default;
};

// CfgContext: what a predicate is evaluated against. Built once per package
// or file and then only read.
struct CfgContext {
  std::string target_os;
  // "windows", "wasm" (for target_os "unknown") or "unix".
  std::string target_family;
  std::string target_arch;
  // "64" or "32".
  std::string target_pointer_width;
  std::string target_vendor;
  // "little" or "big".
  std::string target_endian;
  // "musl", "msvc", "gnu", or empty when the target names none of them.
  std::string target_env;
  // Enabled Cargo features of the package.
  std::set<std::string> features;
  // Extra cfgs from the compiler flags: `--cfg name` and `--cfg key="value"`.
  std::set<std::string> cfg_names;
  std::map<std::string, std::set<std::string>> cfg_values;

  // Reads the compiler flags from CARGO_ENCODED_RUSTFLAGS or RUSTFLAGS.
  static CfgContext make(const Configuration& configuration, std::set<std::string> features);

  // As above with the two variables' values given; an unset variable is
  // passed as empty. A non-empty `encoded_rustflags` wins over `rustflags`.
  static CfgContext make(const Configuration& configuration, std::set<std::string> features,
                         std::string_view encoded_rustflags, std::string_view rustflags);
};

// Predicates: a cursor over one predicate text, such as `all(unix, test)`.
// Only the two static entry points are public.
class Predicates {
 public:
  static Cfg expression(std::string_view predicate, const CfgContext& context);

  // Whether code under the predicate exists only in test builds: `test`
  // alone, an `all` with such an element, or a non-empty `any` of them.
  // Callers count only True.
  static CfgValue implies_test(std::string_view predicate);

 private:
  // Both builds' values; nullopt stands for malformed.
  struct Both {
    bool normal;
    bool test;
  };

  explicit Predicates(std::string_view text) : text_(text) {}

  std::optional<Both> evaluate(const CfgContext& context, int depth);
  std::optional<bool> test_implied(int depth);
  // Reads the rest of a list after its "(", calling `element` for each
  // element; false when the list or an element is malformed.
  template <typename Element>
  bool list(Element&& element);
  // A key's value; the cursor is past the "=". nullopt when there is none.
  std::optional<std::string_view> string();
  // Possibly empty.
  std::string_view ident();
  void skip_space();
  bool eat(char c);

  std::string_view text_;
  std::size_t pos_ = 0;
};

// Attr: one attribute, as written between `#[` and `]`.
struct Attr {
  // The path before any "=" or "(", such as `cfg` or `tokio::test`.
  std::string name;
  // The unquoted right side of `name = "..."`.
  std::optional<std::string> value;
  // The trimmed text inside `name(...)`.
  std::optional<std::string> args;

  // nullopt for an empty text or an empty name.
  static std::optional<Attr> parse(std::string_view text);

  bool operator==(const Attr&) const = default;
};

// The outer attributes of `item`, in source order; comments between them are
// skipped.
std::vector<Attr> attributes_of(TSNode item, std::string_view source);

// The inner attributes (`#![...]`) at the start of a file or block.
std::vector<Attr> inner_attributes_of(TSNode node, std::string_view source);

// Whether the attributes mark test code: a `test` attribute (or any path
// ending in `::test`) or a `cfg` that implies test.
bool marks_test(const std::vector<Attr>& attributes);

// Modules and functions named like this hold tests whatever their attributes
// say: "test", "tests", "test_*" and "*_tests".
bool is_test_name(std::string_view name);

// Whether a `cfg` among the attributes implies test.
bool implies_test_attrs(const std::vector<Attr>& attributes);

// The module file named by `#[path = "..."]`, or by a `cfg_attr` whose
// predicate holds (or is malformed) in the normal build.
std::optional<std::string> path_of(const std::vector<Attr>& attributes, const CfgContext& context);

// The contents of a string literal, raw (`r#"..."#`) or plain; other text is
// returned trimmed. Escapes are kept as written.
std::string unquote(std::string_view text);

// The `--cfg` names and key/value pairs among compiler flag words.
std::pair<std::set<std::string>, std::map<std::string, std::set<std::string>>> parse_rustflags_cfgs(
    const std::vector<std::string>& words);

// The features a build with `configuration` enables in the package of
// `manifest`: requested ones (defined or not), `default` unless turned off,
// and the features they enable in turn. Entries naming a dependency
// (`dep:x`, `x/y`) are not followed.
std::set<std::string> enabled_features(const toml::table& manifest, const Configuration& configuration);

// enabled_features for the nearest Cargo.toml at or above the file's
// directory, cached per thread; the configuration's own features when there
// is no manifest.
std::set<std::string> features_for_file(const std::filesystem::path& file, const Configuration& configuration);

}  // namespace ordwell
