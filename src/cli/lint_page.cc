/*
 * Maps a lint to its page, a constant from the included docs headers, so a caller gets a view
 * without reading any file.
 */
#include "cli/lint_page.h"

#include "docs/field-leak_page.h"
#include "docs/long-file_page.h"
#include "docs/module-cycle_page.h"
#include "docs/shallow-module_page.h"
#include "docs/tangle_page.h"
#include "docs/wide-directory_page.h"

namespace ordwell {

std::string_view lint_page(Lint lint) {
  switch (lint) {
    case Lint::ModuleCycle:
      return kModuleCyclePage;
    case Lint::Tangle:
      return kTanglePage;
    case Lint::FieldLeak:
      return kFieldLeakPage;
    case Lint::ShallowModule:
      return kShallowModulePage;
    case Lint::WideDirectory:
      return kWideDirectoryPage;
    case Lint::LongFile:
      return kLongFilePage;
  }
  // Falling off the end would be undefined behavior, so a value matching no case yields empty
  // text.
  return "";
}

}  // namespace ordwell
