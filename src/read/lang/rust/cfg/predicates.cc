/*
 * Evaluates predicate text by recursive descent, giving the normal and the test answer in one
 * walk. CfgContext::make derives the target facts from the configuration and takes in the features
 * and compiler flags, which arrive through from_environment, from_flags and from_words in that
 * order. A Predicates cursor then reads the text once from left to right: evaluate and
 * test_implied recurse through list, and both move the cursor with ident, string and eat.
 * Malformed text at any level travels up as nullopt and makes the whole predicate unreadable.
 */
#include "read/lang/rust/cfg/predicates.h"

#include <cstdlib>
#include <utility>

namespace ordwell::rust {
namespace {

// Predicates nest only a few levels in real code; the cap keeps hostile
// source from exhausting a worker thread's stack. Deeper text is malformed,
// which callers treat as satisfied.
constexpr int kMaxDepth = 256;

bool is_space(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

bool is_ident_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Keeps empty pieces, so n separators give n + 1 words and the result is never empty, even for
// empty text. CfgContext::make relies on that when it reads the first part unchecked. The loop
// runs one step past the end to emit the last word.
std::vector<std::string> split(std::string_view text, bool (*is_separator)(char)) {
  std::vector<std::string> words;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || is_separator(text[i])) {
      words.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

}  // namespace

// The result is a view into the caller's text and must not outlive it.
std::string_view trim(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

CompilerCfgs CompilerCfgs::from_environment() {
  const char* encoded = std::getenv("CARGO_ENCODED_RUSTFLAGS");
  const char* plain = std::getenv("RUSTFLAGS");
  // getenv returns null for an unset variable, and a string_view must not be built from null.
  return from_flags(encoded ? encoded : "", plain ? plain : "");
}

CompilerCfgs CompilerCfgs::from_flags(std::string_view encoded_rustflags,
                                      std::string_view rustflags) {
  std::vector<std::string> words;
  // The two sources are never merged: one non-empty encoded value hides the plain flags
  // completely.
  if (!encoded_rustflags.empty()) {
    words = split(encoded_rustflags, [](char c) { return c == '\x1f'; });
  } else {
    // A run of white space produces empty words, which are dropped here. Quotes do not group
    // words, so a value containing a space is cut in two.
    for (auto& word : split(rustflags, is_space)) {
      if (!word.empty()) words.push_back(std::move(word));
    }
  }
  return from_words(words);
}

CfgContext CfgContext::make(const Configuration& configuration, std::set<std::string> features,
                            CompilerCfgs compiler) {
  CfgContext context;
  context.target_os = configuration.target_os();
  if (context.target_os == "windows") {
    context.target_family = "windows";
  } else if (context.target_os == "unknown") {
    context.target_family = "wasm";
  } else {
    context.target_family = "unix";
  }

  std::string triple = configuration.target.value_or("");
  // Lowercasing lets `x86_64-PC-windows-MSVC` yield vendor `pc` and environment `msvc`.
  for (char& c : triple) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  std::vector<std::string> parts = split(triple, [](char c) { return c == '-'; });
  // The first part is empty when no target is set or the triple starts with a dash; both fall back
  // to `x86_64`.
  context.target_arch = parts[0].empty() ? "x86_64" : parts[0];
  const std::string& arch = context.target_arch;
  context.target_vendor = parts.size() > 1 ? parts[1] : "unknown";

  auto starts = [&arch](std::string_view prefix) { return arch.starts_with(prefix); };
  // A "64" in the name is looked for first, then "32", as in `wasm32`. The listed names are 32-bit
  // ones that carry no such number, and a name matching nothing, such as `s390x`, counts as
  // 64-bit.
  if (arch.find("64") != std::string::npos) {
    context.target_pointer_width = "64";
  } else if (arch.find("32") != std::string::npos || arch == "i386" || arch == "i586" ||
             arch == "i686" || arch == "x86" || arch == "arm") {
    context.target_pointer_width = "32";
  } else {
    context.target_pointer_width = "64";
  }
  // Little-endian variants share a prefix with their big-endian relatives and have to be excluded:
  // `powerpc64` is big, `powerpc64le` is not.
  bool big = (starts("mips") && !starts("mipsel")) ||
             (starts("powerpc") && !starts("powerpc64le")) || starts("s390") || starts("sparc");
  context.target_endian = big ? "big" : "little";

  // The whole triple is searched for a substring, so `gnueabi` and `gnuabi64` both count as `gnu`.
  // Only when no environment is named does the operating system choose one, and for others, such
  // as macOS, it stays empty.
  auto has = [&triple](std::string_view part) { return triple.find(part) != std::string::npos; };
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
  context.compiler = std::move(compiler);
  return context;
}

std::optional<Builds> Predicates::expression(std::string_view predicate,
                                             const CfgContext& context) {
  // Only the leading predicate is read; what follows it is not checked, so `unix trailing words`
  // evaluates like `unix`.
  Predicates cursor(predicate);
  return cursor.evaluate(context, 0);
}

std::optional<bool> Predicates::implies_test(std::string_view predicate) {
  Predicates cursor(predicate);
  return cursor.test_implied(0);
}

// Expects the cursor just past the "(". An empty list and one trailing comma are accepted, but in
// `all(unix,, test)` the second comma is handed to `element`, which finds no name and fails.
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

std::optional<Builds> Predicates::evaluate(const CfgContext& context, int depth) {
  if (depth > kMaxDepth) return std::nullopt;
  skip_space();
  std::string_view name = ident();
  if (name.empty()) return std::nullopt;
  skip_space();

  if (eat('(')) {
    std::vector<Builds> elements;
    // Each element is evaluated even when the result is already settled, because the cursor must
    // reach the ")" and a malformed later element must still reject the whole list.
    bool ok = list([&] {
      std::optional<Builds> element = evaluate(context, depth + 1);
      if (element) elements.push_back(*element);
      return element.has_value();
    });
    if (!ok) return std::nullopt;
    if (name == "all" || name == "any") {
      bool all = name == "all";
      // Starting from the neutral value makes `all()` true and `any()` false. The builds are
      // folded separately: on Linux, `all(not(test), unix)` combines {true, false} with {true,
      // true} into {true, false}.
      Builds result{all, all};
      for (const Builds& e : elements) {
        result.normal = all ? result.normal && e.normal : result.normal || e.normal;
        result.test = all ? result.test && e.test : result.test || e.test;
      }
      return result;
    }
    if (name == "not" && elements.size() == 1)
      return Builds{!elements[0].normal, !elements[0].test};
    // Unknown predicates (and a `not` of the wrong arity) keep the code.
    return Builds{true, true};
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
      holds = *value == "unwind";
    } else if (name == "target_feature" || name == "target_has_atomic") {
      // The context holds nothing to compare these with, so they hold for whatever value is given.
      holds = true;
    } else {
      // A key not handled above holds only if a `--cfg key="value"` flag supplied exactly this
      // value; an unknown key is false.
      auto found = context.compiler.values.find(std::string(name));
      holds = found != context.compiler.values.end() && found->second.contains(std::string(*value));
    }
    return Builds{holds, holds};
  }

  // This is the only leaf whose two answers differ; other differences between the builds come from
  // combining it.
  if (name == "test") return Builds{false, true};
  if (name == "unix" || name == "windows") {
    bool holds = context.target_family == name;
    return Builds{holds, holds};
  }
  if (name == "debug_assertions" || name == "target_has_atomic" || name == "target_thread_local") {
    return Builds{true, true};
  }
  // These are decided before the compiler's names are consulted, so a `--cfg docsrs` flag does not
  // change the answer.
  if (name == "miri" || name == "doc" || name == "docsrs" || name == "doctest" ||
      name == "clippy" || name == "rust_analyzer") {
    return Builds{false, false};
  }
  bool holds = context.compiler.names.contains(std::string(name));
  return Builds{holds, holds};
}

// Walks the same grammar as evaluate but needs no context, so a change to the accepted syntax has
// to be made in both.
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
    // One element that needs `test` is enough for `all`, since all of them must hold. For `any`,
    // each alternative must need it, and the count check keeps `any()` from passing with 0 == 0.
    if (name == "all") return implied > 0;
    if (name == "any") return count > 0 && implied == count;
    return false;
  }

