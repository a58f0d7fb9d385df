// The module graph: the modules of a workspace and the ties between them, as
// `--dot` and `--html` draw them. A tie is every use written in one module
// of an item declared in another, with the rules the dependency lints follow:
// test code, generated files, type-only uses and uses of modules themselves
// are left out. A tie that holds a module cycle together is marked with its
// circle, and so is whether the circle's cut takes it.
//
// Everything is ordered by name, never by id, so that the same workspace
// always gives the same drawing, whatever order discovery met it in.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "lint/module_cycle.h"
#include "model/model.h"

namespace ordwell {

struct ModuleGraph {
  // Package: one package of the workspace, drawn as a box around its modules.
  struct Package {
    std::string name;
  };

  // Module: one module, or a package's own top module.
  struct Module {
    // The display name, as the findings name it.
    std::string name;
    // Index into `packages`; absent for the workspace's own top module.
    std::optional<std::size_t> package;
    // Index into `circles` when the module is a member of a module cycle.
    std::optional<std::size_t> circle;
    // At or below the focus; with a focus, the other modules are drawn only
    // because they touch it.
    bool focus = true;
  };

  // Tie: the uses from one module of items of another.
  struct Tie {
    // Indices into `modules`.
    std::size_t user = 0;
    std::size_t used = 0;
    // The distinct items used.
    std::size_t items = 0;
    // Index into `circles` when some of the uses hold a module cycle
    // together (uses an allow comment accepts hold none).
    std::optional<std::size_t> circle;
    // The circle's cut takes the tie that these uses belong to.
    bool cut = false;
  };

  // Circle: one module cycle, as the module-cycle lint reports it.
  struct Circle {
    // The key of its finding (see `circle_key`), so a report can point from
    // the finding to the drawing.
    std::string key;
    // Indices into `modules`, ascending.
    std::vector<std::size_t> members;
  };

  // By name.
  std::vector<Package> packages;
  // The top module first, then by package, then by name.
  std::vector<Module> modules;
  // By user, then used.
  std::vector<Tie> ties;
  // By key.
  std::vector<Circle> circles;
};

// The graph of every module that is not test code; with a focus, of the
// modules at or below it and those tied to them, with the ties that touch
// the focus. `circles` are the module cycles to mark (see `module_circles`).
ModuleGraph module_graph(const Model& model, const std::vector<ModuleCircle>& circles,
                         std::optional<NodeId> focus);

}  // namespace ordwell
