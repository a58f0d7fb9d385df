/*
 * Checks how workspace members are found and named, and which file names count as sources. The
 * table tests call one function per case on plain text; the others write files into a temporary
 * directory and read them back. `packages_of` turns a search result, error or not, into lines that
 * can be compared. The member test rewrites one workspace step by step, so each step depends on
 * the files left by the steps before it, and their order matters.
 */
#include "read/lang/typescript/discovery/packages.h"

#include <gtest/gtest.h>

#include "read/lang/typescript/discovery/discovery.h"
#include "support/temp_dir.h"

namespace ordwell::typescript {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

TEST(TypeScriptPackagesTest, PatternEntriesAreCleaned) {
  struct Case {
    std::string_view entry;
    std::vector<std::string> include;
    std::vector<std::string> exclude;
  };
  // In "././a//" the trailing slashes go first, leaving "././a", and then both leading "./",
  // leaving "a".
  const Case cases[] = {
      {"packages/*", {"packages/*"}, {}},
      {"  ./libs/*/  ", {"libs/*"}, {}},
      {"././a//", {"a"}, {}},
      {"!apps/legacy/", {}, {"apps/legacy"}},
      {"!./apps/old", {}, {"apps/old"}},
      // Trailing slashes go before leading "./", so "./" leaves "." (which
      // names no member directory).
      {"./", {"."}, {}},
      // Nothing left after cleaning: dropped.
      {"!", {}, {}},
      {"   ", {}, {}},
  };
  for (const Case& c : cases) {
    // A fresh object for each case, with both lists compared, so that an entry put into the wrong
    // list fails the test.
    MemberPatterns patterns;
    add_member_pattern(c.entry, patterns);
    EXPECT_EQ(patterns.include, c.include) << c.entry;
    EXPECT_EQ(patterns.exclude, c.exclude) << c.entry;
  }
}

TEST(TypeScriptPackagesTest, PnpmWorkspaceIsScannedLineByLine) {
  struct Case {
    std::string_view yaml;
    std::vector<std::string> include;
    std::vector<std::string> exclude;
  };
  // In the case with "-b" that line has no blank after its dash and gives nothing, while the lone
  // quote cannot be unquoted and comes through as a pattern.
  const Case cases[] = {
      {"packages:\n  - 'tools/*'\n  - \"!tools/old\"\ncatalog:\n  - ignored/*\n",
       {"tools/*"},
       {"tools/old"}},
      // Comments, blank lines, CRLF and unknown lines inside the section.
      {"# head\r\npackages:\r\n\r\n  # note\r\n  - apps/*\r\n  other: x\r\n  -\tlibs/*\r\n",
       {"apps/*", "libs/*"},
       {}},
      // The flow form opens the section but gives no entries; "packages" alone
      // (no colon) or "packagesX:" opens nothing.
      {"packages: [a, b]\n", {}, {}},
      {"packages\n  - a\n", {}, {}},
      {"packagesX:\n  - a\n", {}, {}},
      // Unindented dashes stay in the section; entries need "- " or "-\t".
      {"packages:\n- a\n-b\n- 'c'\n- '\n", {"'", "a", "c"}, {}},
      // Entries before the section are ignored.
      {"  - early\npackages:\n  - late\n", {"late"}, {}},
  };
  for (const Case& c : cases) {
    MemberPatterns patterns;
    add_pnpm_patterns(c.yaml, patterns);
    // The scan keeps the order of the text, so the expected includes are written in sorted order;
    // a quote sorts before letters. No case has more than one exclude, so those need no sorting.
    std::sort(patterns.include.begin(), patterns.include.end());
    EXPECT_EQ(patterns.include, c.include) << c.yaml;
    EXPECT_EQ(patterns.exclude, c.exclude) << c.yaml;
  }
}

TEST(TypeScriptPackagesTest, PackageNames) {
  EXPECT_EQ(package_name(nlohmann::json::parse(R"({"name": "web-app"})"), "/ws/a"), "web-app");
  EXPECT_EQ(package_name(nlohmann::json::parse(R"({"name": ""})"), "/ws/a"), "a");
  EXPECT_EQ(package_name(nlohmann::json::parse(R"({"name": 3})"), "/ws/a"), "a");
  // An array is valid JSON but has no name, so the directory's is used.
  EXPECT_EQ(package_name(nlohmann::json::parse("[]"), "/ws/a"), "a");
  EXPECT_EQ(package_name(std::nullopt, "/ws/b"), "b");
  // "/" has no last component to fall back on.
  EXPECT_EQ(package_name(std::nullopt, "/"), "root");
  // The byte 0xFF occurs in no valid UTF-8 text, so the directory name is not usable.
  EXPECT_EQ(package_name(std::nullopt, "/ws/caf\xff"), "root");
}

TEST(TypeScriptPackagesTest, PackageJsonErrors) {
  TempDir temp;
  // The directory is still empty: the call succeeds, and only the document inside is absent.
  EXPECT_FALSE(read_package_json(temp.path(), temp.path()).value().has_value());
  temp.write("package.json", "{\"name\": ");
  Result<std::optional<nlohmann::json>> broken = read_package_json(temp.path(), temp.path());
  ASSERT_FALSE(broken.ok());
  // The path appears relative to the root passed in, which here is the directory itself. The text
  // after the prefix is the JSON library's wording, so the test asks only that there is some.
  std::string prefix = "invalid `package.json`: ";
  EXPECT_EQ(broken.error().message.substr(0, prefix.size()), prefix);
  EXPECT_GT(broken.error().message.size(), prefix.size());

  // A directory named package.json is no file: no document.
  TempDir other;
  other.mkdir("package.json");
  EXPECT_FALSE(read_package_json(other.path(), other.path()).value().has_value());
}

// "<name> <dir relative to the root>" per package.
std::vector<std::string> packages_of(const fs::path& root,
                                     const std::vector<std::string>& exclude = {}) {
  Result<std::vector<PackageDir>> found = packages(root, ExcludedPaths{root, exclude});
  // An error becomes the only line, so callers see its message where they would otherwise see
  // packages.
  if (!found.ok()) return {found.error().message};
  std::vector<std::string> lines;
  for (const PackageDir& package : found.value()) {
    // lexically_relative compares the path texts without touching the disk. The root is shown as
    // "." by its own check.
    std::string dir = package.dir == root ? "." : package.dir.lexically_relative(root).string();
    lines.push_back(package.name + " " + dir);
  }
  return lines;
}

TEST(TypeScriptPackagesTest, MembersFromWorkspacesAndPnpm) {
  TempDir temp;
  fs::path root = temp.mkdir("ws");
  temp.write("ws/packages/a/package.json", R"({"name": "web-app"})");
  temp.mkdir("ws/packages/b");  // no package.json: no member
  temp.write("ws/packages/deep/er/package.json", "{}");
  temp.write("ws/apps/site/package.json", "{}");
  temp.write("ws/apps/legacy/package.json", "{}");
  temp.write("ws/apps/legacy/inner/package.json", "{}");
  temp.write("ws/apps/dist/package.json", "{}");  // a skipped directory name
  temp.write("ws/tools/x/package.json", "{}");
  temp.write("ws/tools/old/package.json", "{}");

  temp.write("ws/package.json", R"({"workspaces": ["packages/*"]})");
  // "*" covers a single directory level: packages/deep matches but has no package.json, and
  // packages/deep/er lies one level too far down.
  EXPECT_EQ(packages_of(root), (std::vector<std::string>{"web-app packages/a"}));

  temp.write("ws/package.json", R"({"workspaces": ["packages/**"]})");
  // Members come in path order, not by name, so web-app stands before er. The empty object in er's
  // manifest has no name, so its directory gives one.
  EXPECT_EQ(packages_of(root),
            (std::vector<std::string>{"web-app packages/a", "er packages/deep/er"}));

  temp.write("ws/package.json",
             R"({"workspaces": {"packages": ["./apps/*/", "apps/**", "!apps/legacy"]}})");
  EXPECT_EQ(packages_of(root), (std::vector<std::string>{"site apps/site"}));

  // A plain string for "workspaces" is neither of the accepted forms, so the only patterns in this
  // step come from the pnpm file. The name "top" is needed by the next step.
  temp.write("ws/package.json", R"({"name": "top", "workspaces": "packages/*"})");
  temp.write("ws/pnpm-workspace.yaml", "packages:\n  - 'tools/*'\n  - \"!tools/old\"\n");
  EXPECT_EQ(packages_of(root), (std::vector<std::string>{"x tools/x"}));

  // Patterns that match nothing leave the root alone as the package.
  temp.write("ws/pnpm-workspace.yaml", "packages:\n  - nothing/*\n");
  // The name comes from the root package.json written in the step before.
  EXPECT_EQ(packages_of(root), (std::vector<std::string>{"top ."}));

  // What the configuration excludes is not searched; its manifests are not
  // read, a broken one included.
  temp.write("ws/pnpm-workspace.yaml", "packages:\n  - packages/**\n");
  temp.write("ws/packages/deep/broken/package.json", "not json");
  // er is missing here although its manifest is valid, because it too lies below the excluded
  // directory.
  EXPECT_EQ(packages_of(root, {"packages/deep"}), (std::vector<std::string>{"web-app packages/a"}));

  temp.write("ws/packages/a/package.json", "not json");
  // The narrower pattern does not match packages/deep/broken, so the error must come from
  // packages/a.
  temp.write("ws/pnpm-workspace.yaml", "packages:\n  - packages/*\n");
  std::vector<std::string> error = packages_of(root);
  // An ASSERT, so that the test stops before error[0] is read from an empty list.
  ASSERT_EQ(error.size(), 1u);
  EXPECT_TRUE(error[0].starts_with("invalid `packages/a/package.json`: ")) << error[0];
}

TEST(TypeScriptPackagesTest, SourceFileNames) {
  struct Case {
    std::string_view name;
    bool source;
    bool tsx;
  };
  // Letter case is ignored, as "App.TSX" and "x.D.MTS" show. A bare "ts" has no dot and is no
  // source, and in "src/dir.ts/a.ts" only the end of the text counts. JSX files go with TSX.
  const Case cases[] = {
      {"a.ts", true, false},       {"a.tsx", true, true},
      {"App.TSX", true, true},     {"a.mts", true, false},
      {"a.cts", true, false},      {"a.js", true, false},
      {"a.jsx", true, true},       {"a.mjs", true, false},
      {"a.cjs", true, false},      {"types.d.ts", false, false},
      {"x.D.MTS", false, false},   {"x.d.cts", false, false},
      {"README.md", false, false}, {"app.json", false, false},
      {"ts", false, false},        {"src/dir.ts/a.ts", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_source_file(c.name), c.source) << c.name;
    EXPECT_EQ(is_tsx_file(c.name), c.tsx) << c.name;
  }
}

}  // namespace
}  // namespace ordwell::typescript
