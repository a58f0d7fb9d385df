#include "report/text.h"

#include "version.h"

namespace ordwell {

std::string render_summary(std::size_t diagnostics, const Paint& paint) {
  std::string line(kProgramName);
  line += ": ";
  if (diagnostics == 0) {
    line += paint.ok("ok");
  } else {
    line += paint.error(std::to_string(diagnostics) + (diagnostics == 1 ? " error" : " errors"));
    line += ", well done!";
  }
  line += '\n';
  return line;
}

}  // namespace ordwell
