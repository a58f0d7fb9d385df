#include "configuration/configuration.h"

#include <array>
#include <string_view>
#include <utility>

namespace ordwell {

std::string Configuration::target_os() const {
  if (!target) return "linux";
  // First substring of the triple that names a system wins; order matters
  // ("darwin" before "linux" is irrelevant, but "windows" must come first).
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kSystems{{
      {"windows", "windows"},
      {"darwin", "macos"},
      {"macos", "macos"},
      {"linux", "linux"},
      {"freebsd", "freebsd"},
      {"wasm", "unknown"},
  }};
  for (const auto& [needle, os] : kSystems) {
    if (target->find(needle) != std::string::npos) return std::string(os);
  }
  return "linux";
}

std::string Configuration::display() const {
  std::string out;
  auto word = [&out](std::string_view w) {
    if (!out.empty()) out += ' ';
    out += w;
  };
  if (target) {
    word("--target");
    word(*target);
  }
  if (!features.empty()) {
    word("--features");
    std::string joined;
    for (const auto& feature : features) {
      if (!joined.empty()) joined += ',';
      joined += feature;
    }
    word(joined);
  }
  if (all_features) word("--all-features");
  if (no_default_features) word("--no-default-features");
  return out;
}

}  // namespace ordwell
