/*
 * Table-driven checks of predicate evaluation, target facts, compiler flag parsing and literal
 * unquoting. Predicate cases run against two shared contexts, one for Linux and one for Windows,
 * so the same text can be seen to change its answer with the target. Tables mark unreadable text
 * separately from false, because the evaluators report it as nullopt. One test changes the process
 * environment and clears both variables at its end.
 */
#include "read/lang/rust/cfg/predicates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace ordwell::rust {
namespace {

using Values = std::map<std::string, std::set<std::string>>;

// A null triple leaves the target unset, which is how the tables ask for the host.
Configuration target(const char* triple) {
  Configuration configuration;
  if (triple) configuration.target = triple;
  return configuration;
}

// Linux and Windows contexts with feature "x" and the extra cfgs
// `--cfg unstable_api --cfg edition="2024"`.
const CfgContext& linux_context() {
  // Built on first use and then shared, so the returned reference stays valid for the whole run.
  // The target is unset, and the Linux rows expect the host default to be `linux`.
  static const CfgContext context =
      CfgContext::make(target(nullptr), {"x"},
                       CompilerCfgs::from_flags("", "--cfg unstable_api --cfg edition=\"2024\""));
  return context;
}

const CfgContext& windows_context() {
  // The compiler flags are empty here, which is why `unstable_api` holds on Linux and not on
  // Windows.
  static const CfgContext context =
      CfgContext::make(target("x86_64-pc-windows-msvc"), {"x"}, CompilerCfgs{});
  return context;
}

// The tables read a value as false, true or malformed.
enum class Value { F, T, M };
// The short names keep each table row on one line.
constexpr Value F = Value::F, T = Value::T, M = Value::M;

TEST(PredicatesTest, ExpressionInBothBuilds) {
  struct Case {
    const char* predicate;
    bool windows;
    Value normal;
    // Ignored when `normal` is M, since a malformed predicate has no answer for either build.
    bool test;
  };
  // The list rows cover the neutral results of empty lists, unknown predicates and a `not` of the
  // wrong arity, which hold in both builds. `any(windows, test)` on Linux shows the builds
  // parting: no element holds normally, one does under test. In the malformed rows, `any(test,
  // feature = x)` is rejected although `test` alone would satisfy the test build.
  static const Case kCases[] = {
      // Lists.
      {"all()", false, T, true},
      {"any()", false, F, false},
      {"not(test)", false, T, false},
      {"foo(bar)", false, T, true},
      {"not()", false, T, true},
      {"not(unix, windows)", false, T, true},
      {"any(windows, test)", false, F, true},
      {"all(not(test), unix)", false, T, false},
      {"all(unix, feature = \"x\")", false, T, true},
      {"all(unix, feature = \"y\")", false, F, false},
      {"all(unix, feature = \"x\")", true, F, false},
      {" \t all ( unix ,\n\r\f test , ) ", false, F, true},
      {"unix trailing words", false, T, true},
      // Names.
      {"test", false, F, true},
      {"unix", false, T, true},
      {"windows", true, T, true},
      {"unix", true, F, false},
      {"debug_assertions", false, T, true},
      {"target_has_atomic", false, T, true},
      {"target_thread_local", false, T, true},
      {"miri", false, F, false},
      {"doc", false, F, false},
      {"docsrs", false, F, false},
      {"doctest", false, F, false},
      {"clippy", false, F, false},
      {"rust_analyzer", false, F, false},
      {"unstable_api", false, T, true},
      {"unstable_api", true, F, false},
      {"unknown_name", false, F, false},
      // Keys.
      {"feature=\"x\"", false, T, true},
      {"feature = \"\"", false, F, false},
      {"target_os = \"linux\"", false, T, true},
      {"target_os = \"windows\"", true, T, true},
      {"target_family = \"unix\"", false, T, true},
      {"target_arch = \"x86_64\"", false, T, true},
      {"target_pointer_width = \"32\"", false, F, false},
      {"target_vendor = \"pc\"", true, T, true},
      {"target_endian = \"little\"", false, T, true},
      {"target_env = \"msvc\"", true, T, true},
      {"target_env = \"msvc\"", false, F, false},
      {"panic = \"unwind\"", false, T, true},
      {"panic = \"abort\"", false, F, false},
      {"target_feature = \"sse2\"", false, T, true},
      {"target_has_atomic = \"64\"", false, T, true},
      {"edition = \"2024\"", false, T, true},
      {"edition = \"2021\"", false, F, false},
      {"test = \"x\"", false, F, false},
      // Malformed text, also when it sits inside a list.
      {"", false, M, true},
      {"  ", false, M, true},
      {"feature = x", false, M, true},
      {"feature = \"x", false, M, true},
      {"all(unix", false, M, true},
      {"all(unix test)", false, M, true},
      {"all(unix,, test)", false, M, true},
      {"any(test, feature = x)", false, M, true},
      {"(unix)", false, M, true},
      {"all(unix]", false, M, true},
  };
  for (const auto& c : kCases) {
    const CfgContext& context = c.windows ? windows_context() : linux_context();
    std::optional<Builds> expected;
    // For M the expectation stays empty, which is what expression returns for unreadable text.
    if (c.normal != M) expected = Builds{c.normal == T, c.test};
    EXPECT_EQ(Predicates::expression(c.predicate, context), expected)
        << c.predicate << (c.windows ? " (windows)" : " (linux)");
    // A malformed predicate holds in both builds.
    EXPECT_EQ(Predicates::holds(c.predicate, context), expected.value_or(Builds{true, true}))
        << c.predicate;
  }
}

TEST(PredicatesTest, DeepNestingIsEvaluatedOrRejectedWithoutCrashing) {
  // Wraps `test` in `depth` layers of `not(...)`, giving text whose nesting depth and expected
  // answer are both known.
  auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "not(";
    text += "test";
    for (int i = 0; i < depth; ++i) text += ")";
    return text;
  };
  // An even number of negations cancels out and leaves the answer of `test` itself, false normally
  // and true under test. The odd count on the next line swaps the two.
  EXPECT_EQ(Predicates::expression(nested(100), linux_context()), (Builds{false, true}));
  EXPECT_EQ(Predicates::expression(nested(101), linux_context()), (Builds{true, false}));
  // The depth limit of 256 stops the descent long before the text ends, so the result is nullopt
  // instead of an exhausted stack.
  EXPECT_EQ(Predicates::expression(nested(100000), linux_context()), std::nullopt);
  // The context-free walk counts depth separately and needs the same check.
  EXPECT_EQ(Predicates::implies_test(nested(100000)), std::nullopt);
}

