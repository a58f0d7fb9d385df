// libFuzzer target for Rust extraction. Any bytes, UTF-8 or not, must give a
// summary without a crash, and the summary must hang together
// (fuzz/summary_checks.h); a Rust import always names a path.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "read/lang/rust/extract/extract.h"
#include "summary_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ordwell;
  static const rust::CfgContext context =
      rust::CfgContext::make(Configuration{}, {}, rust::CompilerCfgs{});
  DiscoveredFile file;
  file.path = "fuzz.rs";
  file.relative_path = "fuzz.rs";
  std::string_view text(reinterpret_cast<const char*>(data), size);
  FileSummary summary = rust::extract_rust(file, text, context);
  fuzz::check_summary(summary);
  for (const RawImport& import : summary.imports) fuzz::check(!import.path.empty());
  return 0;
}
