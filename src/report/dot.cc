#include "report/dot.h"

#include <set>

#include "util/utf8.h"

namespace ordwell {
namespace {

constexpr std::string_view kRed = "#d62728";

// One identifier per module: its escaped name, with " #2", " #3", ...
// after a name that an earlier module already took (two packages may both
// be called "a/b" and a module "b" of a package "a").
std::vector<std::string> node_ids(const ModuleGraph& graph) {
  std::vector<std::string> ids;
  std::set<std::string, std::less<>> taken;
  for (const ModuleGraph::Module& module : graph.modules) {
    std::string id = dot_quoted(module.name);
    for (std::size_t n = 2; taken.contains(id); ++n) {
      id = dot_quoted(module.name) + " #" + std::to_string(n);
    }
    taken.insert(id);
    ids.push_back(std::move(id));
  }
  return ids;
}

void write_node(std::string& out, std::string_view indent, const ModuleGraph::Module& module,
                const std::string& id) {
  out += indent;
  out += '"' + id + '"';
  std::vector<std::string> attributes;
  if (id != dot_quoted(module.name))
    attributes.push_back("label=\"" + dot_quoted(module.name) + '"');
  if (module.circle) {
    attributes.push_back("color=\"" + std::string(kRed) + '"');
    attributes.push_back("fontcolor=\"" + std::string(kRed) + '"');
  }
  // With a focus, the focus stands out from what merely touches it.
  if (!module.focus) attributes.push_back("style=\"rounded,dashed\"");
  if (!attributes.empty()) {
    out += " [";
    for (std::size_t i = 0; i < attributes.size(); ++i) {
      if (i > 0) out += ", ";
      out += attributes[i];
    }
    out += ']';
  }
  out += ";\n";
}

}  // namespace

std::string dot_quoted(std::string_view text) {
  std::string shown = escape_controls(lossy_utf8(text));
  std::string out;
  out.reserve(shown.size());
  for (char c : shown) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::string render_dot(const ModuleGraph& graph) {
  std::vector<std::string> ids = node_ids(graph);
  std::string out;
  out += "digraph modules {\n";
  out += "  graph [fontname=\"Helvetica\", fontsize=12, rankdir=LR];\n";
  out += "  node [shape=box, style=rounded, fontname=\"Helvetica\", fontsize=11];\n";
  out += "  edge [fontname=\"Helvetica\", fontsize=9];\n";
  // Modules are ordered by package, the top module first, so each cluster
  // is one run of them.
  std::size_t i = 0;
  for (; i < graph.modules.size() && !graph.modules[i].package; ++i) {
    write_node(out, "  ", graph.modules[i], ids[i]);
  }
  for (std::size_t p = 0; p < graph.packages.size(); ++p) {
    out += "  subgraph \"cluster_" + std::to_string(p + 1) + "\" {\n";
    out += "    label=\"" + dot_quoted(graph.packages[p].name) + "\";\n";
    for (; i < graph.modules.size() && graph.modules[i].package == p; ++i) {
      write_node(out, "    ", graph.modules[i], ids[i]);
    }
    out += "  }\n";
  }
  for (const ModuleGraph::Tie& tie : graph.ties) {
    out += "  \"" + ids[tie.user] + "\" -> \"" + ids[tie.used] + "\" [label=\"" +
           std::to_string(tie.items) + '"';
    if (tie.circle) {
      out += ", color=\"" + std::string(kRed) + "\", fontcolor=\"" + std::string(kRed) + '"';
      if (tie.cut) out += ", style=dashed";
    }
    out += "];\n";
  }
  out += "}\n";
  return out;
}

}  // namespace ordwell