TEST(PredicatesTest, ImpliesTest) {
  struct Case {
    const char* predicate;
    Value implied;
  };
  // `any(test, doc)` is false because the `doc` alternative does not need `test`, while `all(unix,
  // all(test))` passes the implication up through two levels. `testing` shows that names are
  // compared whole, not by prefix. `all(test, feature = x)` is malformed even though its first
  // element already implies `test`.
  static const Case kCases[] = {
      {"test", T},
      {" test ", T},
      {"all(test, feature = \"x\")", T},
      {"all(unix, all(test))", T},
      {"any(test, all(test, unix))", T},
      {"any(test, doc)", F},
      {"any()", F},
      {"all()", F},
      {"not(test)", F},
      {"foo(test)", F},
      {"feature = \"test\"", F},
      {"unix", F},
      {"testing", F},
      {"feature = x", M},
      {"all(unix", M},
      {"all(test, feature = x)", M},
      {"any(test test)", M},
      {"", M},
  };
  for (const auto& c : kCases) {
    std::optional<bool> expected;
    // Keeps "does not imply test" apart from "cannot be read"; the first is a false value, the
    // second an empty optional.
    if (c.implied != M) expected = c.implied == T;
    EXPECT_EQ(Predicates::implies_test(c.predicate), expected) << c.predicate;
  }
}

