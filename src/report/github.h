// GitHub Actions annotations: one `::error` workflow command per remaining
// diagnostic, which the runner shows on the pull request's lines where code
// scanning is not available, then the baseline's note as a `::notice` and
// the summary line, which the runner leaves in the log as they are.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lint/diagnostic.h"
#include "report/source_root.h"
#include "report/text.h"

namespace ordwell::github {

// The whole output, one line per annotation; paths are written from the
// git work tree's top, as the runner matches them against the checkout.
std::string render(const std::vector<Diagnostic>& diagnostics, const FixedEntries& fixed,
                   const std::optional<std::string>& allow_path, const SourceRoot& root);

// One `::error file=...,line=...,title=...::message` line, ending with a
// line feed; the notes follow the message, a line feed before each.
std::string annotation(const Diagnostic& diagnostic, const SourceRoot& root);

// A command's message as the runner reads it back: "%" as %25, carriage
// return as %0D, line feed as %0A.
std::string escape_data(std::string_view text);

// A command's property value: as a message, and also ":" as %3A and "," as
// %2C, which would end the value.
std::string escape_property(std::string_view text);

}  // namespace ordwell::github
