// The resolver on hostile configuration files, generated on disk at test
// time: nesting past the JSON reader's limit, very long and very shared
// `extends` graphs, and huge objects. Each must end quickly and read like any
// other broken or ordinary file; the bounds in the test names are generous,
// meant to tell linear from quadratic or exponential work.
#include <gtest/gtest.h>

#include <string>

#include "read/lang/typescript/resolve/module_resolver.h"
#include "read/lang/typescript/resolve/ordered_json.h"
#include "support/temp_dir.h"

namespace ordwell::typescript {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::string reached(const TempDir& temp, const ModuleResolver& resolver, const char* from,
                    const char* specifier) {
  std::optional<fs::path> file = resolver.resolve(temp.path() / from, specifier);
  return file ? file->lexically_relative(temp.path()).string() : "";
}

// `{<members>,"x":[[…]],"y":1}` with arrays nested so that the deepest one
// sits at `depth`, counting the outer object.
std::string nested(const std::string& members, int depth) {
  return "{" + members + ",\"x\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') +
         ",\"y\":1}";
}

// Under 2 s and 200 MB each way; 100 000 levels overflowed the stack.
TEST(ModuleResolverLimitsTest, NestingPastTheLimitReadsAsABrokenFile) {
  for (int depth : {kMaxJsonDepth, kMaxJsonDepth + 1, 100'000}) {
    SCOPED_TRACE(depth);
    TempDir temp;
    temp.write("package.json",
               nested(R"("name": "app", "imports": {"#x": "./src/x.ts"}, "exports": "./src/x.ts")",
                      depth));
    temp.write("tsconfig.json",
               nested(R"("compilerOptions": {"paths": {"@/*": ["./src/*"]}})", depth));
    temp.write("src/x.ts", "");
    temp.write("node_modules/dep/package.json", nested(R"("main": "./entry.js")", depth));
    temp.write("node_modules/dep/entry.js", "");
    temp.write("node_modules/dep/index.js", "");
    ModuleResolver resolver;
    bool readable = depth <= kMaxJsonDepth;
    // A broken configuration maps nothing, a broken package.json gives no
    // `imports`, no self-reference and no package: as for a malformed file.
    EXPECT_EQ(reached(temp, resolver, "src/a.ts", "@/x"), readable ? "src/x.ts" : "");
    EXPECT_EQ(reached(temp, resolver, "src/a.ts", "#x"), readable ? "src/x.ts" : "");
    EXPECT_EQ(reached(temp, resolver, "src/a.ts", "app"), readable ? "src/x.ts" : "");
    EXPECT_EQ(reached(temp, resolver, "src/a.ts", "dep"),
              readable ? "node_modules/dep/entry.js" : "");
    // Relative imports do not depend on either file.
    EXPECT_EQ(reached(temp, resolver, "src/a.ts", "./x"), "src/x.ts");
  }
}

// 100 000 files, each extending the next: under 20 s and 500 MB. Followed
// by recursion, the chain overflowed the stack.
TEST(ModuleResolverLimitsTest, LongExtendsChainIsFollowedToItsEnd) {
  constexpr int kLength = 100'000;
  TempDir temp;
  temp.write("tsconfig.json", R"({"extends": "./chain/0.json"})");
  for (int i = 0; i < kLength - 1; ++i) {
    temp.write("chain/" + std::to_string(i) + ".json",
               R"({"extends": "./)" + std::to_string(i + 1) + R"(.json"})");
  }
  temp.write("chain/" + std::to_string(kLength - 1) + ".json",
             R"({"compilerOptions": {"paths": {"@/*": ["../src/*"]}}})");
  temp.write("src/x.ts", "");
  ModuleResolver resolver;
  EXPECT_EQ(reached(temp, resolver, "src/a.ts", "@/x"), "src/x.ts");
}

// Each configuration of 40 levels extends both of the next level: read once
// each, under 1 s; read along every path, 2^40 reads never ended.
TEST(ModuleResolverLimitsTest, SharedBasesOfAnExtendsDiamondAreReadOnce) {
  constexpr int kLevels = 40;
  TempDir temp;
  auto name = [](int level, char side) { return std::to_string(level) + side + ".json"; };
  temp.write("tsconfig.json", R"({"extends": ["./levels/)" + name(0, 'a') + R"(", "./levels/)" +
                                  name(0, 'b') + R"("]})");
  for (int level = 0; level < kLevels; ++level) {
    for (char side : {'a', 'b'}) {
      std::string text = level + 1 < kLevels
                             ? R"({"extends": ["./)" + name(level + 1, 'a') + R"(", "./)" +
                                   name(level + 1, 'b') + R"("]})"
                             : R"({"compilerOptions": {"paths": {"@/*": ["../src/)" +
                                   std::string(1, side) + R"(/*"]}}})";
      temp.write("levels/" + name(level, side), text);
    }
  }
  temp.write("src/a/x.ts", "");
  temp.write("src/b/x.ts", "");
  ModuleResolver resolver;
  // The later base wins, as along an ordinary chain.
  EXPECT_EQ(reached(temp, resolver, "src/main.ts", "@/x"), "src/b/x.ts");
}

// 200 000 keys in a package.json: under 2 s and 500 MB. Read by a search per
// key, they took over 20 s.
TEST(ModuleResolverLimitsTest, PackageJsonWithManyKeysReadsInLinearTime) {
  constexpr int kKeys = 200'000;
  std::string text = "{";
  for (int i = 0; i < kKeys; ++i)
    text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
  // The condition written first applies, however many keys come before.
  text += R"("exports": {"require": "./b.js", "import": "./a.js"}})";
  TempDir temp;
  temp.write("node_modules/dep/package.json", text);
  temp.write("node_modules/dep/a.js", "");
  temp.write("node_modules/dep/b.js", "");
  ModuleResolver resolver;
  EXPECT_EQ(reached(temp, resolver, "main.ts", "dep"), "node_modules/dep/b.js");
}

}  // namespace
}  // namespace ordwell::typescript
