#include "treesitter/lang/rust/module_walk.h"

#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "treesitter/lang/rust/members.h"
#include "treesitter/query.h"
#include "util/files.h"

namespace ordwell {
namespace {

namespace fs = std::filesystem;

// Real code nests modules a handful of levels deep. The walk recurses once
// per level, so hostile input (thousands of nested `mod a { ... }`) must not
// be followed down until the stack runs out; deeper declarations are ignored.
constexpr int kMaxModuleDepth = 256;

TSNode field(TSNode node, std::string_view name) {
  return ts_node_child_by_field_name(node, name.data(), static_cast<uint32_t>(name.size()));
}

// Gate: whether code under a list of attributes exists in the normal build
// (`active`) and in the test build (`test_ok`). A malformed condition counts
// as met in both, so unreadable conditions never hide code.
struct Gate {
  bool active = true;
  bool test_ok = true;

  bool open() const { return active || test_ok; }
};

Gate gate_of(const std::vector<Attr>& attributes, const CfgContext& context) {
  Gate gate;
  for (const Attr& attr : attributes) {
    if (attr.name != "cfg" || !attr.args) continue;
    Cfg cfg = Predicates::expression(*attr.args, context);
    if (cfg.normal == CfgValue::Malformed) continue;
    if (cfg.normal == CfgValue::False) gate.active = false;
    if (!cfg.test) gate.test_ok = false;
  }
  return gate;
}

// Scopes whose `mod a;` files sit next to the file rather than in a folder
// named after it.
bool owns_directory(const fs::path& file) {
  fs::path name = file.filename();
  return name == "mod.rs" || name == "lib.rs" || name == "main.rs";
}

}  // namespace

Walker::Walker(WorkspaceLayout& layout, const fs::path& root, NodeId package, CfgContext cfg)
    : layout_(layout), root_(normal_directory(root)), package_(package), cfg_(std::move(cfg)) {
  std::error_code code;
  real_root_ = fs::canonical(root_, code);
  if (code) real_root_ = root_;
}

void Walker::walk_file(const fs::path& file, NodeId module, const fs::path& child_dir,
                       const fs::path& path_attr_dir, bool test) {
  // A file is checked before it is read: a `#[path]` or a link may point
  // outside the workspace, and such a file is not part of it. One that
  // cannot be resolved cannot be checked, and is not read either.
  std::error_code code;
  fs::path real = fs::canonical(file, code);
  if (code || !path_within(real, real_root_)) return;
  if (!visited_.insert(real.string()).second) return;

  std::optional<std::string> text = read_file(real);
  if (!text) return;
  SyntaxTree tree = parse_text(parser_, *text);
  if (!tree) return;
  TSNode top = tree.root();

  std::vector<Attr> inner = inner_attributes_of(top, *text);
  if (!gate_of(inner, cfg_).open()) return;
  bool file_test = test || implies_test_attrs(inner);

  std::string relative = relative_path(file, real);
  layout_.module_by_path.insert_or_assign(relative, module);
  layout_.files.push_back(
      DiscoveredFile{file, std::move(relative), module, package_, file_test, Language::Rust});
  walk_scope(top, module, child_dir, path_attr_dir, file_test, *text);
}

void Walker::walk_scope(TSNode scope, NodeId module, const fs::path& child_dir,
                        const fs::path& path_attr_dir, bool test, std::string_view text) {
  if (depth_ >= kMaxModuleDepth) return;
  ++depth_;
  TSTreeCursor cursor = ts_tree_cursor_new(scope);
  for (bool more = ts_tree_cursor_goto_first_child(&cursor); more;
       more = ts_tree_cursor_goto_next_sibling(&cursor)) {
    TSNode item = ts_tree_cursor_current_node(&cursor);
    if (!ts_node_is_named(item) || std::string_view(ts_node_type(item)) != "mod_item") continue;
    std::vector<Attr> attributes = attributes_of(item, text);
    Gate gate = gate_of(attributes, cfg_);
    if (!gate.open()) continue;
    std::string name(node_text(field(item, "name"), text));
    if (name.empty()) continue;
    bool test_attr = implies_test_attrs(attributes);
    bool production = !test_attr && !test;

    TSNode body = field(item, "body");
    if (!ts_node_is_null(body)) {
      std::vector<Attr> inner = inner_attributes_of(body, text);
      Gate inner_gate = gate_of(inner, cfg_);
      if (!inner_gate.open()) continue;
      bool inner_test = implies_test_attrs(inner);
      if (inner_test) production = false;
      NodeId child = reach(module, name, production, gate.test_ok && inner_gate.test_ok);
      walk_scope(body, child, child_dir / name, path_attr_dir / name,
                 test || test_attr || inner_test, text);
      continue;
    }

    fs::path file;
    if (std::optional<std::string> path = path_of(attributes, cfg_)) {
      file = path_attr_dir / *path;
    } else if (is_file(child_dir / (name + ".rs"))) {
      file = child_dir / (name + ".rs");
    } else {
      file = child_dir / name / "mod.rs";
    }
    if (!is_file(file)) continue;
    NodeId child = reach(module, name, production, gate.test_ok);
    fs::path dir = file.parent_path();
    walk_file(file, child, owns_directory(file) ? dir : dir / file.stem(), dir, test);
  }
  ts_tree_cursor_delete(&cursor);
  --depth_;
}

NodeId Walker::reach(NodeId parent, std::string_view name, bool production, bool test_cfg) {
  NodeId child = layout_.tree.child_with_lang(parent, NodeKind::Module, name, std::nullopt);
  BuildFlags& flags = flags_[child];
  flags.production = flags.production || production;
  flags.test_cfg = flags.test_cfg || test_cfg;
  return child;
}

std::string Walker::relative_path(const fs::path& file, const fs::path& real) const {
  // The path as built names the file the way its package does. It is used
  // unless a ".." in it could mean something else once links are resolved;
  // then the resolved path, known to lie inside the root, is used.
  fs::path clean;
  for (const fs::path& component : file.lexically_relative(root_)) {
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      clean.clear();
      break;
    }
    clean /= component;
  }
  if (clean.empty()) clean = real.lexically_relative(real_root_);
  return slash_path(clean);
}

}  // namespace ordwell
