// Conditional compilation for the Rust frontend: evaluates `cfg` predicates
// against a build configuration. No compiler is run; everything is text
// processing over attribute texts. Predicates are evaluated for a normal and
// a test build at once, because discovery needs both answers from a single
// pass. A predicate that cannot be read is malformed, and callers treat it as
// holding in both builds, so unreadable conditions never hide code.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "configuration/configuration.h"

namespace ordwell::rust {

// Builds: an answer for each of the two builds a run reads at once, the
// normal build and the test build (the normal one with `cfg(test)` on).
struct Builds {
  bool normal = false;
  bool test = false;

  bool any() const { return normal || test; }
  bool operator==(const Builds&) const = default;
};

// CompilerCfgs: the `--cfg name` and `--cfg key="value"` flags passed to the
// compiler, read once per run.
struct CompilerCfgs {
  std::set<std::string> names;
  std::map<std::string, std::set<std::string>> values;

  // From CARGO_ENCODED_RUSTFLAGS (words split at the unit separator) when
  // set and not empty, else from RUSTFLAGS (words split at white space).
  static CompilerCfgs from_environment();

  // As above with the two variables' values given; an unset variable is
  // passed as empty.
  static CompilerCfgs from_flags(std::string_view encoded_rustflags, std::string_view rustflags);

  // The cfgs among compiler flag words: "--cfg x" and "--cfg=x".
  static CompilerCfgs from_words(const std::vector<std::string>& words);

  bool operator==(const CompilerCfgs&) const = default;
};

// CfgContext: what a predicate is evaluated against: one package's view of
// the build. Built once per package, then only read.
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
  CompilerCfgs compiler;

  static CfgContext make(const Configuration& configuration, std::set<std::string> features,
                         CompilerCfgs compiler);
};

// Predicates: a cursor over one predicate text, such as `all(unix, test)`.
// Only the static entry points are public.
class Predicates {
 public:
  // The predicate's value in both builds; none when it cannot be read.
  static std::optional<Builds> expression(std::string_view predicate, const CfgContext& context);

  // The builds code under the predicate exists in: a malformed predicate
  // holds in both.
  static Builds holds(std::string_view predicate, const CfgContext& context) {
    return expression(predicate, context).value_or(Builds{true, true});
  }

  // Whether code under the predicate exists only in test builds: `test`
  // alone, an `all` with such an element, or a non-empty `any` of them.
  // None when it cannot be read.
  static std::optional<bool> implies_test(std::string_view predicate);

 private:
  explicit Predicates(std::string_view text) : text_(text) {}

  std::optional<Builds> evaluate(const CfgContext& context, int depth);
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

// `text` without the white space around it, as attribute texts read it.
std::string_view trim(std::string_view text);

// The contents of a string literal, raw (`r#"..."#`) or plain; other text is
// returned trimmed. Escapes are kept as written.
std::string unquote(std::string_view text);

}  // namespace ordwell::rust