TEST(CfgContextTest, TargetFacts) {
  struct Case {
    const char* triple;  // nullptr: the host
    const char* os;
    const char* family;
    const char* arch;
    const char* width;
    const char* vendor;
    const char* endian;
    const char* env;
  };
  // Architecture and vendor come from the split triple, while the operating system comes from the
  // configuration, so a short triple such as `riscv32-acme` still has a full set of facts. In the
  // `PC`/`MSVC` row the expected values are lower case. The last row starts with a dash, so its
  // architecture is empty and falls back to `x86_64`.
  static const Case kCases[] = {
      {nullptr, "linux", "unix", "x86_64", "64", "unknown", "little", "gnu"},
      {"x86_64-pc-windows-msvc", "windows", "windows", "x86_64", "64", "pc", "little", "msvc"},
      {"x86_64-pc-windows-gnu", "windows", "windows", "x86_64", "64", "pc", "little", "gnu"},
      {"x86_64-PC-windows-MSVC", "windows", "windows", "x86_64", "64", "pc", "little", "msvc"},
      {"i686-unknown-linux-musl", "linux", "unix", "i686", "32", "unknown", "little", "musl"},
      {"arm-unknown-linux-gnueabi", "linux", "unix", "arm", "32", "unknown", "little", "gnu"},
      {"wasm32-unknown-unknown", "unknown", "wasm", "wasm32", "32", "unknown", "little", ""},
      {"x86_64-apple-darwin", "macos", "unix", "x86_64", "64", "apple", "little", ""},
      {"x86_64-unknown-freebsd", "freebsd", "unix", "x86_64", "64", "unknown", "little", ""},
      {"mips64-unknown-linux-gnuabi64", "linux", "unix", "mips64", "64", "unknown", "big", "gnu"},
      {"mipsel-unknown-linux-gnu", "linux", "unix", "mipsel", "64", "unknown", "little", "gnu"},
      {"powerpc64-unknown-linux-gnu", "linux", "unix", "powerpc64", "64", "unknown", "big", "gnu"},
      {"powerpc64le-unknown-linux-gnu", "linux", "unix", "powerpc64le", "64", "unknown", "little",
       "gnu"},
      {"s390x-unknown-linux-gnu", "linux", "unix", "s390x", "64", "unknown", "big", "gnu"},
      {"sparcv9-sun-solaris", "linux", "unix", "sparcv9", "64", "sun", "big", "gnu"},
      {"riscv32-acme", "linux", "unix", "riscv32", "32", "acme", "little", "gnu"},
      {"aarch64", "linux", "unix", "aarch64", "64", "unknown", "little", "gnu"},
      {"-unknown-linux-gnu", "linux", "unix", "x86_64", "64", "unknown", "little", "gnu"},
  };
  for (const auto& c : kCases) {
    CfgContext context = CfgContext::make(target(c.triple), {}, CompilerCfgs{});
    // Names the triple in each failure below, since the expectations print only the field that
    // differs.
    SCOPED_TRACE(c.triple ? c.triple : "host");
    EXPECT_EQ(context.target_os, c.os);
    EXPECT_EQ(context.target_family, c.family);
    EXPECT_EQ(context.target_arch, c.arch);
    EXPECT_EQ(context.target_pointer_width, c.width);
    EXPECT_EQ(context.target_vendor, c.vendor);
    EXPECT_EQ(context.target_endian, c.endian);
    EXPECT_EQ(context.target_env, c.env);
  }
}

TEST(CfgContextTest, CompilerFlagsFromEitherVariable) {
  struct Case {
    const char* encoded;
    const char* plain;
    std::set<std::string> names;
    Values values;
  };
  // A hex escape takes in all hex digits that follow it, so `\x1f` directly before `encoded` or `a
  // b` would swallow the first letter. Ending the literal there and starting another prevents
  // that; before `--cfg` or `k` no break is needed. The second row fills both variables and
  // expects the plain one to be ignored.
  const Case kCases[] = {
      {"", "--cfg unstable_api --cfg=edition=\"2024\"", {"unstable_api"}, {{"edition", {"2024"}}}},
      {"--cfg\x1f"
       "encoded",
       "--cfg plain",
       {"encoded"},
       {}},
      // Encoded words are split only at the unit separator.
      {"--cfg\x1f"
       "a b\x1f--cfg\x1fk=\"v w\"",
       "",
       {"a b"},
       {{"k", {"v w"}}}},
      {"", " \t--cfg\n\nspaced\r", {"spaced"}, {}},
      {"", "  ", {}, {}},
  };
  for (const auto& c : kCases) {
    CompilerCfgs cfgs = CompilerCfgs::from_flags(c.encoded, c.plain);
    EXPECT_EQ(cfgs.names, c.names) << c.encoded << " | " << c.plain;
    EXPECT_EQ(cfgs.values, c.values) << c.encoded << " | " << c.plain;
  }
}

