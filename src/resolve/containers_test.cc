#include "resolve/containers.h"

#include <gtest/gtest.h>

#include "support/type_builder.h"

namespace ordwell {
namespace {

using testing::TypeBuilder;

TEST(ContainersTest, CallsContainerApi) {
  struct Case {
    const char* type;
    const char* method;
    bool container;
  };
  const Case cases[] = {
      // The container's own methods.
      {"Vec<Entry>", "len", true},
      {"Vec<Entry>", "push", true},
      {"Mutex<Entry>", "lock", true},
      {"RwLock<Entry>", "read", true},
      {"RefCell<Entry>", "borrow_mut", true},
      {"Option<Entry>", "map", true},
      {"Result<Entry, Error>", "unwrap", true},
      {"HashMap<String, Entry>", "get", true},
      {"std::collections::BTreeMap<u32, Entry>", "values", true},
      {"Arc<Entry>", "clone", true},
      // Through a pointer to the container it points at.
      {"Arc<Vec<Gitignore>>", "is_empty", true},
      {"Box<Mutex<Entry>>", "lock", true},
      // A name no container answers is the element's, as before.
      {"Vec<Entry>", "run", false},
      {"Arc<Entry>", "len", false},
      {"Arc<Mutex<Entry>>", "run", false},
      // No container: the type's own method.
      {"Entry", "len", false},
      {"Registry<Entry>", "len", false},
      // An unknown layer ends the look inward.
      {"Arc<Registry<Vec<Entry>>>", "len", false},
  };
  for (const Case& c : cases) {
    TypeBuilder builder;
    TypeId type = builder.parse(c.type);
    EXPECT_EQ(calls_container_api({&builder.summary(), type}, c.method), c.container)
        << c.type << "." << c.method;
  }
}

}  // namespace
}  // namespace ordwell
