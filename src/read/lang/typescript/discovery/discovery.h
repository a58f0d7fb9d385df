// Discovery of a TypeScript/JavaScript workspace: one package node per npm
// package, every directory and source file below it a module node, and each
// source file listed for extraction. JavaScript is read as TypeScript.
#pragma once

#include <filesystem>
#include <string_view>

#include "read/layout.h"
#include "util/error.h"

namespace ordwell::typescript {

// .ts, .tsx, .mts, .cts, .js, .jsx, .mjs and .cjs files (any letter case),
// but not declaration files (.d.ts, .d.mts, .d.cts).
bool is_source_file(std::string_view name);

// .tsx and .jsx files, read with the TSX grammar.
bool is_tsx_file(std::string_view name);

Status discover(const std::filesystem::path& root, WorkspaceLayout& layout);

}  // namespace ordwell::typescript
