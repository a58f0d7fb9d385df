/*
 * Lays out a small tree of empty source files in a temporary directory, registers each in a layout
 * and gives each a summary of five imports. One pass resolves every import with its own resolver
 * and cache, and a second fills a single cache in bulk. Both passes read the disk, so they must
 * finish before the tree is deleted.
 */
#include "read/lang/typescript/resolve/resolve_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace ordwell::typescript {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// What `prepare` finds for many files at once, on several threads, is what
// each import finds when asked alone; and afterwards `find` answers from
// memory (the files are gone by then, so asking the disk again would find
// nothing).
TEST(ReachedModulesTest, PreparedAnswersAreThoseOfSingleQuestions) {
  TempDir temp;
  WorkspaceLayout layout(temp.path());
  constexpr int kDirectories = 6;
  constexpr int kFiles = 5;
  std::vector<DiscoveredFile> files;
  std::vector<FileSummary> summaries;
  for (int d = 0; d < kDirectories; ++d) {
    for (int f = 0; f < kFiles; ++f) {
      std::string relative = "src/d" + std::to_string(d) + "/f" + std::to_string(f) + ".ts";
      temp.write(relative, "");
      // Ids follow creation order from 1, so d=1, f=2 gets 8; distinct ids make a wrong target
      // show up as a mismatch.
      NodeId module = static_cast<NodeId>(files.size() + 1);
      layout.module_by_path[relative] = module;
      files.push_back(DiscoveredFile{(temp.path() / relative).string(), relative, module});
      FileSummary summary;
      // The first two reach files, wrapping at the ends: d5/f4 imports `./f0` and `../d0/f4.js`,
      // which lands on the `.ts` file. The other three reach nothing.
      for (const std::string& specifier :
           {"./f" + std::to_string((f + 1) % kFiles),
            "../d" + std::to_string((d + 1) % kDirectories) + "/f" + std::to_string(f) + ".js",
            std::string("./missing"), std::string("left-pad"), std::string()}) {
        RawImport import;
        import.specifier = summary.name(specifier);
        summary.imports.push_back(import);
      }
      summaries.push_back(std::move(summary));
    }
  }

  std::vector<std::vector<std::optional<NodeId>>> alone(files.size());
  int reaching = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    for (const RawImport& import : summaries[i].imports) {
      // Fresh per import, so no earlier answer can be reused.
      ModuleResolver resolver;
      ReachedModules reached;
      alone[i].push_back(
          reached.find(resolver, layout, files[i].path, summaries[i].text(import.specifier)));
      reaching += alone[i].back().has_value();
    }
  }
  // 60 of the 150 imports; without this, two passes that found nothing would still agree.
  EXPECT_EQ(reaching, 2 * kDirectories * kFiles);

  ModuleResolver resolver;
  ReachedModules prepared;
  std::vector<ImportingFile> importing;
  // Holds pointers into both vectors, which must not grow from here on.
  for (std::size_t i = 0; i < files.size(); ++i) importing.push_back({&files[i], &summaries[i]});
  prepared.prepare(resolver, layout, importing, 4);
  fs::remove_all(temp.path() / "src");
  for (std::size_t i = 0; i < files.size(); ++i) {
    for (std::size_t k = 0; k < summaries[i].imports.size(); ++k) {
      std::string_view specifier = summaries[i].text(summaries[i].imports[k].specifier);
      EXPECT_EQ(prepared.find(resolver, layout, files[i].path, specifier), alone[i][k])
          << files[i].relative_path << " imports " << specifier;
    }
  }
}

}  // namespace
}  // namespace ordwell::typescript
