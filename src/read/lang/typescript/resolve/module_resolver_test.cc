#include "read/lang/typescript/resolve/module_resolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace ordwell::typescript {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Case: one import, paths relative to the temporary directory.
struct Case {
  // Need not exist on disk; many tables import from a "src/main.ts" that is never written.
  const char* from;
  const char* specifier;
  // Empty when the import reaches nothing.
  const char* reaches;
};

// No file becomes the empty string, matching an empty `reaches`. The prefix is removed without
// looking at the disk, so a file outside the root shows up as a path starting with ".." and fails
// the comparison rather than being mistaken for none.
std::string relative_to(const fs::path& root, const std::optional<fs::path>& file) {
  return file ? file->lexically_relative(root).string() : "";
}

// Each case is asked of a fresh resolver, and of one settled first on the
// directories of the importing files, as the run settles it, then asked
// from several threads at once: what settling read and fixed must answer
// as the caches filled on demand do, and what it did not foresee
// (installed packages, `paths` targets, directories above) still answer.
void expect_cases(const TempDir& temp, std::span<const Case> cases) {
  ModuleResolver resolver;
  for (const Case& c : cases) {
    EXPECT_EQ(relative_to(temp.path(), resolver.resolve(temp.path() / c.from, c.specifier)),
              c.reaches)
        << c.specifier << " from " << c.from;
  }
  std::vector<std::string> directories;
  for (const Case& c : cases) directories.push_back((temp.path() / c.from).parent_path());
  ModuleResolver settled;
  settled.settle(std::vector<std::string_view>(directories.begin(), directories.end()));
  std::vector<std::vector<std::string>> answers(4);
  std::vector<std::thread> threads;
  threads.reserve(answers.size());
  for (auto& answer : answers) {
    threads.emplace_back([&] {
      for (const Case& c : cases) {
        answer.push_back(
            relative_to(temp.path(), settled.resolve(temp.path() / c.from, c.specifier)));
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (const auto& answer : answers) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
      EXPECT_EQ(answer[i], cases[i].reaches)
          << "settled: " << cases[i].specifier << " from " << cases[i].from;
    }
  }
}

void write_files(const TempDir& temp, std::span<const std::pair<const char*, const char*>> files) {
  for (const auto& [path, text] : files) temp.write(path, text);
}

TEST(ModuleResolverTest, RelativeSpecifiers) {
  TempDir temp;
  // Several names exist twice on purpose: util as ".ts" and ".js", both as a file and a directory.
  // With one of the two removed, the rows about precedence would pass without testing it.
  const std::pair<const char*, const char*> files[] = {
      {"src/util.ts", ""},
      {"src/util.js", ""},
      {"src/view.tsx", ""},
      {"src/legacy.js", ""},
      {"src/mod.mts", ""},
      {"src/old.cjs", ""},
      {"src/data.json", "{}"},
      {"src/dir/index.ts", ""},
      {"src/both.ts", ""},
      {"src/both/index.ts", ""},
      {"src/lib/package.json", R"({"main": "./entry.js"})"},
      {"src/lib/entry.ts", ""},
      {"src/gone/package.json", R"({"main": "./missing.js"})"},
      {"src/gone/index.jsx", ""},
      {"src/name.js.ts", ""},
  };
  write_files(temp, files);
  // "./view.js" tries view.ts, which is missing, then finds view.tsx. "./gone" follows its main
  // field to a missing file and falls back to index.jsx. "./util.tsx" reaches nothing although
  // util.ts exists, since a ".tsx" ending is not exchanged for another. "." from src/dir/index.ts
  // reaches the importing file itself.
  const Case cases[] = {
      // An import's ".js" reaches the TypeScript source first.
      {"src/main.ts", "./util.js", "src/util.ts"},
      {"src/main.ts", "./util", "src/util.ts"},
      {"src/main.ts", "./util.ts", "src/util.ts"},
      {"src/main.ts", "./view.js", "src/view.tsx"},
      {"src/main.ts", "./legacy.js", "src/legacy.js"},
      {"src/main.ts", "./legacy", "src/legacy.js"},
      {"src/main.ts", "./mod.mjs", "src/mod.mts"},
      {"src/main.ts", "./mod", "src/mod.mts"},
      {"src/main.ts", "./old.cjs", "src/old.cjs"},
      {"src/main.ts", "./data.json", "src/data.json"},
      // An alias that misses leaves the extensions added after the name.
      {"src/main.ts", "./name.js", "src/name.js.ts"},
      // Directories: index files, main fields, and a file before a directory
      // unless a trailing slash asks for the directory.
      {"src/main.ts", "./dir", "src/dir/index.ts"},
      {"src/main.ts", "./dir/", "src/dir/index.ts"},
      {"src/dir/inner.ts", "./", "src/dir/index.ts"},
      {"src/dir/inner.ts", "../util.js", "src/util.ts"},
      {"src/main.ts", "./both", "src/both.ts"},
      {"src/main.ts", "./both/", "src/both/index.ts"},
      {"src/main.ts", "./lib", "src/lib/entry.ts"},
      {"src/main.ts", "./gone", "src/gone/index.jsx"},
      {"src/dir/index.ts", ".", "src/dir/index.ts"},
      // Missing files reach nothing; a bare name is not relative.
      {"src/main.ts", "./missing", ""},
      {"src/main.ts", "./util.tsx", ""},
      {"src/main.ts", "view", ""},
  };
  expect_cases(temp, cases);
  ModuleResolver resolver;
  // An absolute specifier depends on the temporary directory, so it cannot sit in the constant
  // table. It still gets extensions added: "src/view" becomes "src/view.tsx".
  EXPECT_EQ(resolver.resolve(temp.path() / "src/main.ts", (temp.path() / "src/view").string()),
            temp.path() / "src/view.tsx");
}

// Each row is a whole package with its own manifest and files, imported from beside it as "./pkg".
TEST(ModuleResolverTest, DirectoryMainFieldsInOrder) {
  // TypeScript reads no "module" field and prefers declaration files, so
  // these stay out of the oracle table.
  struct Package {
    const char* package_json;
    std::vector<const char*> files;
    const char* reaches;  // inside the package directory
  };
  // The first two rows share a manifest: without index.d.ts the search moves on from "types" to
  // "module". In the third, "module" is a number and is passed over, and "main" names a directory,
  // whose index.mjs wins over the package's own index.ts. The last manifest is cut off, and the
  // index.js that is present must not be found.
  const Package packages[] = {
      {R"({"types": "./index.d.ts", "module": "./esm.js", "main": "./cjs.js"})",
       {"index.d.ts", "esm.js", "cjs.js"},
       "index.d.ts"},
      {R"({"types": "./index.d.ts", "module": "./esm.js", "main": "./cjs.js"})",
       {"esm.js", "cjs.js"},
       "esm.js"},
      {R"({"module": 5, "main": "./lib"})", {"lib/index.mjs", "index.ts"}, "lib/index.mjs"},
      {R"({"main": "./missing.js"})", {"index.ts", "index.js"}, "index.ts"},
      // Broken package.json files end the search rather than guess.
      {R"({"main": "./index.js",)", {"index.js"}, ""},
  };
  // All rows use the same specifier, so the row's number is what identifies a failure.
  int n = 0;
  for (const Package& package : packages) {
    // A new tree for each row keeps files of an earlier package, such as index.d.ts in the first
    // row, from satisfying a later one.
    TempDir temp;
    temp.write("pkg/package.json", package.package_json);
    for (const char* file : package.files) temp.write(std::string("pkg/") + file, "");
    ModuleResolver resolver;
    // An empty `reaches` has to stay empty; adding the prefix regardless would turn "none" into
    // "pkg/".
    std::string expected = *package.reaches ? std::string("pkg/") + package.reaches : "";
    EXPECT_EQ(relative_to(temp.path(), resolver.resolve(temp.path() / "main.ts", "./pkg")),
              expected)
        << "package " << n;
    ++n;
  }
}

TEST(ModuleResolverTest, NodeModulesPackages) {
  TempDir temp;
  const std::pair<const char*, const char*> files[] = {
      {"node_modules/lodash/package.json", R"({"name": "lodash", "main": "lodash.js"})"},
      {"node_modules/lodash/lodash.js", ""},
      {"node_modules/lodash/fp.js", ""},
      {"node_modules/lodash/fp/index.js", ""},
      {"node_modules/lodash/deep/index.js", ""},
      {"node_modules/@scope/pkg/index.js", ""},
      {"node_modules/@scope/pkg/sub/file.cjs", ""},
      {"node_modules/single.js", ""},
      // A nearer copy shadows the outer one, but what it lacks is looked
      // for further up, as long as it has no exports.
      {"packages/web/node_modules/dep/index.js", ""},
      {"node_modules/dep/index.js", ""},
      {"node_modules/dep/only-outer.js", ""},
      {"packages/web/node_modules/sealed/package.json", R"({"exports": "./main.js"})"},
      {"packages/web/node_modules/sealed/main.js", ""},
      {"node_modules/sealed/other.js", ""},
      // Broken manifests stop resolution without crashing.
      {"node_modules/broken/package.json", "{ \"main\": "},
      {"node_modules/broken/index.js", ""},
      {"src/broken-dir/package.json", "[1, 2"},
      {"src/broken-dir/index.ts", ""},
  };
  write_files(temp, files);
  // "lodash/fp" matches both fp.js and fp/index.js: the file wins, and the trailing slash picks
  // the directory. From packages/web, "dep/only-outer" is missing in the nearer copy and is found
  // in the outer one. "sealed/other" has the same layout, but the nearer copy has `exports`, so
  // the search ends there and the outer other.js must stay unreached. "@scope" names a directory
  // of packages, not a package, and reaches nothing.
  const Case cases[] = {
      {"src/main.ts", "lodash", "node_modules/lodash/lodash.js"},
      {"src/main.ts", "lodash/fp", "node_modules/lodash/fp.js"},
      {"src/main.ts", "lodash/fp/", "node_modules/lodash/fp/index.js"},
      {"src/main.ts", "lodash/deep", "node_modules/lodash/deep/index.js"},
      {"src/main.ts", "@scope/pkg", "node_modules/@scope/pkg/index.js"},
      {"src/main.ts", "@scope/pkg/sub/file.cjs", "node_modules/@scope/pkg/sub/file.cjs"},
      {"src/main.ts", "single", "node_modules/single.js"},
      {"src/main.ts", "@scope", ""},
      {"src/main.ts", "missing", ""},
      {"packages/web/src/a/b.ts", "lodash", "node_modules/lodash/lodash.js"},
      {"packages/web/src/a/b.ts", "dep", "packages/web/node_modules/dep/index.js"},
      {"packages/web/src/a/b.ts", "dep/only-outer", "node_modules/dep/only-outer.js"},
      {"packages/web/src/a/b.ts", "sealed", "packages/web/node_modules/sealed/main.js"},
      {"packages/web/src/a/b.ts", "sealed/other", ""},
      // Inside node_modules, the walk skips the node_modules/node_modules.
      {"node_modules/lodash/lodash.js", "dep", "node_modules/dep/index.js"},
      {"src/main.ts", "broken", ""},
      {"src/main.ts", "./broken-dir", ""},
  };
  expect_cases(temp, cases);
}

// The answers must be the real files under packages, not the paths through node_modules, so a
// source file has one path however it is imported.
TEST(ModuleResolverTest, SymlinkedWorkspacePackageReachesItsSources) {
  TempDir temp;
  const std::pair<const char*, const char*> files[] = {
      {"packages/a/package.json", R"({"name": "a", "main": "./src/index.js"})"},
      {"packages/a/src/index.ts", ""},
      {"packages/a/src/extra.ts", ""},
      {"packages/b/package.json", R"({"name": "b"})"},
      {"packages/b/src/main.ts", ""},
  };
  write_files(temp, files);
  // No file is written below node_modules in this test, and creating a link does not create its
  // parent directories, so they have to be made first.
  temp.mkdir("node_modules/@ws");
  fs::create_directory_symlink("../packages/a", temp.path() / "node_modules/a");
  // Link targets count from the link's own directory. This link lies one level deeper than the one
  // above and needs a second "..".
  fs::create_directory_symlink("../../packages/a", temp.path() / "node_modules/@ws/a");
  // A link to a file rather than a directory: "linked-file" first needs ".ts" added to match the
  // link's name, and only then is the link followed to main.ts.
  fs::create_symlink("../packages/b/src/main.ts", temp.path() / "node_modules/linked-file.ts");
  // "a/src/extra.js" combines two steps: the ".js" ending is exchanged for ".ts" inside the linked
  // package, then the link is resolved to packages/a. The "a" and "@ws/a" rows reach the same file
  // through different links.
  const Case cases[] = {
      {"packages/b/src/main.ts", "a", "packages/a/src/index.ts"},
      {"packages/b/src/main.ts", "a/src/extra.js", "packages/a/src/extra.ts"},
      {"packages/b/src/main.ts", "@ws/a", "packages/a/src/index.ts"},
      {"packages/b/src/main.ts", "linked-file", "packages/b/src/main.ts"},
  };
  expect_cases(temp, cases);
}

// Covers packages whose `exports` decide what can be imported, both from outside and by the
// enclosing package's own name.
TEST(ModuleResolverTest, ExportsAndSelfReference) {
  TempDir temp;
  const std::pair<const char*, const char*> files[] = {
      {"node_modules/cond/package.json", R"({"name": "cond", "exports": {
        ".": {"types": "./types/index.d.ts", "import": "./esm/index.js",
              "default": "./cjs/index.js"},
        "./feature": {"browser": "./f-browser.js", "node": "./f-node.js"},
        "./internal/*": null,
        "./*": "./lib/*.js",
        "./data": "./data.json"
      }})"},
      {"node_modules/cond/esm/index.js", ""},
      {"node_modules/cond/cjs/index.js", ""},
      {"node_modules/cond/f-browser.js", ""},
      {"node_modules/cond/f-node.js", ""},
      {"node_modules/cond/lib/util.js", ""},
      {"node_modules/cond/lib/internal/secret.js", ""},
      {"node_modules/cond/lib/typed.ts", ""},
      {"node_modules/cond/data.json", "{}"},
      {"node_modules/cond/other.js", ""},
      {"package.json", R"({"name": "@acme/app", "exports": {"./util": "./src/util.ts"}})"},
      {"src/util.ts", ""},
      {"src/other.ts", ""},
      {"node_modules/@acme/app/index.js", ""},
      {"tools/package.json", R"({"name": "tools"})"},
      {"tools/index.ts", ""},
  };
  write_files(temp, files);
  const Case cases[] = {
      // The first condition whose file exists: the declarations are missing.
      {"src/main.ts", "cond", "node_modules/cond/esm/index.js"},
      {"src/main.ts", "cond/feature", "node_modules/cond/f-node.js"},
      {"src/main.ts", "cond/util", "node_modules/cond/lib/util.js"},
      {"src/main.ts", "cond/typed", "node_modules/cond/lib/typed.ts"},
      {"src/main.ts", "cond/data", "node_modules/cond/data.json"},
      // Not exported: a null pattern, an unlisted file, a missing target.
      {"src/main.ts", "cond/internal/secret", ""},
      {"src/main.ts", "cond/other.js", ""},
      {"src/main.ts", "cond/missing", ""},
      // The enclosing package by its own name, and only through its exports.
      {"src/main.ts", "@acme/app/util", "src/util.ts"},
      {"src/main.ts", "@acme/app/src/other", ""},
      {"src/main.ts", "@acme/app", ""},
      // Without exports a package's name is not its own: node_modules decide.
      {"tools/index.ts", "tools", ""},
  };
  expect_cases(temp, cases);
}

