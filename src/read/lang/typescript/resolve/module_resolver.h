// ModuleResolver: the file an import specifier reaches from an importing
// file, symbolic links resolved, or none. It follows Node's resolution with
// options fixed for ordwell, plus the `paths` and `baseUrl` of the nearest
// tsconfig.json or jsconfig.json. Every failure is none and nothing is
// reported: a built-in module, a malformed package.json, an unreadable
// directory, an unexported subpath. A package.json or configuration nested
// deeper than kMaxJsonDepth (ordered_json.h) is malformed too: the run goes
// on as for any broken file.
//
// One resolver serves one run and caches what it reads: package.json files,
// configuration files (each read once, however many others extend it), the
// configuration of each directory, what each path is (file, directory or
// nothing) and real paths; a file changed during the run is not read again.
// Each cache sits behind its own shared_mutex, so worker threads may call
// resolve() at once. Entries are computed outside the lock; when two threads
// compute the same entry, the first one stored wins and both agree. Before
// many threads resolve at once, settle() reads on one thread what they will
// mostly ask and fixes it, so that they read it without taking any lock;
// what it did not foresee (installed packages, paths far from the files)
// is still found, behind the locks.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "util/file_probe.h"

namespace ordwell::typescript {

struct TsConfig;

class ModuleResolver {
 public:
  ModuleResolver();
  ~ModuleResolver();
  ModuleResolver(const ModuleResolver&) = delete;
  ModuleResolver& operator=(const ModuleResolver&) = delete;

  // Tries, in order, stopping at the first step that decides:
  //  1. "node:" specifiers are built-ins: none.
  //  2. Relative and absolute specifiers: the file itself (an import ending
  //     ".js" tries ".ts", ".tsx", then ".js"; ".mjs" and ".cjs" likewise),
  //     the file with each extension added, then the directory: its
  //     package.json main fields, then `index` with each extension.
  //  3. Other specifiers go through the nearest configuration's `paths`,
  //     each substitution as in 2.
  //  4. Node's built-in modules ("fs", "fs/promises"): none.
  //  5. "#name": the `imports` of the nearest package.json, and nothing else.
  //  6. The configuration's `baseUrl`, as in 2.
  //  7. The package's own name, when the nearest package.json has `exports`.
  //  8. `node_modules` directories from the importing file's upwards: a
  //     package with `exports` is decided by them alone; otherwise its
  //     subpath as in 2, and on to the next directory up when it is missing.
  std::optional<std::filesystem::path> resolve(const std::filesystem::path& importing_file,
                                               std::string_view specifier) const;

  // The configuration that steps 3 and 6 read for the files of `dir`: that
  // of the nearest directory at or above it holding one; null when none does.
  std::shared_ptr<const TsConfig> config_for(const std::filesystem::path& dir) const;

  // Reads, on the calling thread, what resolving from files in
  // `directories` asks of them and of their parents (listings, package.json
  // files, configurations, real paths), then fixes everything read so far.
  // Only while no other thread uses the resolver.
  void settle(const std::vector<std::string_view>& directories) const;

  // The probe behind every question about paths, to which a directory walk
  // may hand the listings it reads (FileProbe::add_listing).
  FileProbe& probe();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ordwell::typescript
