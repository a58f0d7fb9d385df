// ordwell-dump: prints what a run reads, for golden tests of discovery and
// extraction.
//
//   ordwell-dump [files|summaries] [--json] [ordwell's Rust and --lang flags]
//
// Run inside a workspace, as ordwell is. "files" (the default) lists the
// discovered files; "summaries" adds every file's summary.
#include <iostream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "dump.h"
#include "treesitter/pipeline.h"
#include "treesitter/worker_pool.h"

namespace {

int usage() {
  std::cerr << "usage: ordwell-dump [files|summaries] [--json] [ordwell flags]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace ordwell;
  bool summaries = false;
  bool json = false;
  std::vector<std::string> flags;
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (i == 1 && (word == "files" || word == "summaries")) {
      summaries = word == "summaries";
    } else if (word == "--json") {
      json = true;
    } else {
      flags.push_back(word);
    }
  }
  Result<Command> command = parse_command_line(flags);
  if (!command.ok() || !std::holds_alternative<Options>(command.value())) return usage();
  const Options& options = std::get<Options>(command.value());

  std::error_code code;
  auto start = std::filesystem::current_path(code);
  if (code) return usage();
  Result<Reading> reading = discover_workspace(start, options.configuration, options.languages);
  if (!reading.ok()) {
    std::cerr << "ordwell-dump: " << reading.error().message << '\n';
    return 2;
  }
  Reading& read = reading.value();
  if (summaries) extract_all(read, options.configuration, default_worker_count());

  const Tree& tree = read.layout.tree;
  if (json) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < read.layout.files.size(); ++i) {
      nlohmann::ordered_json entry = file_json(read.layout.files[i], tree);
      if (summaries) entry["summary"] = summary_json(read.summaries[i], tree);
      out.push_back(entry);
    }
    std::cout << out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    return 0;
  }
  for (std::size_t i = 0; i < read.layout.files.size(); ++i) {
    std::cout << dump_file(read.layout.files[i], tree);
    if (summaries) std::cout << dump_summary(read.summaries[i], tree);
  }
  return 0;
}