// The root manifest defines the names; the nested, broken and bare directories check that the
// search for a manifest stops before reaching it.
TEST(ModuleResolverTest, ImportsOfTheNearestPackage) {
  TempDir temp;
  const std::pair<const char*, const char*> files[] = {
      {"package.json", R"({"imports": {
        "#internal": "./src/internal.ts",
        "#utils/*": "./src/utils/*.js",
        "#env": {"browser": "./src/env-browser.ts", "default": "./src/env.ts"},
        "#dep": "dep/sub",
        "#fs": "fs"
      }})"},
      {"src/internal.ts", ""},
      {"src/utils/str.ts", ""},
      {"src/env-browser.ts", ""},
      {"src/env.ts", ""},
      {"node_modules/dep/sub.js", ""},
      {"nested/package.json", R"({"name": "nested"})"},
      {"broken/package.json", "{"},
      {"node_modules/bare/lib/file.js", ""},
  };
  write_files(temp, files);
  // "#env" skips "browser" although its file exists. "#dep" has a target without "./", which is
  // resolved as a package and found in node_modules, while "#fs" leads to a built-in and so to
  // nothing. For the nested, broken and bare rows, going on to the root manifest would give
  // src/internal.ts, so an empty answer shows that the search stopped.
  const Case cases[] = {
      {"src/deep/file.ts", "#internal", "src/internal.ts"},
      {"src/deep/file.ts", "#utils/str", "src/utils/str.ts"},
      {"src/deep/file.ts", "#env", "src/env.ts"},
      {"src/deep/file.ts", "#dep", "node_modules/dep/sub.js"},
      {"src/deep/file.ts", "#fs", ""},
      {"src/deep/file.ts", "#missing", ""},
      {"src/deep/file.ts", "#", ""},
      // Only the nearest package.json counts, even one without imports.
      {"nested/file.ts", "#internal", ""},
      {"broken/file.ts", "#internal", ""},
      // A package without package.json is no part of the enclosing one.
      {"node_modules/bare/lib/file.js", "#internal", ""},
  };
  expect_cases(temp, cases);
}

