#include "read/lang/typescript/resolve/package_json.h"

#include <gtest/gtest.h>

namespace ordwell::typescript {
namespace {

using Targets = std::vector<std::string>;

Json parse(const char* text) {
  Json json = Json::parse(text, nullptr, false);
  EXPECT_FALSE(json.is_discarded()) << text;
  return json;
}

TEST(PackageJsonTest, SplitsPackageSpecifiers) {
  struct Case {
    const char* specifier;
    const char* name;  // empty when the specifier is refused
    const char* subpath;
  };
  static const Case kCases[] = {
      {"lodash", "lodash", "."},
      {"lodash/fp", "lodash", "./fp"},
      {"lodash/fp/map.js", "lodash", "./fp/map.js"},
      {"lodash/", "lodash", "./"},
      {"@scope/pkg", "@scope/pkg", "."},
      {"@scope/pkg/a/b", "@scope/pkg", "./a/b"},
      // Refused names.
      {"", "", ""},
      {"@scope", "", ""},
      {"@scope/", "", ""},
      {"@/pkg", "", ""},
      {".hidden", "", ""},
      {"a%2fb", "", ""},
      {"a\\b", "", ""},
  };
  for (const auto& c : kCases) {
    std::optional<PackageSpecifier> parsed = parse_package_specifier(c.specifier);
    if (*c.name == '\0') {
      EXPECT_FALSE(parsed) << c.specifier;
      continue;
    }
    ASSERT_TRUE(parsed) << c.specifier;
    EXPECT_EQ(parsed->name, c.name) << c.specifier;
    EXPECT_EQ(parsed->subpath, c.subpath) << c.specifier;
  }
}

TEST(PackageJsonTest, ReadsFieldsAndRefusesNonObjects) {
  std::optional<PackageJson> package = parse_package_json(R"({
    "name": "@acme/app", "main": "./main.js", "types": 7, "module": "./esm.js",
    "tsconfig": "./base.json", "exports": {"default": "./d.js", "import": "./i.js"}
  })");
  ASSERT_TRUE(package);
  EXPECT_EQ(package->name, "@acme/app");
  // Field order is ours, not the file's; a non-string is passed over.
  EXPECT_EQ(package->main_targets, (Targets{"./esm.js", "./main.js"}));
  EXPECT_EQ(package->tsconfig, "./base.json");
  // The file's key order survives parsing: it decides among conditions.
  EXPECT_EQ(export_targets(package->exports(), "."), (Targets{"./d.js", "./i.js"}));
  EXPECT_TRUE(package->imports().is_null());

  for (const char* text : {"{ \"name\": ", "[1, 2]", "\"text\"", ""}) {
    EXPECT_FALSE(parse_package_json(text)) << text;
  }
}

TEST(PackageJsonTest, ExportTargets) {
  struct Case {
    const char* exports;
    const char* subpath;
    Targets targets;
  };
  const Case cases[] = {
      // A string, an array or a conditions object stands for "." only.
      {R"("./index.js")", ".", {"./index.js"}},
      {R"("./index.js")", "./index.js", {}},
      {R"(["./a.js", "./b.js"])", ".", {"./a.js", "./b.js"}},
      {R"({"import": "./a.mjs", "require": "./a.cjs"})", ".", {"./a.mjs", "./a.cjs"}},
      // Conditions: the package's key order, unknown names passed over, nesting.
      {R"({"browser": "./b.js", "default": "./d.js"})", ".", {"./d.js"}},
      {R"({"default": "./d.js", "types": "./t.d.ts"})", ".", {"./d.js", "./t.d.ts"}},
      {R"({"node": {"import": "./n.mjs", "worker": "./w.js"}, "default": "./d.js"})",
       ".",
       {"./n.mjs", "./d.js"}},
      {R"({".": [{"import": "./i.js"}, "./fallback.js"]})", ".", {"./i.js", "./fallback.js"}},
      // An explicit null ends the fallbacks.
      {R"({"import": null, "default": "./d.js"})", ".", {}},
      {R"(["./a.js", null, "./c.js"])", ".", {"./a.js"}},
      // Subpath maps.
      {R"({".": "./i.js", "./util": "./u.js"})", "./util", {"./u.js"}},
      {R"({".": "./i.js", "./util": "./u.js"})", "./other", {}},
      {R"({"./util": "./u.js"})", ".", {}},
      // Patterns: every `*` in the target takes the matched text.
      {R"({"./*": "./src/*.js"})", "./a/b", {"./src/a/b.js"}},
      {R"({"./*": "./*/index/*.js"})", "./a", {"./a/index/a.js"}},
      {R"({"./*.js": "./dist/*.js"})", "./x.js", {"./dist/x.js"}},
      {R"({"./*.js": "./dist/*.js"})", "./x.ts", {}},
      {R"({"./a/*": "./x/*"})", "./a/", {}},
      // An exact key beats patterns; a longer base, then a longer key, wins.
      {R"({"./a/*": "./p/*.js", "./a/b": "./exact.js"})", "./a/b", {"./exact.js"}},
      {R"({"./*": "./all/*.js", "./internal/*": "./int/*.js"})", "./internal/x", {"./int/x.js"}},
      {R"({"./a/*": "./one/*", "./a/*.js": "./two/*.js"})", "./a/x.js", {"./two/x.js"}},
      // A null pattern blocks what a broader one would export.
      {R"({"./*": "./src/*.js", "./internal/*": null})", "./internal/x", {}},
      {R"({"./*": "./src/*.js", "./internal/*": null})", "./public", {"./src/public.js"}},
      // Targets must stay inside the package; the matched text too.
      {R"(["../outside.js", "./ok.js"])", ".", {"./ok.js"}},
      {R"(["./node_modules/dep/x.js", "./a//b.js", "dep", "./ok.js"])", ".", {"./ok.js"}},
      {R"({"./*": "./src/*"})", "./../x", {}},
      {R"({"./*": "./src/*"})", "./a/node_modules/x", {}},
      // Invalid maps export nothing.
      {R"({".": "./i.js", "import": "./m.js"})", ".", {}},
      {R"({"0": "./a.js"})", ".", {}},
      {R"(42)", ".", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(export_targets(parse(c.exports), c.subpath), c.targets)
        << c.exports << " for " << c.subpath;
  }
}

TEST(PackageJsonTest, ImportTargets) {
  struct Case {
    const char* imports;
    const char* specifier;
    Targets targets;
  };
  const Case cases[] = {
      {R"({"#internal": "./src/internal.ts"})", "#internal", {"./src/internal.ts"}},
      {R"({"#internal": "./src/internal.ts"})", "#intern", {}},
      {R"({"#utils/*": "./src/utils/*.js"})", "#utils/a/b", {"./src/utils/a/b.js"}},
      {R"({"#env": {"node": "./env-node.js", "default": "./env.js"}})",
       "#env",
       {"./env-node.js", "./env.js"}},
      // Unlike exports, imports may name another package.
      {R"({"#dep": "lodash/fp", "#dep/*": "lodash/*"})", "#dep", {"lodash/fp"}},
      {R"({"#dep/*": "lodash/*"})", "#dep/map", {"lodash/map"}},
      // Targets outside the package, and the names Node refuses.
      {R"({"#up": ["../up.js", "/abs.js", "https://x/y.js"]})", "#up", {}},
      {R"({"#": "./x.js"})", "#", {}},
      {R"({"#/*": "./*"})", "#/x", {}},
      {R"("./x.js")", "#x", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(import_targets(parse(c.imports), c.specifier), c.targets)
        << c.imports << " for " << c.specifier;
  }
}

}  // namespace
}  // namespace ordwell::typescript
