// Workspace-relative names of files and directories, as every report and
// table of the run spells them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ordwell {

// `path` relative to `base`, normal components joined with "/" (invalid
// UTF-8 shown as U+FFFD, "." components dropped). Empty when `path` is not
// under `base` (a component-wise prefix), equals it, or holds "..".
std::string relative_path(const std::filesystem::path& base, const std::filesystem::path& path);
// The same on the paths' texts.
std::string relative_path_text(std::string_view base, std::string_view path);

// `path` as a message names it, in backquotes: relative to the workspace
// `root` like the files of a report, "." for the root itself, and in full
// when it lies outside (a `go.work` may use `../x`).
std::string quoted_path(const std::filesystem::path& root, const std::filesystem::path& path);

}  // namespace ordwell
