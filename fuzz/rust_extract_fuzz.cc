// libFuzzer target for Rust extraction. Any bytes, UTF-8 or not, must give a
// summary without a crash, and the summary must hang together: ids in
// range, members after their owners, references in line order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "read/lang/rust/extract/extract.h"

namespace {

using namespace ordwell;

void check(bool condition) {
  if (!condition) std::abort();
}

bool scope_ok(const ModuleScope& scope, const FileSummary& summary) {
  return scope.is_file() || *scope.inline_id < summary.inline_modules.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const rust::CfgContext context =
      rust::CfgContext::make(Configuration{}, {}, rust::CompilerCfgs{});
  DiscoveredFile file;
  file.path = "fuzz.rs";
  file.relative_path = "fuzz.rs";
  std::string_view text(reinterpret_cast<const char*>(data), size);
  FileSummary summary = rust::extract_rust(file, text, context);

  for (std::size_t i = 0; i < summary.inline_modules.size(); ++i) {
    const InlineModuleDecl& module = summary.inline_modules[i];
    check(module.id == i);
    check(module.parent.is_file() || *module.parent.inline_id < i);
  }
  for (std::size_t i = 0; i < summary.decls.size(); ++i) {
    const ItemDecl& decl = summary.decls[i];
    check(decl.id == i);
    check(!decl.parent || *decl.parent < i);
    check(scope_ok(decl.scope, summary));
  }
  for (const RawImport& import : summary.imports) {
    check(!import.path.empty());
    check(scope_ok(import.scope, summary));
  }
  for (std::size_t i = 0; i < summary.refs.size(); ++i) {
    const RawRef& ref = summary.refs[i];
    check(ref.line >= 1);
    check(i == 0 || summary.refs[i - 1].line <= ref.line);
    check(!ref.holder || *ref.holder < summary.decls.size());
    check(scope_ok(ref.scope, summary));
  }
  return 0;
}