// The base file deliberately holds a comment and trailing commas, which strict JSON forbids; the
// aliases work only if the configuration reader accepts both.
TEST(ModuleResolverTest, ConfigPathsAndBaseUrl) {
  TempDir temp;
  const std::pair<const char*, const char*> files[] = {
      {"tsconfig.base.json", R"({
        "compilerOptions": {
          // Workspace aliases.
          "paths": {
            "@app/*": ["./packages/app/src/*", "./packages/app/generated/*",],
            "events": ["./packages/app/src/events.ts"],
          },
        },
      })"},
      {"packages/web/tsconfig.json", R"({"extends": "../../tsconfig.base.json"})"},
      {"packages/app/src/util.ts", ""},
      {"packages/app/src/events.ts", ""},
      {"packages/app/generated/schema.ts", ""},
      {"node_modules/@app/util/index.js", ""},
      // baseUrl, and a configuration extending a shared one by package name.
      {"packages/site/jsconfig.json", R"({"compilerOptions": {"baseUrl": "./src"}})"},
      {"packages/site/src/components/button.jsx", ""},
      {"packages/site/src/lodash.js", ""},
      {"packages/site/src/fs.js", ""},
      {"packages/docs/tsconfig.json", R"({"extends": "@acme/tsconfig"})"},
      {"node_modules/@acme/tsconfig/package.json", R"({"tsconfig": "./base.json"})"},
      {"node_modules/@acme/tsconfig/base.json",
       R"({"compilerOptions": {"paths": {"~/*": ["../../../packages/docs/src/*"]}}})"},
      {"packages/docs/src/page.ts", ""},
      {"packages/broken/tsconfig.json", R"({"compilerOptions": {"paths": )"},
      {"packages/broken/src/x.ts", ""},
      {"node_modules/lodash/index.js", ""},
  };
  write_files(temp, files);
  // "@app/schema" misses in packages/app/src and takes the second substitution. "events" is also a
  // Node built-in, but `paths` come first, whereas "fs" reaches nothing despite
  // packages/site/src/fs.js because `baseUrl` comes after the built-ins. "~/page" is mapped from
  // the directory of base.json, node_modules/@acme/tsconfig, so three ".." lead to the root.
  // packages/app gets no aliases: the root's file is named tsconfig.base.json, which is used only
  // where another configuration extends it.
  const Case cases[] = {
      // Aliases come before node_modules; substitutions in order.
      {"packages/web/src/main.ts", "@app/util", "packages/app/src/util.ts"},
      {"packages/web/src/main.ts", "@app/util.js", "packages/app/src/util.ts"},
      {"packages/web/src/main.ts", "@app/schema", "packages/app/generated/schema.ts"},
      {"packages/web/src/main.ts", "events", "packages/app/src/events.ts"},
      // An alias that reaches nothing falls through to node_modules.
      {"packages/web/src/main.ts", "@app/util/index.js", "node_modules/@app/util/index.js"},
      // Outside the configuration's reach, and for relative imports, no alias.
      {"packages/app/src/main.ts", "@app/util", "node_modules/@app/util/index.js"},
      {"packages/web/src/main.ts", "./@app/util", ""},
      // baseUrl comes before node_modules but after Node's built-ins.
      {"packages/site/src/app.jsx", "components/button", "packages/site/src/components/button.jsx"},
      {"packages/site/src/app.jsx", "lodash", "packages/site/src/lodash.js"},
      {"packages/site/src/app.jsx", "fs", ""},
      {"packages/docs/src/main.ts", "~/page", "packages/docs/src/page.ts"},
      // A broken configuration maps nothing; plain resolution goes on.
      {"packages/broken/src/main.ts", "./x", "packages/broken/src/x.ts"},
      {"packages/broken/src/main.ts", "lodash", "node_modules/lodash/index.js"},
  };
  expect_cases(temp, cases);
}

TEST(ModuleResolverTest, BuiltinsReachNothing) {
  TempDir temp;
  // Even an installed package of the same name does not shadow a built-in.
  temp.write("node_modules/fs/index.js", "");
  // Begins with a built-in's name without being one, so it fails if built-ins are matched by
  // prefix.
  temp.write("node_modules/fs-extra/index.js", "");
  temp.write("node_modules/util/index.js", "");
  // "util/" reaches the installed package because the trailing slash makes it differ from the
  // built-in's name. The empty specifier reaches nothing rather than the importing directory.
  const Case cases[] = {
      {"main.ts", "fs", ""},
      {"main.ts", "node:fs", ""},
      {"main.ts", "fs/promises", ""},
      {"main.ts", "node:test", ""},
      {"main.ts", "util/types", ""},
      {"main.ts", "", ""},
      {"main.ts", "fs-extra", "node_modules/fs-extra/index.js"},
      {"main.ts", "util/", "node_modules/util/index.js"},
  };
  expect_cases(temp, cases);
}

TEST(ModuleResolverTest, ThreadsShareOneResolver) {
  TempDir temp;
  const std::pair<const char*, const char*> files[] = {
      {"tsconfig.json", R"({"compilerOptions": {"paths": {"@/*": ["./src/*"]}}})"},
      {"package.json", R"({"name": "app", "imports": {"#x": "./src/x.ts"}})"},
      {"src/x.ts", ""},
      {"src/y/index.ts", ""},
      {"node_modules/dep/package.json", R"({"exports": {"./*": "./lib/*.js"}})"},
      {"node_modules/dep/lib/a.js", ""},
  };
  write_files(temp, files);
  const std::vector<std::pair<std::string, std::string>> imports = {
      {"src/a/b.ts", "@/x"},  {"src/a/b.ts", "#x"},        {"src/a/b.ts", "../y"},
      {"src/c.ts", "dep/a"},  {"src/c.ts", "dep/missing"}, {"src/d/e/f.ts", "@/y"},
      {"src/d/e/f.ts", "fs"}, {"src/d/e/f.ts", "./x"},
  };
  std::vector<std::optional<fs::path>> sequential;
  {
    ModuleResolver resolver;
    for (const auto& [from, specifier] : imports) {
      sequential.push_back(resolver.resolve(temp.path() / from, specifier));
    }
  }
  EXPECT_EQ(std::count(sequential.begin(), sequential.end(), std::nullopt), 3);
  // A fresh resolver fills its caches from all threads at once; a settled
  // one knows one directory's answers and finds the rest on demand.
  for (bool settle : {false, true}) {
    SCOPED_TRACE(settle ? "settled on src/a" : "fresh");
    ModuleResolver shared;
    std::string directory = (temp.path() / "src/a").string();
    if (settle) shared.settle({directory});
    std::vector<std::vector<std::optional<fs::path>>> results(4);
    std::vector<std::thread> threads;
    threads.reserve(results.size());
    for (auto& result : results) {
      threads.emplace_back([&] {
        for (int round = 0; round < 50; ++round) {
          for (const auto& [from, specifier] : imports) {
            result.push_back(shared.resolve(temp.path() / from, specifier));
          }
        }
      });
    }
    for (auto& thread : threads) thread.join();
    for (const auto& result : results) {
      ASSERT_EQ(result.size(), imports.size() * 50);
      for (std::size_t i = 0; i < result.size(); ++i) {
        EXPECT_EQ(result[i], sequential[i % imports.size()]) << imports[i % imports.size()].second;
      }
    }
  }
}

}  // namespace
}  // namespace ordwell::typescript
