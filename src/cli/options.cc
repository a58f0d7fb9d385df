/*
 * Turns the words of a command line into one command: help, version, a lint's page, or the options
 * of a run. The parser walks the words from left to right, looks each flag up in a static table,
 * settles where its value comes from and lets `apply` store it in a single `Options`. The first
 * error ends the walk. Two targets or two report formats clash while flags are being applied; the
 * other exclusions are checked after the last word, so they hold in whatever order the flags came.
 */
#include "cli/options.h"

#include <algorithm>
#include <array>

#include "util/files.h"
#include "util/utf8.h"

namespace ordwell {
namespace {

// `takes_value` decides whether the parser may consume the following word, and `repeatable`
// whether a second occurrence reaches `apply` at all.
struct Flag {
  std::string_view name;
  bool takes_value;
  bool repeatable;
};

// A new flag needs a row here, a larger array size and a branch in `apply`; without the branch it
// would be accepted and do nothing. `--target` counts as repeatable so that `apply` can accept the
// same triple twice and name both when they differ.
constexpr std::array<Flag, 13> kFlags{{
    {"--allow", true, false},
    {"--update-allow", true, false},
    {"--lang", true, true},
    {"--target", true, true},
    {"--features", true, true},
    {"--all-features", false, false},
    {"--no-default-features", false, false},
    {"--json", false, false},
    {"--sarif", false, false},
    {"--github", false, false},
    {"--dot", false, false},
    {"--html", true, false},
    {"--explain", true, false},
}};

// Matches the whole name only, so an abbreviation such as `--feat` is unknown and gives null. The
// pointer leads into the constant table and stays valid for the whole run.
const Flag* find_flag(std::string_view name) {
  for (const Flag& flag : kFlags) {
    if (flag.name == name) return &flag;
  }
  return nullptr;
}

std::string in_quotes(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '\'';
  out += text;
  out += '\'';
  return out;
}

// The flag that chose a report other than the text one.
std::string_view format_flag(OutputFormat format) {
  switch (format) {
    case OutputFormat::Json:
      return "--json";
    case OutputFormat::Sarif:
      return "--sarif";
    case OutputFormat::Github:
      return "--github";
    case OutputFormat::Dot:
      return "--dot";
    // Text is the default and has no flag, hence the empty result; callers ask only after ruling
    // it out.
    case OutputFormat::Text:
      break;
  }
  return "";
}

// Feature lists are separated by commas and any white space.
void add_features(std::string_view value, std::set<std::string>& features) {
  std::size_t i = 0, piece_start = 0;
  // Skips empty pieces, so neighboring separators add nothing. For "a, b" the comma flushes "a"
  // and moves `piece_start` to 2, the space flushes nothing and moves it to 3, and the end flushes
  // "b".
  auto flush = [&](std::size_t end) {
    if (end > piece_start) features.emplace(value.substr(piece_start, end - piece_start));
  };
  while (i < value.size()) {
    // Decoding advances `i` past the character, so its start is kept here: a piece ends before the
    // separator and the next one begins after it, however many bytes it takes.
    std::size_t at = i;
    std::optional<char32_t> c = decode_utf8(value, i);  // words are valid UTF-8 here
    if (c && (*c == U',' || is_white_space(*c))) {
      flush(at);
      piece_start = i;
    }
  }
  // No separator follows the last piece, so the loop leaves it pending.
  flush(value.size());
}

Error not_utf8(std::string_view word) {
  return Error{"invalid UTF-8 in argument " + in_quotes(lossy_utf8(word))};
}

Error language_error(std::string_view piece) {
  return Error{in_quotes(piece) + " is not a language: use 'rust', 'typescript', 'go' or 'python'"};
}

// Builds the choices from `kAllLints`, so the message follows that list. Only the last name is
// preceded by " or ": three names read 'a', 'b' or 'c'.
Error lint_error(std::string_view name) {
  std::string names;
  for (std::size_t i = 0; i < std::size(kAllLints); ++i) {
    if (i > 0) names += i + 1 == std::size(kAllLints) ? " or " : ", ";
    names += in_quotes(wire_name(kAllLints[i]));
  }
  return Error{in_quotes(name) + " is not a lint: use " + names};
}

// Applies one flag's value (or its presence) to the options.
std::optional<Error> apply(const Flag& flag, const std::string& value, Options& options) {
  // For a flag without a value, `value` is empty and its presence alone counts. An error may leave
  // `options` partly filled, which is harmless because the parser then returns the error and drops
  // them.
  std::string_view name = flag.name;
  if (name == "--allow" || name == "--update-allow" || name == "--html") {
    // A missing value is caught by the parser, but `--allow=` or an empty next word still arrives
    // here as an empty string.
    if (value.empty()) return Error{in_quotes(name) + " needs a path"};
    (name == "--allow"  ? options.allow
     : name == "--html" ? options.html
                        : options.update_allow) = value;
  } else if (name == "--lang") {
    if (value.empty()) return Error{"'--lang' needs a language"};
    std::size_t start = 0;
    // `start` may equal the size, where `substr` is still valid, but not pass it. For "rust,go"
    // the comma at 4 sets `start` to 5; then no comma is found, the end 7 is used, and `start`
    // becomes 8, which ends the loop.
    while (start <= value.size()) {
      std::size_t comma = std::min(value.find(',', start), value.size());
      std::string_view piece = std::string_view(value).substr(start, comma - start);
      start = comma + 1;
      // Empty pieces, as from a trailing or doubled comma, are passed over.
      if (piece.empty()) continue;
      std::optional<Language> language = parse_language(piece);
      if (!language) return language_error(piece);
      auto& list = options.languages;
      // The list keeps the order of first mention. Duplicates are compared after parsing, across
      // all `--lang` flags, so two spellings of one language count once.
      if (std::find(list.begin(), list.end(), *language) == list.end()) list.push_back(*language);
    }
  } else if (name == "--target") {
    if (value.empty()) return Error{"'--target' needs a target triple"};
    auto& target = options.configuration.target;
    // Repeating the same triple is allowed; only a different one is an error.
    if (target && *target != value) {
      return Error{"'--target " + *target + "' and '--target " + value +
                   "': only one target per run is supported, so run once for each"};
    }
    target = value;
  } else if (name == "--features") {
    // Each occurrence adds to the same set, so `-F a -F b,a` gives a and b. An empty value is no
    // error and adds nothing.
    add_features(value, options.configuration.features);
  } else if (name == "--all-features") {
    options.configuration.all_features = true;
  } else if (name == "--no-default-features") {
    options.configuration.no_default_features = true;
  } else if (name == "--explain") {
    if (value.empty()) return Error{"'--explain' needs a lint"};
    options.explain = lint_named(value);
    // `lint_named` found no such lint, so the error lists the valid names.
    if (!options.explain) return lint_error(value);
  } else if (name == "--json" || name == "--sarif" || name == "--github" || name == "--dot") {
    OutputFormat format = name == "--json"     ? OutputFormat::Json
                          : name == "--sarif"  ? OutputFormat::Sarif
                          : name == "--github" ? OutputFormat::Github
                                               : OutputFormat::Dot;
    // None of the four format flags is repeatable, so a format already set here must come from a
    // different one.
    if (options.format != OutputFormat::Text) {
      // Named in the flag table's order, whichever came first.
      auto [first, second] = std::minmax(options.format, format);
      return Error{in_quotes(format_flag(first)) + " and " + in_quotes(format_flag(second)) +
                   " cannot be given together"};
    }
    options.format = format;
  }
  return std::nullopt;
}

// `--explain` shows a page and runs nothing, so nothing else may come with
// it: the first other flag given is named, as the other exclusive flags are,
// and a positional word is an unexpected argument, as it is beside `--help`.
std::optional<Error> explain_conflicts(const Options& options,
                                       const std::vector<std::string_view>& seen) {
  // `seen` holds table names in command-line order, so `-F` is reported as `--features`. Flags are
  // checked before the positional word, so a flag is named when both are present.
  for (std::string_view flag : seen) {
    if (flag != "--explain")
      return Error{in_quotes(flag) + " and '--explain' cannot be given together"};
  }
  if (options.crate_or_mod) return Error{"unexpected argument " + in_quotes(*options.crate_or_mod)};
  return std::nullopt;
}

// `--update-allow` prints no report and `--dot` prints the graph instead of
// one, so neither takes a flag that only shapes the report; `--html` writes
// the page beside whatever report the run prints.
std::optional<Error> final_conflicts(const Options& options) {
  if (options.allow && options.update_allow) {
    return Error{"'--allow' and '--update-allow' cannot be given together"};
  }
  // This covers `--dot` too, which is why the graph checks below need not mention
  // `--update-allow`.
  if (options.update_allow && options.format != OutputFormat::Text) {
    return Error{in_quotes(format_flag(options.format)) +
                 " and '--update-allow' cannot be given together"};
  }
  if (options.update_allow && options.html) {
    return Error{"'--html' and '--update-allow' cannot be given together"};
  }
  if (options.format == OutputFormat::Dot) {
    if (options.allow) return Error{"'--allow' and '--dot' cannot be given together"};
    if (options.html) return Error{"'--dot' and '--html' cannot be given together"};
  }
  return std::nullopt;
}

}  // namespace

// Returns the first error met. A bad value therefore hides a later conflict between flags, since
// conflicts are looked for only once every word has been applied.
Result<Command> parse_command_line(const std::vector<std::string>& words) {
  // These spellings count only as the sole word. Beside others, `-h` is an unknown flag and a bare
  // `help` is taken as the crate or module to check.
  if (words.size() == 1) {
    const std::string& only = words[0];
    if (only == "-h" || only == "--help" || only == "help") return Command{ShowHelp{}};
    if (only == "-V" || only == "--version" || only == "version") return Command{ShowVersion{}};
  }

  Options options;
  // The views point at the names in `kFlags`, not into `words`.
  std::vector<std::string_view> seen;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // Checked before any use, because `add_features` decodes the text and error messages quote it.
    if (!is_valid_utf8(word)) return not_utf8(word);
    // An empty word is positional; testing for it first also guards the look at its first
    // character.
    if (word.empty() || word[0] != '-') {
      if (options.crate_or_mod) return Error{"unexpected argument " + in_quotes(word)};
      options.crate_or_mod = word;
      continue;
    }

    const Flag* flag = nullptr;
    std::optional<std::string> inline_value;
    // Accepts `-F a`, `-Fa` and `-F=a`. With `-F=` the inline value is present but empty, so the
    // next word is not consumed.
    if (word.rfind("-F", 0) == 0) {
      flag = find_flag("--features");
      if (word.size() > 2) inline_value = word.substr(word[2] == '=' ? 3 : 2);
    } else {
      // Only the first `=` separates, so `--html=a=b` yields the path "a=b". Without one, `substr`
      // takes the whole word as the name.
      std::size_t equals = word.find('=');
      std::string_view name = std::string_view(word).substr(0, equals);
      if (equals != std::string::npos) inline_value = word.substr(equals + 1);
      flag = find_flag(name);
      if (!flag) return Error{"unexpected argument " + in_quotes(word)};
    }

    if (!flag->repeatable && std::find(seen.begin(), seen.end(), flag->name) != seen.end()) {
      return Error{in_quotes(flag->name) + " cannot be given more than once"};
    }
    seen.push_back(flag->name);

    std::string value;
    if (!flag->takes_value) {
      if (inline_value)
        return Error{in_quotes(flag->name) + " takes no value: " + in_quotes(*inline_value)};
    } else if (inline_value) {
      // A following word that starts with `-` is never taken as a value; such a value has to be
      // joined with `=`. An empty following word is taken, and `apply` judges it.
      value = *inline_value;
    } else if (i + 1 < words.size() && (words[i + 1].empty() || words[i + 1][0] != '-')) {
      // Advancing `i` keeps the value from being read again as a positional word. It also skips
      // the check at the top of the loop, so the value is validated here.
      value = words[++i];
      if (!is_valid_utf8(value)) return not_utf8(value);
    } else {
      return Error{in_quotes(flag->name) + " needs a value"};
    }

    if (auto error = apply(*flag, value, options)) return *error;
  }
  // Comes before the other conflicts, so any flag beside `--explain` is reported against it, even
  // when two of those flags also exclude each other.
  if (options.explain) {
    if (auto error = explain_conflicts(options, seen)) return *error;
    return Command{ShowLintPage{*options.explain}};
  }
  if (auto error = final_conflicts(options)) return *error;
  return Command{std::move(options)};
}

