#include "read/lang/typescript/discovery/path_aliases.h"

#include <gtest/gtest.h>

#include "read/workspace/relative_path.h"
#include "support/temp_dir.h"

namespace ordwell::typescript {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

TEST(TypeScriptPathAliasesTest, AliasNames) {
  struct Case {
    std::string_view alias;
    std::string_view name;
  };
  const Case cases[] = {
      {"@isomorphic/*", "@isomorphic"},
      {"~/*", "~"},
      // An exact alias is its own name.
      {"@vue/compat", "@vue/compat"},
      {"@lib-*", "@lib-"},
      // A catch-all names nothing; the directory's name stands in.
      {"*", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(alias_name(c.alias), c.name) << c.alias;
}

TEST(TypeScriptPathAliasesTest, TargetDirectories) {
  TempDir temp;
  temp.mkdir("packages/utils/src");
  temp.write("src/index.ts", "");
  temp.mkdir("lib");
  struct Case {
    std::string_view target;
    // Relative to the temporary directory; "-" for none, "" for itself.
    std::string_view directory;
  };
  const Case cases[] = {
      // A pattern target names the directory its text before `*` lies in.
      {"./packages/utils/src/*", "packages/utils/src"},
      {"packages/utils/src/*.ts", "packages/utils/src"},
      {"./lib/prefix-*", "lib"},
      {"./packages/*/src", "packages"},
      {"*", ""},
      {"./packages/utils/src/../../utils/src/*", "packages/utils/src"},
      // An exact target names a directory, or the directory of its file.
      {"./src", "src"},
      {"./src/index.ts", "src"},
      // Nothing there: no directory, and no walk up to one.
      {"./missing/*", "-"},
      {"./packages/utils/lib/*", "-"},
      {"./src/index", "-"},
  };
  for (const Case& c : cases) {
    std::optional<fs::path> found = target_directory(temp.path(), c.target);
    if (c.directory == "-") {
      EXPECT_FALSE(found) << c.target;
      continue;
    }
    ASSERT_TRUE(found) << c.target;
    EXPECT_EQ(*found, c.directory.empty() ? temp.path() : temp.path() / c.directory) << c.target;
  }
}

// Which directories become packages, and under which names: configurations
// are given per package directory, as the module resolver would find them.
TEST(TypeScriptPathAliasesTest, DirectoriesReadAsPackages) {
  TempDir temp;
  fs::path root = temp.mkdir("ws");
  for (const char* dir : {"packages/app/src", "packages/isomorphic/sub", "packages/utils/src",
                          "packages/web/src", "tools/gen"}) {
    temp.mkdir(std::string("ws/") + dir);
  }
  temp.mkdir("ws-other");
  auto config = std::make_shared<TsConfig>();
  config->paths_base = root;
  config->paths = {
      // Inside a discovered package: nothing new.
      {"@app/*", {"./packages/app/src/*"}},
      // Holds discovered packages (every `packages/<name>/src`): nothing new.
      {"@scope/*", {"./packages/*/src"}},
      // The first alias names the directory; the second adds nothing.
      {"@isomorphic/*", {"./packages/isomorphic/*"}},
      {"@iso/*", {"packages/isomorphic/*"}},
      // Inside the kept isomorphic: read as part of it.
      {"@sub/*", {"./packages/isomorphic/sub/*"}},
      // A missing first target, then one that is kept.
      {"@utils/*", {"./packages/utils/lib/*", "./packages/utils/src/*"}},
      // The workspace root, and a directory beside the workspace.
      {"@root/*", {"./*"}},
      {"@up/*", {"../ws-other/*"}},
  };
  auto other = std::make_shared<TsConfig>();
  other->paths_base = root / "packages/web";
  other->paths = {{"*", {"../../tools/gen/*"}}};

  std::vector<PackageDir> discovered = {{"app", root / "packages/app"},
                                        {"web", root / "packages/web"}};
  ConfigFor config_for = [&](const fs::path& dir) -> std::shared_ptr<const TsConfig> {
    return dir == root / "packages/web" ? other : config;
  };
  std::vector<std::string> found;
  for (const PackageDir& package : alias_packages(root, discovered, config_for)) {
    found.push_back(package.name + " " + relative_path(root, package.dir));
  }
  EXPECT_EQ(found, (std::vector<std::string>{"@isomorphic packages/isomorphic",
                                             "@utils packages/utils/src", "gen tools/gen"}));

  // A workspace whose root is its package has nothing to add.
  std::vector<PackageDir> root_alone = {{"ws", root}};
  EXPECT_TRUE(alias_packages(root, root_alone, config_for).empty());
}

}  // namespace
}  // namespace ordwell::typescript
