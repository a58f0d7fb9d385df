/*
 * Checks how a package's features are expanded from its manifest and how files are matched to
 * contexts. The expansion cases parse manifests from strings, while the fixture writes small
 * packages into a temporary directory and asks for_manifest, for_file and find about paths inside
 * it. The `.rs` files named are never created, because the lookups depend on directories and
 * manifests alone. Address comparisons show that files share one context, which an equal copy
 * would not prove.
 */
#include "read/lang/rust/cfg/contexts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ordwell::rust {
namespace {

// `std` mixes a feature, two dependency entries and a number, and only `alloc` comes out of it,
// although `alloc` has no key of its own. `a` and `b` enable each other, so an expansion that did
// not remember visited features would loop.
constexpr const char* kManifest = R"(
[package]
name = "p"

[features]
default = ["std"]
std = ["alloc", "dep:libc", "codec/std", 7]
extra = []
a = ["b"]
b = ["a"]
)";

TEST(EnabledFeaturesTest, FollowsFeaturesNotDependencies) {
  struct Case {
    const char* manifest;
    std::set<std::string> requested;
    bool all;
    bool no_default;
    std::set<std::string> enabled;
  };
  // With `all` set, each key of `[features]` is a starting point, and `alloc` still joins through
  // `std`. `default` appears only where the manifest defines it, and a `features` entry that is
  // not a table leaves just the requested names.
  const Case kCases[] = {
      {kManifest, {}, false, false, {"alloc", "default", "std"}},
      {kManifest, {}, false, true, {}},
      {kManifest, {"std"}, false, true, {"alloc", "std"}},
      {kManifest, {"missing"}, false, false, {"alloc", "default", "missing", "std"}},
      {kManifest, {"a"}, false, true, {"a", "b"}},  // cycles end
      {kManifest, {}, true, true, {"a", "alloc", "b", "default", "extra", "std"}},
      {"[package]\nname = \"p\"\n", {}, true, false, {}},
      {"[package]\nname = \"p\"\n", {"x"}, false, false, {"x"}},
      {"features = 3\n", {"x"}, false, false, {"x"}},
  };
  for (const auto& c : kCases) {
    Configuration configuration;
    configuration.features = c.requested;
    configuration.all_features = c.all;
    configuration.no_default_features = c.no_default;
    EXPECT_EQ(enabled_features(toml::parse(c.manifest), configuration), c.enabled)
        << c.manifest << "\n"
        << configuration.display();
  }
}

class CfgContextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep concurrent runs and the tests of one run out of each
    // other's directories.
    root_ = std::filesystem::temp_directory_path() /
            ("cfg_contexts_test_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    // The search has to pass over this directory and go on up to `crate/Cargo.toml`.
    std::filesystem::create_directories(
        root_ / "crate/src/deep/Cargo.toml");  // a directory, not a manifest
    std::filesystem::create_directories(root_ / "broken/src");
    std::filesystem::create_directories(root_ / "loose");
    write("crate/Cargo.toml", kManifest);
    // The table header is never closed, so parsing fails.
    write("broken/Cargo.toml", "[features\n");
  }

  void TearDown() override { std::filesystem::remove_all(root_); }

  void write(const std::string& relative, const std::string& text) {
    // The temporary stream is destroyed at the end of the statement, so the text is on disk before
    // a lookup reads it.
    std::ofstream(root_ / relative) << text;
  }

  std::filesystem::path root_;
};

TEST_F(CfgContextsTest, NearestManifestDecides) {
  Configuration requested;
  requested.features = {"std", "z"};
  requested.no_default_features = true;
  CfgContexts defaults(Configuration{}, CompilerCfgs{});
  CfgContexts chosen(requested, CompilerCfgs{});

  EXPECT_EQ(defaults.for_file(root_ / "crate/src/deep/lib.rs").features,
            (std::set<std::string>{"alloc", "default", "std"}));
  // `std` brings in `alloc`, and `z` stays although the manifest does not define it.
  EXPECT_EQ(chosen.for_file(root_ / "crate/src/deep/lib.rs").features,
            (std::set<std::string>{"alloc", "std", "z"}));
  // A manifest that does not parse counts as one without features.
  EXPECT_EQ(chosen.for_file(root_ / "broken/src/lib.rs").features,
            (std::set<std::string>{"std", "z"}));
  EXPECT_EQ(defaults.for_file(root_ / "broken/src/lib.rs").features, std::set<std::string>{});
  // No manifest between the file and the temporary directory's root.
  if (!std::filesystem::exists(root_.parent_path() / "Cargo.toml")) {
    // Without a manifest the requested names are used unexpanded, so `std` does not bring in
    // `alloc`.
    EXPECT_EQ(chosen.for_file(root_ / "loose/lib.rs").features, requested.features);
  }
}

TEST_F(CfgContextsTest, BuiltOncePerManifest) {
  CfgContexts contexts(Configuration{}, CompilerCfgs::from_words({"--cfg", "flagged"}));
  const CfgContext& package =
      contexts.for_manifest(root_ / "crate/Cargo.toml", toml::parse(kManifest));
  // Registering the manifest does not answer for `src`, since no file of that directory has been
  // asked about yet.
  EXPECT_EQ(contexts.find(root_ / "crate/src/main.rs"), nullptr);
  // Files of the package, at any depth, share the package's context.
  EXPECT_EQ(&contexts.for_file(root_ / "crate/src/main.rs"), &package);
  EXPECT_EQ(&contexts.for_file(root_ / "crate/src/deep/lib.rs"), &package);
  // This file was never asked about, but `main.rs` in the same directory was, and that is what
  // find goes by.
  EXPECT_EQ(contexts.find(root_ / "crate/src/other.rs"), &package);
  EXPECT_EQ(package.compiler.names, std::set<std::string>{"flagged"});

  // The manifest is not read again during the run...
  write("crate/Cargo.toml", "[features]\ndefault = [\"other\"]\n");
  EXPECT_EQ(contexts.for_file(root_ / "crate/src/main.rs").features,
            (std::set<std::string>{"alloc", "default", "std"}));
  // ...while the next run reads it anew.
  CfgContexts next(Configuration{}, CompilerCfgs{});
  EXPECT_EQ(next.for_file(root_ / "crate/src/main.rs").features,
            (std::set<std::string>{"default", "other"}));
}

}  // namespace
}  // namespace ordwell::rust