// The text is printed as laid out, line breaks included. Its flags, lints and languages are
// written by hand, so a change to `kFlags` has to be repeated here.
std::string usage_text() {
  return R"(usage: ordwell [crate_or_mod] [--allow <path>] [--update-allow <path>]
       [--lang <rust|typescript|go|python>] [--target <triple>]
       [-F, --features <features>] [--all-features] [--no-default-features]
       [--json | --sarif | --github | --dot] [--html <path>]
   or: ordwell --explain <lint>

Runs architectural lints (module-cycle, tangle, field-leak, shallow-module,
wide-directory, long-file) on the Rust, TypeScript/JavaScript, Go and Python
workspace.

options:
  <crate_or_mod>               check only one crate, package, or module
  --allow <path>               suppress listed existing debt; new errors still fail
  --update-allow <path>        write current diagnostics to <path>
  --lang <lang>                read only this language: `rust`, `typescript`
                               (`ts`, `js`, `javascript`), `go`, or `python`
                               (`py`); may be given more than once; the default
                               reads every language found
  --json                       write diagnostics as JSON to stdout
  --sarif                      write diagnostics as SARIF 2.1.0 to stdout
  --github                     write diagnostics as GitHub Actions annotations
                               (`::error` lines) to stdout
  --dot                        write the module graph as Graphviz DOT to stdout
                               instead of diagnostics; exits 0 whatever they are
  --html <path>                also write the report with an interactive module
                               graph as one self-contained web page to <path>
  --explain <lint>             print the documentation page of <lint> and exit:
                               `module-cycle`, `tangle`, `field-leak`,
                               `shallow-module`, `wide-directory` or
                               `long-file`
  -V, --version                print the version and exit
  -h, --help                   print this help and exit

Rust configuration, as `cargo check --workspace` takes it:
  --target <triple>            check for the target triple, not the host's
  -F, --features <features>    space or comma separated list of features to
                               activate; may be given more than once
  --all-features               activate all features of every member
  --no-default-features        do not activate the `default` feature

A run checks one Rust configuration: the host's target with default features,
unless these flags or `RUSTFLAGS` / `CARGO_ENCODED_RUSTFLAGS` choose another.
Code behind a `cfg` that it leaves off, such as a `#[cfg(windows)]` module on
Linux, is not checked: run once for each configuration that matters.

A flag's value is the next word, or follows `=`: `--target=<triple>`.
)";
}

}  // namespace ordwell
