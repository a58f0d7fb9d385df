#include "read/lang/rust/frontend.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/temp_dir.h"
#include "util/files.h"

namespace ordwell::rust {
namespace {

using testing::TempDir;

void write_workspace(const TempDir& dir) {
  dir.write("Cargo.toml", "[package]\nname = \"p\"\n[features]\ndefault = [\"fast\"]\nfast = []\n");
  dir.write("src/lib.rs",
            "mod util;\n#[cfg(test)]\nmod tests;\n#[cfg(feature = \"fast\")]\npub fn go() { "
            "util::helper(1); }\n");
  dir.write("src/util.rs",
            "pub fn helper(n: u32) -> u32 { n + other() }\nfn other() -> u32 { 1 }\n");
  dir.write("src/tests.rs", "use super::*;\nfn check() { go(); }\n");
  dir.write("tests/it.rs", "fn it() { p::go(); let x = 1; x + 1; }\n");
}

// What discovery hands over must equal extracting the file afresh, test
// marking and features included.
void expect_fresh(const RustFrontend& frontend, const WorkspaceLayout& layout, std::size_t i) {
  const DiscoveredFile& file = layout.files[i];
  std::string text = *read_file(file.path);
  EXPECT_EQ(*layout.extracted[i], frontend.extract_file(file, text, Configuration{}))
      << file.relative_path;
}

TEST(RustFrontendTest, HandedOverSummariesEqualFreshExtraction) {
  TempDir dir;
  write_workspace(dir);
  RustFrontend frontend;
  WorkspaceLayout layout(dir.path());
  ASSERT_TRUE(frontend.discover(dir.path(), Configuration{}, layout).ok());
  ASSERT_EQ(layout.files.size(), 4u);
  ASSERT_EQ(layout.extracted.size(), 4u);

  for (std::size_t i = 0; i < layout.files.size(); ++i) {
    ASSERT_TRUE(layout.extracted[i] != nullptr) << layout.files[i].relative_path;
    EXPECT_FALSE(layout.extracted[i]->refs.empty()) << layout.files[i].relative_path;
    expect_fresh(frontend, layout, i);
  }
  // The feature-gated function is there, and the test files are test code.
  EXPECT_EQ(layout.extracted[0]->decls.size(), 1u);
  EXPECT_EQ(layout.files[2].relative_path, "src/tests.rs");
  EXPECT_TRUE(layout.files[2].is_test);
  EXPECT_TRUE(layout.extracted[2]->refs.front().in_test);
  EXPECT_TRUE(layout.extracted[3]->is_test);
}

// One file reached by two packages under two paths: the path it was read by
// first (either, as the threads meet it) takes the summary from discovery's
// parse; the other, whose path may lead to another manifest, is left for
// extraction to read with its own package's features.
TEST(RustFrontendTest, FileSharedUnderTwoPathsIsHandedOverOnce) {
  TempDir dir;
  dir.write("Cargo.toml", "[workspace]\nmembers = [\"a\", \"b\"]\n");
  dir.write("a/Cargo.toml", "[package]\nname = \"a\"\n");
  dir.write("a/src/lib.rs", "#[path = \"../../shared/s.rs\"]\nmod s;\n");
  dir.write("b/Cargo.toml", "[package]\nname = \"b\"\n[features]\ndefault = [\"on\"]\non = []\n");
  dir.write("b/src/lib.rs", "#[path = \"../../shared/s.rs\"]\nmod s;\n");
  dir.write("shared/s.rs", "#[cfg(feature = \"on\")]\npub fn gated() {}\npub fn always() {}\n");
  RustFrontend frontend;
  WorkspaceLayout layout(dir.path());
  ASSERT_TRUE(frontend.discover(dir.path(), Configuration{}, layout).ok());

  std::vector<std::size_t> shared;
  for (std::size_t i = 0; i < layout.files.size(); ++i) {
    if (std::filesystem::path(layout.files[i].path).filename() == "s.rs") shared.push_back(i);
  }
  ASSERT_EQ(shared.size(), 2u);
  ASSERT_EQ(layout.extracted.size(), layout.files.size());
  auto handed_over = [&](std::size_t i) { return layout.extracted[i] != nullptr; };
  ASSERT_NE(handed_over(shared[0]), handed_over(shared[1]));
  expect_fresh(frontend, layout, handed_over(shared[0]) ? shared[0] : shared[1]);
  // Neither path has a manifest above it but the workspace's, so both read
  // the file without the feature.
  for (std::size_t i : shared) {
    std::string text = *read_file(layout.files[i].path);
    FileSummary summary = frontend.extract_file(layout.files[i], text, Configuration{});
    ASSERT_EQ(summary.decls.size(), 1u) << layout.files[i].path;
    EXPECT_EQ(summary.text(summary.decls[0].name), "always");
  }
}

}  // namespace
}  // namespace ordwell::rust
