#include "read/lang/typescript/resolve/tsconfig.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

namespace ordwell::typescript {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using Substitutions = std::vector<std::string>;

TEST(TsConfigTest, StripJsoncLeavesPlainJson) {
  struct Case {
    const char* text;
    const char* json;  // compact form of the result
  };
  static const Case kCases[] = {
      {"{\"a\": 1, // note\n}", R"({"a":1})"},
      {"{/* lead */\"a\": [1, 2,],}", R"({"a":[1,2]})"},
      {"[1, /* gap */ ]", "[1]"},
      {"[1 , 2]", "[1,2]"},
      // Comment and comma marks inside strings are text.
      {R"({"url": "http://x/*y*/", "c": ",]", "q": "a\"//b,}"})",
       R"({"c":",]","q":"a\"//b,}","url":"http://x/*y*/"})"},
      // An unclosed block comment runs to the end.
      {"{\"a\": 1} /* open", R"({"a":1})"},
  };
  for (const auto& c : kCases) {
    std::string stripped = strip_jsonc(c.text);
    EXPECT_EQ(stripped.size(), std::string_view(c.text).size()) << c.text;
    nlohmann::json json = nlohmann::json::parse(stripped, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << c.text << " became " << stripped;
    EXPECT_EQ(json.dump(), c.json) << c.text;
  }
  // Newlines survive so that a parse error still points at the right line.
  EXPECT_EQ(strip_jsonc("/* a\nb */1"), "    \n    1");
}

