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

}  // namespace ordwell
