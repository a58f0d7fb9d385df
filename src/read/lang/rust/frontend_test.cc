#include "read/lang/rust/frontend.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "read/lang/rust/discovery/discovery.h"
#include "read/lang/rust/extract/extract.h"
#include "read/pipeline.h"
#include "util/files.h"

namespace ordwell {
namespace {

using testing::TempDir;

void write_workspace(const TempDir& dir) {
  dir.write("Cargo.toml",
            "[package]\nname = \"p\"\n[features]\ndefault = [\"fast\"]\nfast = []\n");
  dir.write("src/lib.rs",
            "mod util;\n#[cfg(test)]\nmod tests;\n#[cfg(feature = \"fast\")]\npub fn go() { util::helper(1); }\n");
  dir.write("src/util.rs", "pub fn helper(n: u32) -> u32 { n + other() }\nfn other() -> u32 { 1 }\n");
  dir.write("src/tests.rs", "use super::*;\nfn check() { go(); }\n");
  dir.write("tests/it.rs", "fn it() { p::go(); let x = 1; x + 1; }\n");
}

// Discovery extracts every file from its own parse; what it prepared must
// equal extracting the file afresh, test marking included.
TEST(RustFrontendTest, PreparedSummariesEqualFreshExtraction) {
  TempDir dir;
  write_workspace(dir);
  WorkspaceLayout layout(dir.path());
  PreparedSummaries prepared;
  ASSERT_TRUE(discover_rust(dir.path(), Configuration{}, layout, &prepared).ok());
  ASSERT_EQ(layout.files.size(), 4u);

  bool saw_test_file = false;
  for (const DiscoveredFile& file : layout.files) {
    std::string text = *read_file(file.path);
    std::optional<FileSummary> summary = prepared_summary(prepared, file, text);
    ASSERT_TRUE(summary.has_value()) << file.relative_path;
    EXPECT_EQ(*summary, extract_rust(file, text, Configuration{})) << file.relative_path;
    EXPECT_FALSE(summary->refs.empty()) << file.relative_path;
    saw_test_file = saw_test_file || file.is_test;
  }
  EXPECT_TRUE(saw_test_file);
}

TEST(RustFrontendTest, FileChangedSinceDiscoveryIsExtractedAfresh) {
  TempDir dir;
  write_workspace(dir);
  Result<Reading> result = discover_workspace(dir.path(), Configuration{}, {Language::Rust});
  ASSERT_TRUE(result.ok());
  Reading& reading = result.value();
  dir.write("src/util.rs", "pub fn helper(n: u32) -> u32 { n }\npub fn added() {}\n");
  extract_all(reading, Configuration{}, 1);
  for (std::size_t i = 0; i < reading.layout.files.size(); ++i) {
    if (reading.layout.files[i].relative_path != "src/util.rs") continue;
    ASSERT_EQ(reading.summaries[i].decls.size(), 2u);
    EXPECT_EQ(reading.summaries[i].decls[1].name, "added");
  }
}

}  // namespace
}  // namespace ordwell
