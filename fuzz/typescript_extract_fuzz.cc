// libFuzzer target for TypeScript and JavaScript extraction, with both
// grammars: the first input byte chooses TSX or TypeScript. Any bytes must
// give a summary without a crash, and the summary must hang together
// (fuzz/summary_checks.h).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "read/lang/typescript/extract/extract.h"
#include "summary_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ordwell;
  if (size == 0) return 0;
  DiscoveredFile file;
  file.path = (data[0] & 1) ? "fuzz.tsx" : "fuzz.ts";
  file.relative_path = file.path;
  file.language = Language::TypeScript;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  fuzz::check_summary(typescript::extract_typescript(file, text));
  return 0;
}