  if (eat('=')) {
    skip_space();
    // The value is read only to validate it and move the cursor, so `feature = "test"` implies
    // nothing.
    if (!string()) return std::nullopt;
    return false;
  }

  return name == "test";
}

std::optional<std::string_view> Predicates::string() {
  if (!eat('"')) return std::nullopt;
  std::size_t close = text_.find('"', pos_);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view value = text_.substr(pos_, close - pos_);
  pos_ = close + 1;
  return value;
}

std::string_view Predicates::ident() {
  std::size_t start = pos_;
  while (pos_ < text_.size() && is_ident_char(text_[pos_])) ++pos_;
  return text_.substr(start, pos_ - start);
}

void Predicates::skip_space() {
  while (pos_ < text_.size() && is_space(text_[pos_])) ++pos_;
}

// The cursor moves only on a match, so callers can try one character after another.
bool Predicates::eat(char c) {
  if (pos_ < text_.size() && text_[pos_] == c) {
    ++pos_;
    return true;
  }
  return false;
}

std::string unquote(std::string_view text) {
  text = trim(text);
  if (text.starts_with('r')) {
    std::size_t hashes = 0;
    while (1 + hashes < text.size() && text[1 + hashes] == '#') ++hashes;
    std::size_t open = 1 + hashes;  // the opening quote
    // The closing quote and hashes must not overlap the opening ones.
    if (open < text.size() && text[open] == '"' && text.size() >= 2 * hashes + 3) {
      // The last hashes + 1 characters must be a quote followed only by "#". For `r#"a"b.rs"#`, 11
      // characters with one hash, the tail is `"#` and the contents are the 6 characters from
      // index 3: `a"b.rs`.
      std::string_view tail = text.substr(text.size() - hashes - 1);
      if (tail.front() == '"' && tail.find_first_not_of('#', 1) == std::string_view::npos) {
        return std::string(text.substr(open + 1, text.size() - 2 * hashes - 3));
      }
    }
  }
  if (text.starts_with('"')) {
    text.remove_prefix(1);
    // A missing closing quote is tolerated, so `"open` gives `open`. The empty check matters for a
    // lone quote, where back() would have nothing to read.
    if (!text.empty() && text.back() == '"') text.remove_suffix(1);
  }
  return std::string(text);
}

CompilerCfgs CompilerCfgs::from_words(const std::vector<std::string>& words) {
  CompilerCfgs cfgs;
  std::set<std::string>& names = cfgs.names;
  std::map<std::string, std::set<std::string>>& values = cfgs.values;
  auto add = [&](std::string_view cfg) {
    cfg = trim(cfg);
    std::size_t eq = cfg.find('=');
    if (eq == std::string_view::npos) {
      if (!cfg.empty()) names.emplace(cfg);
      return;
    }
    std::string_view key = trim(cfg.substr(0, eq));
    if (key.empty()) return;
    // Values of a repeated key accumulate, so `k="v"` and `k="w"` both hold afterwards. `k=`
    // stores an empty value, unlike an empty key, which is dropped.
    values[std::string(key)].insert(unquote(cfg.substr(eq + 1)));
  };
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string_view word = words[i];
    if (word == "--cfg") {
      // Advancing the index consumes the argument, so it is not read again as a flag; a trailing
      // `--cfg` without one is ignored.
      if (i + 1 < words.size()) add(words[++i]);
    } else if (word.starts_with("--cfg=")) {
      add(word.substr(6));
    }
  }
  return cfgs;
}

}  // namespace ordwell::rust
