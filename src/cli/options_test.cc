/*
 * Pins down how the command line is read by running word lists through parse_command_line and
 * comparing the outcome: the exact message for a refused line, the variant alternative or the
 * Options fields for an accepted one. Two helpers unwrap the result, one into its message and the
 * other into its Options, which keeps the cases short. The error table fixes the wording and also
 * the precedence, that is, which of several mistakes in one line is reported. The tests after it
 * cover the words that must stand alone, the lint pages, and values that are split, merged or
 * repeated.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

// An accepted line gives "<ok>", so a case that unexpectedly parses shows up as a plain text
// mismatch and error() is not called on a good result.
std::string error_of(const std::vector<std::string>& words) {
  Result<Command> command = parse_command_line(words);
  return command.ok() ? "<ok>" : command.error().message;
}

// Only for words that ask for a run: std::get throws std::bad_variant_access if they parse to
// help, version or a lint page.
Options options_of(const std::vector<std::string>& words) {
  Result<Command> command = parse_command_line(words);
  // The part after << is evaluated only when the check fails, so error() is not touched on a good
  // result.
  EXPECT_TRUE(command.ok()) << command.error().message;
  return std::get<Options>(command.value());
}

// A pair of flags tried in both orders, such as --json --sarif and --sarif --json, expects one
// message, because the names in it do not follow the order typed.
TEST(OptionsTest, ErrorsNameTheOffendingWord) {
  struct Case {
    std::vector<std::string> words;
    const char* message;
  };
  // Rows with two mistakes fix which one wins: --explain tangle --sarif --json reports the clash
  // of the two formats, not the one with --explain. The short -F is reported under its long name.
  // Bytes that are not valid UTF-8 come back as EF BF BD, the encoding of U+FFFD, so the expected
  // message is itself valid UTF-8.
  const Case cases[] = {
      {{"a", "b"}, "unexpected argument 'b'"},
      {{"--help", "x"}, "unexpected argument '--help'"},
      {{"--bogus=1"}, "unexpected argument '--bogus=1'"},
      {{"-"}, "unexpected argument '-'"},
      {{"--json", "--json"}, "'--json' cannot be given more than once"},
      // Repetition is checked before the value.
      {{"--allow", "a", "--allow="}, "'--allow' cannot be given more than once"},
      {{"--json=yes"}, "'--json' takes no value: 'yes'"},
      {{"--json="}, "'--json' takes no value: ''"},
      {{"--allow"}, "'--allow' needs a value"},
      {{"--allow", "--json"}, "'--allow' needs a value"},
      {{"-F"}, "'--features' needs a value"},
      {{"--allow="}, "'--allow' needs a path"},
      {{"--update-allow", ""}, "'--update-allow' needs a path"},
      {{"--lang="}, "'--lang' needs a language"},
      {{"--lang", "rust,cobol"},
       "'cobol' is not a language: use 'rust', 'typescript', 'go' or 'python'"},
      {{"--target="}, "'--target' needs a target triple"},
      {{"--target", "a", "--target=b"},
       "'--target a' and '--target b': only one target per run is supported, so run once for each"},
      {{"--json", "--sarif"}, "'--json' and '--sarif' cannot be given together"},
      {{"--sarif", "--json"}, "'--json' and '--sarif' cannot be given together"},
      {{"--allow", "a", "--update-allow", "b"},
       "'--allow' and '--update-allow' cannot be given together"},
      // The conflict waits for every word; an unknown flag is reported first.
      {{"--allow", "a", "--update-allow", "b", "--nope"}, "unexpected argument '--nope'"},
      {{"--update-allow", "b", "--json"}, "'--json' and '--update-allow' cannot be given together"},
      {{"--sarif", "--update-allow", "b"},
       "'--sarif' and '--update-allow' cannot be given together"},
      // --github is a report of its own, exclusive as the others are.
      {{"--github", "--json"}, "'--json' and '--github' cannot be given together"},
      {{"--json", "--github"}, "'--json' and '--github' cannot be given together"},
      {{"--sarif", "--github"}, "'--sarif' and '--github' cannot be given together"},
      {{"--github", "--sarif"}, "'--sarif' and '--github' cannot be given together"},
      {{"--github", "--github"}, "'--github' cannot be given more than once"},
      {{"--github=1"}, "'--github' takes no value: '1'"},
      {{"--github", "--update-allow", "b"},
       "'--github' and '--update-allow' cannot be given together"},
      // --dot prints the graph instead of a report, so it takes no flag
      // that shapes one; --html writes a page beside any report but the
      // rewritten baseline's.
      {{"--dot", "--json"}, "'--json' and '--dot' cannot be given together"},
      {{"--github", "--dot"}, "'--github' and '--dot' cannot be given together"},
      {{"--dot", "--update-allow", "b"}, "'--dot' and '--update-allow' cannot be given together"},
      {{"--dot", "--allow", "a"}, "'--allow' and '--dot' cannot be given together"},
      {{"--html", "p.html", "--dot"}, "'--dot' and '--html' cannot be given together"},
      {{"--html", "p.html", "--update-allow", "b"},
       "'--html' and '--update-allow' cannot be given together"},
      {{"--html"}, "'--html' needs a value"},
      {{"--html="}, "'--html' needs a path"},
      {{"--dot=svg"}, "'--dot' takes no value: 'svg'"},
      {{"--html", "a", "--html", "b"}, "'--html' cannot be given more than once"},
      // --explain names one lint exactly, and takes nothing else with it:
      // the first other flag in the order given, or the positional word.
      {{"--explain"}, "'--explain' needs a value"},
      {{"--explain="}, "'--explain' needs a lint"},
      {{"--explain", "cycles"},
       "'cycles' is not a lint: use 'module-cycle', 'tangle', 'field-leak', 'shallow-module', "
       "'wide-directory' or 'long-file'"},
      {{"--explain", "Tangle"},
       "'Tangle' is not a lint: use 'module-cycle', 'tangle', 'field-leak', 'shallow-module', "
       "'wide-directory' or 'long-file'"},
      {{"--explain", "tangle", "--explain", "tangle"},
       "'--explain' cannot be given more than once"},
      {{"--explain", "tangle", "--sarif", "--json"},
       "'--json' and '--sarif' cannot be given together"},
      {{"--explain", "tangle", "--allow", "a", "--json"},
       "'--allow' and '--explain' cannot be given together"},
      {{"--all-features", "--explain=tangle"},
       "'--all-features' and '--explain' cannot be given together"},
      {{"--explain", "tangle", "core"}, "unexpected argument 'core'"},
      {{"--explain", "tangle", "--nope"}, "unexpected argument '--nope'"},
      {{"x", "\xff"}, "invalid UTF-8 in argument '\xef\xbf\xbd'"},
      {{"--allow", "a\xc3"}, "invalid UTF-8 in argument 'a\xef\xbf\xbd'"},
      // The first error ends the reading.
      {{"a", "b", "\xff"}, "unexpected argument 'b'"},
  };
  for (const auto& c : cases) {
    // Rows have no names and several share a message, so the words are printed to tell which one
    // failed.
    EXPECT_EQ(error_of(c.words), c.message) << ::testing::PrintToString(c.words);
  }
}

// Each spelling must select the variant alternative itself, since the caller decides by
// alternative whether to print a text or start a run.
TEST(OptionsTest, HelpAndVersionOnlyAlone) {
  for (const char* word : {"-h", "--help", "help"}) {
    EXPECT_TRUE(std::holds_alternative<ShowHelp>(parse_command_line({word}).value())) << word;
  }
  for (const char* word : {"-V", "--version", "version"}) {
    EXPECT_TRUE(std::holds_alternative<ShowVersion>(parse_command_line({word}).value())) << word;
  }
  // With another word beside it, the bare word help becomes the positional word, so a crate or
  // module of that name can still be chosen. The flag --help in company is an error instead, as
  // the table above has it.
  Options options = options_of({"help", "--json"});
  EXPECT_EQ(options.crate_or_mod, "help");
  EXPECT_EQ(options.format, OutputFormat::Json);
}

// Looping over kAllLints covers a newly listed lint without a change here. Both ways of giving a
// value are tried, as the next word and after an equals sign.
TEST(OptionsTest, ExplainNamesTheLintOfItsWireName) {
  for (Lint lint : kAllLints) {
    std::string name(wire_name(lint));
    // The first element spells out its type because the range's type is deduced from it; a nested
    // braced list alone gives nothing to deduce from.
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"--explain", name}, {"--explain=" + name}}) {
      Result<Command> command = parse_command_line(words);
      // ASSERT leaves the test at once, which matters because value() is read next and the page
      // pointer is dereferenced after its own check.
      ASSERT_TRUE(command.ok()) << command.error().message;
      const auto* page = std::get_if<ShowLintPage>(&command.value());
      ASSERT_NE(page, nullptr) << name;
      EXPECT_EQ(page->lint, lint) << name;
    }
  }
}

TEST(OptionsTest, ValuesAreRead) {
  // Six uses of the flag add up in one set. Values split at commas and at white space, including a
  // tab and U+2003 (bytes E2 80 83), so the last one gives f, g and z. In -Fe the value is
  // attached to the flag, in -F=d the equals sign is not part of it, and the empty --features=
  // adds nothing rather than failing.
  Options features = options_of(
      {"-F", "b,a", "--features", "a c", "-F=d", "-Fe", "--features=", "-F", "f\xe2\x80\x83g\tz"});
  EXPECT_EQ(features.configuration.features,
            (std::set<std::string>{"a", "b", "c", "d", "e", "f", "g", "z"}));

  // RUST and rs are both Rust, go and golang both Go, so four names leave two languages. The empty
  // piece between the two commas is skipped.
  Options langs = options_of({"--lang=RUST,,go", "--lang", "golang,rs", "--lang", ","});
  EXPECT_EQ(langs.languages, (std::vector<Language>{Language::Rust, Language::Go}));
  // A lone comma is accepted though it names nothing, whereas a wholly empty --lang= is refused in
  // the table above.
  EXPECT_TRUE(options_of({"--lang", ","}).languages.empty());

  // Repeating --target with an equal value is accepted; only differing values are refused.
  // --explain is stricter and fails even on an equal repeat.
  Options everything = options_of({"core", "--allow", "allow.json", "--target=t", "--target", "t",
                                   "--all-features", "--no-default-features", "--sarif"});
  EXPECT_EQ(everything.crate_or_mod, "core");
  EXPECT_EQ(options_of({"--github"}).format, OutputFormat::Github);
  EXPECT_EQ(options_of({"--dot"}).format, OutputFormat::Dot);
  // The page comes with any report of standard output.
  Options page = options_of({"--html=out/report.html", "--sarif", "--allow", "a"});
  EXPECT_EQ(page.html, "out/report.html");
  EXPECT_EQ(page.format, OutputFormat::Sarif);
  EXPECT_EQ(everything.allow, "allow.json");
  EXPECT_EQ(everything.configuration.target, "t");
  EXPECT_TRUE(everything.configuration.all_features);
  EXPECT_TRUE(everything.configuration.no_default_features);
  EXPECT_EQ(everything.format, OutputFormat::Sarif);

  // An empty word is the positional word, and an empty next word a value.
  EXPECT_EQ(options_of({""}).crate_or_mod, "");
  EXPECT_EQ(error_of({"--allow", ""}), "'--allow' needs a path");
}

}  // namespace
}  // namespace ordwell
