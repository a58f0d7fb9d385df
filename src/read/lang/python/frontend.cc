/*
 * Recognizes a Python project by its files and forwards discovery, extraction and import
 * resolution to the free functions of this namespace, adding no state of its own.
 */
#include "read/lang/python/frontend.h"

#include "read/lang/python/discovery/discovery.h"
#include "read/lang/python/discovery/project.h"
#include "read/lang/python/extract/extract.h"
#include "read/lang/python/resolve_import.h"
#include "util/files.h"

namespace ordwell::python {

// A packaging file at the root settles the answer first; without one, holds_python is asked about
// the root and then about its "src" directory.
bool PythonFrontend::detect(const std::filesystem::path& root) const {
  for (const char* marker : {"pyproject.toml", "setup.py", "setup.cfg"}) {
    if (is_file(root / marker)) return true;
  }
  return holds_python(root) || holds_python(root / "src");
}

Status PythonFrontend::discover(const std::filesystem::path& root, const Configuration&,
                                WorkspaceLayout& layout) {
  // The qualification is needed: inside the class a plain "discover" would find this member, which
  // hides the namespace function.
  return python::discover(root, layout);
}

FileSummary PythonFrontend::extract_file(const DiscoveredFile& file, std::string_view text,
                                         const Configuration&) const {
  return summarize(file, text);
}

std::optional<ResolvedImport> PythonFrontend::resolve_import(const WorkspaceLayout& layout,
                                                             const DiscoveredFile& file,
                                                             const FileSummary& summary, NodeId,
                                                             const RawImport& import) const {
  // The unnamed NodeId is dropped, so the scope an import stands in has no effect on what it
  // reaches.
  return python::resolve_import(layout, file, summary, import);
}

}  // namespace ordwell::python