TEST(TsConfigTest, MatchPathsPicksOnePattern) {
  const std::vector<PathMapping> paths = {
      {"@app/*", {"./packages/app/src/*", "./fallback/*"}},
      {"@app/core", {"./core/index.ts"}},
      {"@app/core/*", {"./core/*"}},
      {"@app/*.css", {"./styles/*.css"}},
      {"a*b*", {"./two-stars"}},
      {"*", {"./types/*", "./static"}},
  };
  struct Case {
    const char* specifier;
    Substitutions substitutions;
  };
  const Case cases[] = {
      {"@app/util", {"./packages/app/src/util", "./fallback/util"}},
      // An exact pattern wins over any wildcard one.
      {"@app/core", {"./core/index.ts"}},
      // The longest prefix wins; on equal prefixes, the first pattern.
      {"@app/core/a", {"./core/a"}},
      {"@app/x.css", {"./packages/app/src/x.css", "./fallback/x.css"}},
      // A pattern with two stars is ignored, so the catch-all takes it; a
      // substitution without a star is used as written.
      {"a1b2", {"./types/a1b2", "./static"}},
      {"react", {"./types/react", "./static"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(match_paths(paths, c.specifier), c.substitutions) << c.specifier;
  }
  EXPECT_TRUE(match_paths({{"@app/*", {"./src/*"}}}, "@other/x").empty());
  EXPECT_EQ(match_paths({{"*.js", {"./*.ts"}}}, ".js"), (Substitutions{"./.ts"}));
}

// Lookups that fail the test: for configurations whose `extends` are paths.
std::optional<fs::path> no_packages(const fs::path& from, std::string_view name) {
  ADD_FAILURE() << "unexpected package lookup of " << name << " from " << from;
  return std::nullopt;
}

TEST(TsConfigTest, ExtendsChainMergesOptionByOption) {
  TempDir temp;
  ConfigFiles files;
  temp.write("tsconfig.base.json", R"({
    // Shared by every package.
    "compilerOptions": {
      "paths": {"@app/*": ["./packages/app/src/*"],},
      "baseUrl": "./shared",
    },
  })");
  temp.write("packages/web/tsconfig.json",
             R"({"extends": "../../tsconfig.base", "compilerOptions": {"strict": true}})");
  temp.write("packages/api/tsconfig.json",
             R"({"extends": "../../tsconfig.base.json", "compilerOptions": {"baseUrl": "src"}})");
  temp.write("packages/cli/tsconfig.json", R"({
    "extends": ["./config/old.json", "./config/nested/paths"],
    "compilerOptions": {"baseUrl": null}
  })");
  temp.write("packages/cli/config/old.json",
             R"({"compilerOptions": {"paths": {"old/*": ["./old/*"]}}})");
  temp.write("packages/cli/config/nested/paths.json",
             R"({"compilerOptions": {"paths": {"#cli/*": ["./lib/*"]}}})");

  // Inherited as is: baseUrl relative to the file that sets it.
  std::optional<TsConfig> web =
      load_tsconfig(temp.path() / "packages/web/tsconfig.json", no_packages, files);
  ASSERT_TRUE(web);
  EXPECT_EQ(web->base_url, temp.path() / "shared");
  ASSERT_EQ(web->paths.size(), 1u);
  EXPECT_EQ(web->paths[0].pattern, "@app/*");
  EXPECT_EQ(web->paths_base, temp.path() / "shared");

  // A child's baseUrl also moves the inherited paths.
  std::optional<TsConfig> api =
      load_tsconfig(temp.path() / "packages/api/tsconfig.json", no_packages, files);
  ASSERT_TRUE(api);
  EXPECT_EQ(api->paths_base, temp.path() / "packages/api/src");

  // A later base replaces `paths` whole; without baseUrl they are relative
  // to the file declaring them. A non-string baseUrl sets nothing.
  std::optional<TsConfig> cli =
      load_tsconfig(temp.path() / "packages/cli/tsconfig.json", no_packages, files);
  ASSERT_TRUE(cli);
  ASSERT_EQ(cli->paths.size(), 1u);
  EXPECT_EQ(cli->paths[0].pattern, "#cli/*");
  EXPECT_EQ(cli->paths[0].substitutions, (Substitutions{"./lib/*"}));
  EXPECT_TRUE(cli->base_url.empty());
  EXPECT_EQ(cli->paths_base, temp.path() / "packages/cli/config/nested");
}

TEST(TsConfigTest, PackageBasesAndBrokenChains) {
  TempDir temp;
  ConfigFiles files;
  fs::path shared = temp.write("node_modules/@acme/tsconfig/base.json",
                               R"({"compilerOptions": {"paths": {"~/*": ["./*"]}}})");
  temp.write("app/tsconfig.json", R"({"extends": "@acme/tsconfig/base.json"})");
  std::vector<std::pair<fs::path, std::string>> lookups;
  auto lookup = [&](const fs::path& from, std::string_view name) -> std::optional<fs::path> {
    lookups.emplace_back(from, std::string(name));
    return shared;
  };
  std::optional<TsConfig> app = load_tsconfig(temp.path() / "app/tsconfig.json", lookup, files);
  ASSERT_TRUE(app);
  EXPECT_EQ(lookups, (std::vector<std::pair<fs::path, std::string>>{
                         {temp.path() / "app", "@acme/tsconfig/base.json"}}));
  EXPECT_EQ(app->paths_base, shared.parent_path());

  // A cycle is cut; each file still contributes.
  temp.write("cycle/a.json",
             R"({"extends": "./b.json", "compilerOptions": {"paths": {"a/*": ["./a/*"]}}})");
  temp.write("cycle/b.json", R"({"extends": "./a.json", "compilerOptions": {"baseUrl": "."}})");
  std::optional<TsConfig> cycle = load_tsconfig(temp.path() / "cycle/a.json", no_packages, files);
  ASSERT_TRUE(cycle);
  EXPECT_EQ(cycle->base_url, temp.path() / "cycle");
  ASSERT_EQ(cycle->paths.size(), 1u);

  // A broken or missing base is passed over; a broken file itself is none.
  temp.write("broken/base.json", "{ \"compilerOptions\": ");
  temp.write("broken/tsconfig.json", R"({"extends": ["./base.json", "./missing"],
    "compilerOptions": {"baseUrl": "."}})");
  std::optional<TsConfig> broken =
      load_tsconfig(temp.path() / "broken/tsconfig.json", no_packages, files);
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->base_url, temp.path() / "broken");
  EXPECT_FALSE(load_tsconfig(temp.path() / "broken/base.json", no_packages, files));
  EXPECT_FALSE(load_tsconfig(temp.path() / "nowhere.json", no_packages, files));
}

TEST(TsConfigTest, SharedBasesMergeAsAlongChains) {
  TempDir temp;
  ConfigFiles files;
  // Both bases extend `d`: the later one brings d's options back over b's,
  // as if each had its own copy of d.
  temp.write("a.json", R"({"extends": ["./b.json", "./c.json"]})");
  temp.write("b.json",
             R"({"extends": "./d.json", "compilerOptions": {"paths": {"b/*": ["./b/*"]}}})");
  temp.write("c.json", R"({"extends": "./d.json"})");
  temp.write("d.json", R"({"compilerOptions": {"baseUrl": "./d", "paths": {"d/*": ["./d/*"]}}})");
  std::optional<TsConfig> a = load_tsconfig(temp.path() / "a.json", no_packages, files);
  ASSERT_TRUE(a);
  ASSERT_EQ(a->paths.size(), 1u);
  EXPECT_EQ(a->paths[0].pattern, "d/*");
  EXPECT_EQ(a->base_url, temp.path() / "d");

  // A link back to the file's own directory is a cycle, however it is spelled.
  temp.write("loop/tsconfig.json",
             R"({"extends": "./self/tsconfig.json", "compilerOptions": {"baseUrl": "."}})");
  fs::create_directory_symlink(".", temp.path() / "loop/self");
  std::optional<TsConfig> loop =
      load_tsconfig(temp.path() / "loop/tsconfig.json", no_packages, files);
  ASSERT_TRUE(loop);
  EXPECT_EQ(loop->base_url, temp.path() / "loop");
}

TEST(TsConfigTest, EachFileIsReadOncePerRun) {
  TempDir temp;
  temp.write("base.json", R"({"compilerOptions": {"paths": {"@/*": ["./src/*"]}}})");
  temp.write("web/tsconfig.json", R"({"extends": "../base.json"})");
  temp.write("api/tsconfig.json", R"({"extends": "../base.json"})");
  ConfigFiles files;
  std::optional<TsConfig> web =
      load_tsconfig(temp.path() / "web/tsconfig.json", no_packages, files);
  ASSERT_TRUE(web);
  EXPECT_EQ(web->paths.size(), 1u);
  // The base changed after its first reading: the run keeps what it read.
  temp.write("base.json", "{ broken");
  std::optional<TsConfig> api =
      load_tsconfig(temp.path() / "api/tsconfig.json", no_packages, files);
  ASSERT_TRUE(api);
  EXPECT_EQ(api->paths.size(), 1u);
  EXPECT_EQ(api->paths_base, temp.path());
  // A new run reads it anew.
  ConfigFiles next_run;
  api = load_tsconfig(temp.path() / "api/tsconfig.json", no_packages, next_run);
  ASSERT_TRUE(api);
  EXPECT_TRUE(api->paths.empty());
}

}  // namespace
}  // namespace ordwell::typescript
