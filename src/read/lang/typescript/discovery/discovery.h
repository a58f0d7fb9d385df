// Discovery of a TypeScript/JavaScript workspace: one package node per npm
// package (and per source directory only tsconfig `paths` reach), every
// directory and source file below it a module node, and each source file
// listed for extraction, once, by its innermost package. JavaScript is read
// as TypeScript.
#pragma once

#include <filesystem>
#include <string_view>

#include "read/lang/typescript/discovery/path_aliases.h"
#include "read/layout.h"
#include "util/error.h"
#include "util/file_probe.h"

namespace ordwell::typescript {

// .ts, .tsx, .mts, .cts, .js, .jsx, .mjs and .cjs files (any letter case),
// but not declaration files (.d.ts, .d.mts, .d.cts).
bool is_source_file(std::string_view name);

// .tsx and .jsx files, read with the TSX grammar.
bool is_tsx_file(std::string_view name);

// The npm packages (`packages`), then the directories that only the `paths`
// of their configurations reach (`alias_packages`; `config_for` gives the
// configuration of a directory). The walks of the packages hand what they
// list to `listings` when given.
Status discover(const std::filesystem::path& root, const ConfigFor& config_for,
                WorkspaceLayout& layout, FileProbe* listings = nullptr);

}  // namespace ordwell::typescript
