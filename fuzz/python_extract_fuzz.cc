// libFuzzer target for Python extraction. Any bytes must give a summary
// without a crash, and the summary must hang together (fuzz/summary_checks.h).
// The first input byte chooses the file name, so that the re-exports of a
// package's __init__.py are exercised too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "read/lang/python/extract/extract.h"
#include "summary_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ordwell;
  if (size == 0) return 0;
  DiscoveredFile file;
  file.path = (data[0] & 1) ? "pkg/__init__.py" : "pkg/fuzz.py";
  file.relative_path = file.path;
  file.language = Language::Python;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  fuzz::check_summary(python::summarize(file, text));
  return 0;
}
