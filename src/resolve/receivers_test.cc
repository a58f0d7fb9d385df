#include "resolve/receivers.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

// A name bound without a type shadows like a typed one but finds no type,
// and never takes the type of a name bound before; a typed binding replaces
// whatever was bound. Past a few dozen names the bindings are indexed, and
// must answer alike.
TEST(LocalEnvTest, BindsShadowsAndReplaces) {
  for (Symbol names : {Symbol{4}, Symbol{100}}) {
    LocalEnv env;
    for (Symbol name = 0; name < names; ++name) env.shadow(1000 + name);
    env.bind(1, 10);
    env.shadow(1);
    env.bind(2, 20);
    env.bind(2, 21);
    env.shadow(3);
    EXPECT_TRUE(env.binds(1000 + names - 1)) << names;
    EXPECT_EQ(env.find(1000 + names - 1), nullptr) << names;
    ASSERT_NE(env.find(1), nullptr) << names;
    EXPECT_EQ(*env.find(1), 10u) << names;
    ASSERT_NE(env.find(2), nullptr) << names;
    EXPECT_EQ(*env.find(2), 21u) << names;
    EXPECT_TRUE(env.binds(3)) << names;
    EXPECT_EQ(env.find(3), nullptr) << names;
    EXPECT_FALSE(env.binds(4)) << names;
    env.bind(1000, 7);
    ASSERT_NE(env.find(1000), nullptr) << names;
    EXPECT_EQ(*env.find(1000), 7u) << names;
    env.clear();
    EXPECT_FALSE(env.binds(1)) << names;
    EXPECT_FALSE(env.binds(1000)) << names;
  }
}

}  // namespace
}  // namespace ordwell
