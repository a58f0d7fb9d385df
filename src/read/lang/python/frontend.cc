#include "read/lang/python/frontend.h"

#include "read/lang/python/discovery.h"
#include "util/files.h"

namespace ordwell::python {

bool PythonFrontend::detect(const std::filesystem::path& root) const {
  for (const char* marker : {"pyproject.toml", "setup.py", "setup.cfg"}) {
    if (is_file(root / marker)) return true;
  }
  return holds_python(root) || holds_python(root / "src");
}

// Discovery, extraction and import resolution of this language are not
// written yet: the frontend is detected but contributes no files.
Status PythonFrontend::discover(const std::filesystem::path&, const Configuration&,
                                WorkspaceLayout&) {
  return {};
}

FileSummary PythonFrontend::extract_file(const DiscoveredFile& file, std::string_view text,
                                         const Configuration&) const {
  return summary_header(file, text);
}

std::optional<ResolvedImport> PythonFrontend::resolve_import(const WorkspaceLayout&,
                                                             const DiscoveredFile&,
                                                             const FileSummary&, NodeId,
                                                             const RawImport&) const {
  return std::nullopt;
}

}  // namespace ordwell::python
