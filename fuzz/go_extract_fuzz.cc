// libFuzzer target for Go extraction. Any bytes must give a summary without a
// crash, and the summary must hang together (fuzz/summary_checks.h).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "read/lang/go/extract/extract.h"
#include "summary_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ordwell;
  DiscoveredFile file;
  file.path = "fuzz.go";
  file.relative_path = file.path;
  file.language = Language::Go;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  fuzz::check_summary(go::summarize(file, text));
  return 0;
}
