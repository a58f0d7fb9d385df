// Source directories that a workspace reaches only through tsconfig `paths`
// aliases (`"@isomorphic/*": ["./packages/isomorphic/*"]`), with no
// package.json of their own. Read as packages of their own, their files
// become modules that imports through the aliases reach.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "read/lang/typescript/discovery/packages.h"
#include "read/lang/typescript/resolve/tsconfig.h"

namespace ordwell::typescript {

// The configuration that applies to the files of a directory; null when
// none does.
using ConfigFor = std::function<std::shared_ptr<const TsConfig>(const std::filesystem::path&)>;

// The directory a `paths` target names, relative to `base`: for a pattern
// target, the directory its text before the `*` lies in
// (`./packages/utils/src/*` names packages/utils/src, `./lib/prefix-*` names
// lib); for an exact target, the target when it is a directory, or the
// directory of the file it names. None when that is no directory.
std::optional<std::filesystem::path> target_directory(const std::filesystem::path& base,
                                                      std::string_view target);

// The package name an alias gives: its text before the `*` without the
// slashes that end it (`@isomorphic/*` gives `@isomorphic`), the whole alias
// when it has no `*`. Empty for a catch-all `*`.
std::string alias_name(std::string_view alias);

// The directories that `paths` targets of the configurations applying to
// `packages` name, read as packages: in package order, then the order of
// each configuration's aliases and targets, the first alias naming a
// directory names its package. A directory is kept when it lies inside the
// workspace and is not the root, is reached through no symbolic link,
// hidden or never-walked directory, and neither lies inside nor holds a
// discovered package; one that lies inside another kept directory belongs to
// that one.
std::vector<PackageDir> alias_packages(const std::filesystem::path& root,
                                       const std::vector<PackageDir>& packages,
                                       const ConfigFor& config_for);

}  // namespace ordwell::typescript
