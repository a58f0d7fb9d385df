// parse_only: the floor that ordwell's reading is measured against. It reads
// exactly the files ordwell discovers for the workspace around the current
// directory and parses each with the same grammar, one parser per thread and
// as many threads as ordwell uses, and does nothing else.
//
//   parse_only [--list FILE | --walk] [--threads N] [ordwell's --lang and Rust flags]
//
// --list reads the files to parse from FILE ("<language> <path>" per line, as
// bench/run writes it from ordwell-dump), so that the process does nothing
// but read and parse. --walk replaces discovery by a plain walk of the
// current directory (hidden directories, target and node_modules skipped).
// Without either, the files come from ordwell's own discovery. Prints one
// line: files, bytes, lines, seconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "configuration/config_file.h"
#include "lint/diagnostic.h"
#include "read/pipeline.h"
#include "read/summary.h"
#include "read/workspace/root_search.h"
#include "treesitter/grammar.h"
#include "util/files.h"
#include "util/utf8.h"
#include "util/worker_pool.h"

namespace {

using namespace ordwell;
namespace fs = std::filesystem;

struct Input {
  fs::path path;
  Grammar grammar;
};

struct Parsed {
  std::uint64_t bytes = 0;
  std::uint64_t lines = 0;
};

std::optional<Language> language_of(const fs::path& path) {
  std::string ext = path.extension().string();
  if (ext == ".rs") return Language::Rust;
  if (ext == ".ts" || ext == ".tsx" || ext == ".js" || ext == ".jsx" || ext == ".mts" ||
      ext == ".cts" || ext == ".mjs" || ext == ".cjs") {
    return Language::TypeScript;
  }
  if (ext == ".go") return Language::Go;
  if (ext == ".py") return Language::Python;
  return std::nullopt;
}

std::vector<Input> walk(const fs::path& dir) {
  std::vector<Input> inputs;
  std::error_code code;
  fs::recursive_directory_iterator it(dir, code), end;
  for (; !code && it != end; it.increment(code)) {
    std::string name = it->path().filename().string();
    if (it->is_directory(code)) {
      if (name.starts_with(".") || name == "target" || name == "node_modules")
        it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file(code)) continue;
    if (auto language = language_of(it->path())) {
      inputs.push_back({it->path(), grammar_for_file(*language, it->path().string())});
    }
  }
  std::sort(inputs.begin(), inputs.end(),
            [](const Input& a, const Input& b) { return a.path < b.path; });
  return inputs;
}

}  // namespace

int main(int argc, char** argv) {
  bool use_walk = false;
  std::string list;
  unsigned threads = default_worker_count();
  std::vector<std::string> flags;
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (word == "--walk") {
      use_walk = true;
    } else if (word == "--list" && i + 1 < argc) {
      list = argv[++i];
    } else if (word == "--threads" && i + 1 < argc) {
      threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
    } else {
      flags.push_back(word);
    }
  }
  Result<Command> command = parse_command_line(flags);
  if (!command.ok() || !std::holds_alternative<Options>(command.value())) {
    std::fprintf(stderr,
                 "usage: parse_only [--list FILE | --walk] [--threads N] [ordwell flags]\n");
    return 2;
  }
  const Options& options = std::get<Options>(command.value());

  auto started = std::chrono::steady_clock::now();
  std::vector<Input> inputs;
  if (!list.empty()) {
    std::ifstream in(list);
    std::string language_word, path;
    while (in >> language_word && std::getline(in >> std::ws, path)) {
      std::optional<Language> language = parse_language(language_word);
      if (language) inputs.push_back({path, grammar_for_file(*language, path)});
    }
  } else if (use_walk) {
    inputs = walk(fs::current_path());
  } else {
    // The files a run reads: what the configuration file excludes is left
    // out here too.
    fs::path root = find_workspace_root(fs::current_path());
    std::vector<std::string_view> lint_names;
    for (Lint lint : kAllLints) lint_names.push_back(wire_name(lint));
    Result<ConfigFile> config = read_config_file(root, lint_names);
    if (!config.ok()) {
      std::fprintf(stderr, "parse_only: %s\n", config.error().message.c_str());
      return 2;
    }
    Result<Reading> reading =
        discover_workspace(root, options.configuration, options.languages, config.value().exclude);
    if (!reading.ok()) {
      std::fprintf(stderr, "parse_only: %s\n", reading.error().message.c_str());
      return 2;
    }
    for (const DiscoveredFile& file : reading.value().layout.files) {
      inputs.push_back({file.path, grammar_for_file(file.language, file.relative_path)});
    }
  }
  std::vector<Parsed> parsed = parallel_map(inputs, threads, [](const Input& input) {
    std::optional<std::string> text = read_file(input.path);
    if (!text) text = std::string();
    replace_invalid_utf8(*text);
    SyntaxTree tree = parse_text(thread_parser(input.grammar), *text);
    return Parsed{text->size(), count_lines(*text)};
  });
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  Parsed total;
  for (const Parsed& p : parsed) {
    total.bytes += p.bytes;
    total.lines += p.lines;
  }
  std::printf("files %zu bytes %llu lines %llu seconds %.3f\n", inputs.size(),
              static_cast<unsigned long long>(total.bytes),
              static_cast<unsigned long long>(total.lines), seconds);
  return 0;
}
