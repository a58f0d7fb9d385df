// The resolver against TypeScript's own, run by tests/tools/ts_resolve.js with
// node over the same directory tree. Cases where ordwell's fixed options
// differ from all TypeScript offers (the "module" main field, extensions
// TypeScript never adds, declaration files first, null inside conditions)
// stay in module_resolver_test.cc.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "read/lang/typescript/resolve/module_resolver.h"
#include "support/process.h"
#include "support/temp_dir.h"
#include "util/files.h"

namespace ordwell::typescript {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Turns none into "", the form used in the table's `reaches` column, and removes the temporary
// root so that a failure prints short paths.
std::string relative_to(const fs::path& root, const std::optional<fs::path>& file) {
  return file ? file->lexically_relative(root).string() : "";
}

// TypeScript answers the whole table in one node process, then two resolvers answer it case by
// case. The table is checked against TypeScript, and both resolvers against TypeScript's answer.
TEST(ModuleResolverOracleTest, AgreesWithTypeScript) {
  const fs::path tools = fs::path(ORDWELL_SOURCE_DIR) / "tests" / "tools";
  // Both external tools are optional, so their absence skips the test instead of failing it.
  if (!is_file(tools / "node_modules" / "typescript" / "package.json")) {
    GTEST_SKIP() << "typescript is not installed under " << tools;
  }
  if (std::system("node --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "node is missing";

  TempDir temp;
  // Path and content of each file. Some are there to compete: util.js lies beside util.ts to show
  // that the source wins, and src/lib names entry.js as its main while just entry.ts exists, so
  // the main field has to go through the extension aliases.
  const std::pair<const char*, const char*> files[] = {
      {"package.json", R"({"name": "@acme/app",
        "exports": {"./util": "./src/util.ts"},
        "imports": {"#internal": "./src/internal.ts", "#utils/*": "./src/utils/*.ts"}})"},
      {"src/util.ts", ""},
      {"src/util.js", ""},
      {"src/view.tsx", ""},
      {"src/dir/index.ts", ""},
      {"src/lib/package.json", R"({"main": "./entry.js"})"},
      {"src/lib/entry.ts", ""},
      {"src/data.json", "{}"},
      {"src/internal.ts", ""},
      {"src/utils/text.ts", ""},
      {"node_modules/lodash/package.json", R"({"name": "lodash", "main": "lodash.js"})"},
      {"node_modules/lodash/lodash.js", ""},
      {"node_modules/lodash/fp.js", ""},
      {"node_modules/@scope/pkg/index.js", ""},
      {"node_modules/cond/package.json", R"({"name": "cond", "exports": {
        ".": {"browser": "./browser.js",
              "node": {"worker": "./worker.js", "import": "./node.mjs"},
              "default": "./default.js"},
        "./feature/*": "./lib/*.js",
        "./internal/*": null
      }})"},
      {"node_modules/cond/browser.js", ""},
      {"node_modules/cond/worker.js", ""},
      {"node_modules/cond/node.mjs", ""},
      {"node_modules/cond/default.js", ""},
      {"node_modules/cond/lib/x.js", ""},
      {"node_modules/cond/lib/internal/y.js", ""},
      {"packages/a/package.json", R"({"name": "a", "main": "./src/index.js"})"},
      {"packages/a/src/index.ts", ""},
      {"tsconfig.base.json", R"({
        // Shared aliases, trailing commas and all.
        "compilerOptions": {"paths": {"@app/*": ["./packages/app/src/*",],},},
      })"},
      {"packages/web/tsconfig.json", R"({"extends": "../../tsconfig.base.json"})"},
      {"packages/app/src/util.ts", ""},
  };
  for (const auto& [path, text] : files) temp.write(path, text);
  // The link text is relative to node_modules, which holds the link, so it points to packages/a
  // under the root. The directory exists by now because the files above were written first.
  fs::create_directory_symlink("../packages/a", temp.path() / "node_modules" / "a");

  struct Case {
    const char* from;
    const char* specifier;
    const char* reaches;  // empty for none
  };
  // The importing files are not created, nor is packages/web/src, since resolution starts from the
  // path of their directory. For "cond", "browser" does not apply; inside "node", "worker" does
  // not either but "import" does, giving node.mjs. "cond/internal/y" ends in none because its
  // pattern maps to null.
  const Case cases[] = {
      {"src/main.ts", "./util.js", "src/util.ts"},
      {"src/main.ts", "./util", "src/util.ts"},
      {"src/main.ts", "./view.js", "src/view.tsx"},
      {"src/main.ts", "./dir", "src/dir/index.ts"},
      {"src/main.ts", "./lib", "src/lib/entry.ts"},
      {"src/main.ts", "./data.json", "src/data.json"},
      {"src/main.ts", "./missing", ""},
      {"src/main.ts", "lodash", "node_modules/lodash/lodash.js"},
      {"src/main.ts", "lodash/fp", "node_modules/lodash/fp.js"},
      {"src/main.ts", "@scope/pkg", "node_modules/@scope/pkg/index.js"},
      {"src/main.ts", "a", "packages/a/src/index.ts"},
      {"src/main.ts", "cond", "node_modules/cond/node.mjs"},
      {"src/main.ts", "cond/feature/x", "node_modules/cond/lib/x.js"},
      {"src/main.ts", "cond/internal/y", ""},
      {"src/main.ts", "#internal", "src/internal.ts"},
      {"src/main.ts", "#utils/text", "src/utils/text.ts"},
      {"src/main.ts", "@acme/app/util", "src/util.ts"},
      {"src/main.ts", "fs", ""},
      {"src/main.ts", "node:fs", ""},
      {"packages/web/src/main.ts", "@app/util", "packages/app/src/util.ts"},
      {"packages/web/src/main.ts", "@app/missing", ""},
  };

  nlohmann::json input = nlohmann::json::array();
  for (const Case& c : cases) {
    // Answers carry no key and are matched to cases by position, so the order of this array
    // matters.
    input.push_back({{"from", (temp.path() / c.from).string()}, {"specifier", c.specifier}});
  }
  // A second directory keeps cases.json out of the tree being resolved.
  TempDir scratch;
  fs::path input_file = scratch.write("cases.json", input.dump());
  std::optional<std::string> output =
      testing::run_command("node " + testing::shell_quote((tools / "ts_resolve.js").string()) +
                           " < " + testing::shell_quote(input_file.string()));
  ASSERT_TRUE(output) << "ts_resolve.js failed";
  // With exceptions turned off, malformed output yields a discarded value that fails the array
  // check below, which prints the raw text.
  nlohmann::json answers = nlohmann::json::parse(*output, nullptr, false);
  ASSERT_TRUE(answers.is_array()) << *output;
  // Fatal, because the loop indexes `answers` by case number.
  ASSERT_EQ(answers.size(), std::size(cases));

  // Starts with empty caches and fills them as the cases go by, in contrast to the settled one.
  ModuleResolver resolver;
  // Settled on the importing directories, as a run settles it before its
  // threads resolve: the answers must not change.
  ModuleResolver settled;
  // Owns the text that the string_views given to settle point into, so it has to outlive that
  // call. Repeated directories, such as src, are harmless: settle stops at one it has met.
  std::vector<std::string> directories;
  for (const Case& c : cases) directories.push_back((temp.path() / c.from).parent_path());
  settled.settle(std::vector<std::string_view>(directories.begin(), directories.end()));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    std::optional<fs::path> typescript;
    // An answer that is not a string counts as none and becomes "" in `expected`.
    if (answers[i].is_string()) typescript = answers[i].get<std::string>();
    std::string expected = relative_to(temp.path(), typescript);
    // The table's own column keeps a broken tree from passing as agreement.
    EXPECT_EQ(expected, c.reaches) << "TypeScript, " << c.specifier << " from " << c.from;
    EXPECT_EQ(relative_to(temp.path(), resolver.resolve(temp.path() / c.from, c.specifier)),
              expected)
        << c.specifier << " from " << c.from;
    // The same question after freezing: a difference from the check above would mean that settling
    // had fixed a wrong or incomplete entry.
    EXPECT_EQ(relative_to(temp.path(), settled.resolve(temp.path() / c.from, c.specifier)),
              expected)
        << "settled: " << c.specifier << " from " << c.from;
  }
}

}  // namespace
}  // namespace ordwell::typescript
