// Finding the workspace root from the directory a run starts in.
#pragma once

#include <filesystem>

namespace ordwell {

// The workspace root for a run started in `start`:
//  1. Walk up from `start`; the first directory D holding a marker decides
//     the family, markers tested in this order: Cargo.toml (Rust);
//     package.json, tsconfig.json, jsconfig.json, pnpm-workspace.yaml
//     (TypeScript); go.work, go.mod (Go); pyproject.toml, setup.py, setup.cfg
//     (Python).
//  2. No marker up to the file-system root: the root is `start`.
//  3. Otherwise walk up from D (D first) to the first directory that is a
//     workspace by the family's rule: a Cargo.toml with a top-level
//     `workspace` key; a pnpm-workspace.yaml file, or else a package.json
//     with a top-level `workspaces` key; a go.work file; a pyproject.toml
//     with a `tool.uv.workspace` table. None qualifies: the root is D.
// A manifest that cannot be read or parsed only disqualifies its directory.
std::filesystem::path find_workspace_root(const std::filesystem::path& start);

}  // namespace ordwell