TEST(CfgContextTest, ReadsTheEnvironment) {
  // The last argument overwrites a value inherited from the shell, so the outcome does not depend
  // on how the tests are started.
  ASSERT_EQ(setenv("RUSTFLAGS", "--cfg unstable_api --cfg=edition=\"2024\"", 1), 0);
  // Set but empty must behave like unset, so the flags in RUSTFLAGS are the ones read.
  ASSERT_EQ(setenv("CARGO_ENCODED_RUSTFLAGS", "", 1), 0);
  CfgContext plain = CfgContext::make(target(nullptr), {}, CompilerCfgs::from_environment());
  EXPECT_EQ(Predicates::expression("unstable_api", plain), (Builds{true, true}));
  EXPECT_EQ(Predicates::expression("edition = \"2024\"", plain), (Builds{true, true}));

  // RUSTFLAGS is still set at this point, so finding only `encoded` proves which variable wins.
  ASSERT_EQ(setenv("CARGO_ENCODED_RUSTFLAGS",
                   "--cfg\x1f"
                   "encoded",
                   1),
            0);
  CompilerCfgs encoded = CompilerCfgs::from_environment();
  EXPECT_EQ(encoded.names, std::set<std::string>{"encoded"});
  EXPECT_TRUE(encoded.values.empty());

  // Removing both variables covers the case where getenv returns null, and leaves nothing behind
  // for later tests in this process.
  unsetenv("RUSTFLAGS");
  unsetenv("CARGO_ENCODED_RUSTFLAGS");
  CompilerCfgs none = CompilerCfgs::from_environment();
  EXPECT_TRUE(none.names.empty());
  EXPECT_TRUE(none.values.empty());
}

TEST(CompilerCfgsTest, FromWords) {
  struct Case {
    std::vector<std::string> words;
    std::set<std::string> names;
    Values values;
  };
  // `--cfgx` begins with `--cfg` but is not the flag, so neither it nor the `c` after it is taken.
  // The three spellings of `k` differ in white space, flag form and literal kind, yet collect
  // under one key. Blank names and empty keys leave no entry, while an empty value does.
  const Case kCases[] = {
      {{"--cfg", "a", "--cfg=b", "-C", "opt-level=3", "--cfgx", "c"}, {"a", "b"}, {}},
      {{"--cfg", " k = \"v\" ", "--cfg", "k=\"w\"", "--cfg=k=r#\"x\"#"},
       {},
       {{"k", {"v", "w", "x"}}}},
      // The word after "--cfg" is taken even when it is another flag.
      {{"--cfg", "--cfg", "a"}, {"--cfg"}, {}},
      {{"--cfg"}, {}, {}},
      {{"--cfg", "  ", "--cfg=", "--cfg", "=v", "--cfg", " = \"v\""}, {}, {}},
      {{"--cfg", "k="}, {}, {{"k", {""}}}},
  };
  for (const auto& c : kCases) {
    CompilerCfgs cfgs = CompilerCfgs::from_words(c.words);
    EXPECT_EQ(cfgs.names, c.names) << ::testing::PrintToString(c.words);
    EXPECT_EQ(cfgs.values, c.values) << ::testing::PrintToString(c.words);
  }
}

TEST(CfgTest, Unquote) {
  struct Case {
    const char* text;
    const char* unquoted;
  };
  // Raw literals need matching hashes at both ends: in `r##"x"#"##` the inner `"#` is content, and
  // `r#"a"` lacks its closing hash and comes back unchanged. `rust` starts like a raw literal but
  // has no quote, so it passes through as plain text.
  static const Case kCases[] = {
      {"\"a.rs\"", "a.rs"},
      {" \t\"a.rs\"\n", "a.rs"},
      {"\"a\\\"b\"", "a\\\"b"},  // escapes are kept
      {"\"", ""},
      {"\"\"", ""},
      {"\"open", "open"},
      {"r\"a\"", "a"},
      {"r#\"a\"b.rs\"#", "a\"b.rs"},
      {"r##\"x\"#\"##", "x\"#"},
      {"r#\"\"#", ""},
      {"r\"", "r\""},  // the quote cannot both open and close
      {"r#\"a\"", "r#\"a\""},
      {"rust", "rust"},
      {"  plain  ", "plain"},
  };
  // unquote returns a std::string, so the comparison with the expected literal is by content, not
  // by pointer.
  for (const auto& c : kCases) EXPECT_EQ(unquote(c.text), c.unquoted) << c.text;
}

}  // namespace
}  // namespace ordwell::rust
