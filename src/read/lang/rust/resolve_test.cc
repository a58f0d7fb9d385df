#include "read/lang/rust/resolve.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "read/lang/rust/frontend.h"
#include "support/temp_dir.h"
#include "support/workspace_model.h"

namespace ordwell::rust::resolve {
namespace {

using ordwell::testing::node_named;
using ordwell::testing::TempDir;

// A discovered workspace, with the summaries discovery handed over and
// their names interned.
struct Workspace {
  WorkspaceLayout layout;
  Interner names;
};

// Two packages: app (with modules net, net::http, util and an inline
// module) and a package named like app's child `util`.
Workspace workspace(const TempDir& dir) {
  dir.write("Cargo.toml", "[workspace]\nmembers = [\"app\", \"util\"]\n");
  dir.write("app/Cargo.toml", "[package]\nname = \"app\"\n");
  dir.write("app/src/lib.rs",
            "pub mod net;\n"
            "mod util;\n"
            "mod inner { mod leaf {} }\n"
            "use net::http::Client;\n"
            "use net::http;\n"
            "use self::net::*;\n"
            "use net::http::Client::*;\n"
            "use serde::Serialize;\n"
            "use super::x;\n"
            "use net::{self as network};\n");
  dir.write("app/src/net.rs", "pub mod http;\n");
  dir.write("app/src/net/http.rs", "pub struct Client;\n");
  dir.write("app/src/util.rs", "");
  dir.write("util/Cargo.toml", "[package]\nname = \"util\"\n");
  dir.write("util/src/lib.rs", "");
  Workspace workspace{WorkspaceLayout(dir.path()), Interner()};
  RustFrontend frontend;
  EXPECT_TRUE(frontend.discover(dir.path(), Configuration{}, workspace.layout).ok());
  for (const std::unique_ptr<FileSummary>& summary : workspace.layout.extracted) {
    for (NameId id = 0; id < summary->names.size(); ++id) {
      summary->symbols.push_back(workspace.names.intern(summary->text(id)));
    }
  }
  return workspace;
}

const DiscoveredFile& file_at(const Workspace& reading, std::string_view path) {
  for (const DiscoveredFile& file : reading.layout.files) {
    if (file.relative_path == path) return file;
  }
  ADD_FAILURE() << "no file " << path;
  return reading.layout.files.front();
}

std::vector<std::string_view> split(std::string_view path) {
  std::vector<std::string_view> segments;
  while (!path.empty()) {
    std::size_t colons = path.find("::");
    segments.push_back(path.substr(0, colons));
    path = colons == std::string_view::npos ? "" : path.substr(colons + 2);
  }
  return segments;
}

TEST(RustResolveTest, ResolvePathOverTheTree) {
  TempDir dir;
  Workspace reading = workspace(dir);
  const Tree& tree = reading.layout.tree;
  struct Case {
    const char* file;
    const char* scope;
    const char* path;
    // The display name of the module reached; "-" for none.
    const char* reached;
  };
  const Case cases[] = {
      {"app/src/lib.rs", "app", "net::http", "app::net::http"},
      {"app/src/lib.rs", "app", "self::net", "app::net"},
      {"app/src/lib.rs", "app", "crate::net::self::http", "app::net::http"},
      {"app/src/net/http.rs", "app::net::http", "super::super::util", "app::util"},
      {"app/src/net/http.rs", "app::net::http", "crate", "app"},
      // A package name wins over a child module of the same name.
      {"app/src/lib.rs", "app", "util", "util"},
      // From an inline module: its own children, then the file's module's,
      // then the package's.
      {"app/src/lib.rs", "app::inner", "leaf", "app::inner::leaf"},
      {"app/src/lib.rs", "app::inner", "net", "app::net"},
      {"app/src/net.rs", "app::net", "http", "app::net::http"},
      {"app/src/net/http.rs", "app::net::http", "net", "app::net"},
      // super directly below the package reaches the package; at the
      // package root, nothing.
      {"app/src/net.rs", "app::net", "super", "app"},
      {"app/src/lib.rs", "app", "super", "-"},
      {"app/src/lib.rs", "app", "net::super::super", "-"},
      // External crates and unknown names reach nothing.
      {"app/src/lib.rs", "app", "serde::Serialize", "-"},
      {"app/src/lib.rs", "app", "net::missing", "-"},
      {"app/src/lib.rs", "app", "", "-"},
  };
  for (const Case& c : cases) {
    std::vector<std::string_view> segments = split(c.path);
    std::optional<NodeId> reached =
        resolve_path(reading.layout, file_at(reading, c.file), node_named(tree, c.scope), segments);
    EXPECT_EQ(reached ? tree.display(*reached) : "-", c.reached) << c.scope << " " << c.path;
  }
}

TEST(RustResolveTest, ImportsByKind) {
  TempDir dir;
  Workspace reading = workspace(dir);
  const Tree& tree = reading.layout.tree;
  const FileSummary& summary = *reading.layout.extracted[0];
  ASSERT_EQ(summary.path, "app/src/lib.rs");
  const DiscoveredFile& file = file_at(reading, "app/src/lib.rs");
  std::vector<std::string> results;
  for (const RawImport& import : summary.imports) {
    std::optional<ResolvedImport> reached =
        resolve_import(reading.layout, file, summary, file.module, import);
    if (!reached) {
      results.push_back("-");
      continue;
    }
    std::string text = tree.display(reached->target);
    if (reached->name) text += " name=" + std::string(reading.names.text(*reached->name));
    if (reached->glob) text += " glob";
    if (reached->default_export) text += " default";
    results.push_back(text);
  }
  const std::vector<std::string> expected = {
      "app::net::http name=Client",  // a member of a module
      "app::net::http",              // a module itself
      "app::net glob",               // a glob over a module
      "-",                           // a glob over a type is no module
      "-",                           // an external crate
      "-",                           // super at the package root
      "app::net",                    // `self as network`
  };
  EXPECT_EQ(results, expected);
}

}  // namespace
}  // namespace ordwell::rust::resolve
