// Configuration: the one Rust build configuration a run checks, as a build of
// the whole workspace would see it. Built once by the driver from the command
// line, then only read (by the Rust frontend).
#pragma once

#include <optional>
#include <set>
#include <string>

namespace ordwell {

struct Configuration {
  // Target triple; absent means the host (Linux).
  std::optional<std::string> target;
  // Features to enable in every package that has them; sorted byte-wise.
  std::set<std::string> features;
  bool all_features = false;
  bool no_default_features = false;

  // The operating system name used for the `target_os` cfg.
  std::string target_os() const;

  // The configuration in command-line syntax ("" for the default one), for
  // example "--target x86_64-pc-windows-msvc --features a,b --all-features".
  std::string display() const;

  bool operator==(const Configuration&) const = default;
};

}  // namespace ordwell
