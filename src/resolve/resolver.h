// Resolver: turns the layout and the file summaries into the Model. It runs
// on the main thread after extraction and never reports: what finds nothing
// adds nothing.
#pragma once

#include <memory>
#include <vector>

#include "model/model.h"
#include "read/frontend.h"
#include "read/layout.h"
#include "read/pipeline.h"
#include "read/summary.h"

namespace ordwell {

struct Resolver {
  // Consumes the layout and the summaries (summary i belongs to file i).
  static Model run(WorkspaceLayout layout, std::vector<FileSummary> summaries,
                   const std::vector<const LanguageFrontend*>& frontends);
};

// The resolving stage of a run: Resolver::run over everything read.
Model resolve(Reading reading);

}  // namespace ordwell
