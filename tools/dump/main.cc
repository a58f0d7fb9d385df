// ordwell-dump: prints what a run reads, for golden tests of discovery and
// extraction.
//
//   ordwell-dump [files|summaries] [--json] [ordwell's Rust and --lang flags]
//   ordwell-dump model [ordwell's Rust and --lang flags]
//   ordwell-dump stages [ordwell's Rust and --lang flags]
//   ordwell-dump extract [--json] [ordwell's Rust flags] <file>...
//
// Run inside a workspace, as ordwell is. "files" (the default) lists the
// discovered files; "summaries" adds every file's summary; "model" prints
// the resolver's items and name tables; "stages" runs every stage of a run
// and prints each one's wall seconds. "extract" skips
// discovery: it extracts the given files as they are (each its own file
// module at the root, not test code) and prints their summaries, so
// extraction tests need no workspace. Files named .ts, .tsx, .mts, .cts, .js,
// .jsx, .mjs or .cjs are read as TypeScript, files named .go as Go, .py as
// Python, any other as Rust. Its hidden
// flag --parse-only parses the files with the same per-thread parser and
// does nothing else, the floor extraction is measured against.
#include <iostream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "configuration/config_file.h"
#include "dump.h"
#include "lint/diagnostic.h"
#include "read/lang/go/extract/extract.h"
#include "read/lang/python/extract/extract.h"
#include "read/lang/rust/cfg/contexts.h"
#include "read/lang/rust/extract/extract.h"
#include "read/lang/typescript/extract/extract.h"
#include "read/pipeline.h"
#include "read/workspace/root_search.h"
#include "resolve/resolver.h"
#include "resolved.h"
#include "stages.h"
#include "treesitter/grammar.h"
#include "util/files.h"
#include "util/worker_pool.h"

namespace {

using namespace ordwell;

int usage() {
  std::cerr << "usage: ordwell-dump [files|summaries] [--json] [ordwell flags]\n"
               "       ordwell-dump model [ordwell flags]\n"
               "       ordwell-dump stages [ordwell flags]\n"
               "       ordwell-dump extract [--json] [ordwell's Rust flags] <file>...\n";
  return 2;
}

// The file as the pipeline reads it: text that is not UTF-8 reads as empty.
std::optional<std::string> read_source(const std::string& path) {
  std::string error;
  std::optional<std::string> text = read_file(path, &error);
  if (!text) {
    std::cerr << "ordwell-dump: cannot read `" << path << "`: " << error << '\n';
    return std::nullopt;
  }
  if (!is_valid_utf8(*text)) text->clear();
  return text;
}

// The language "extract" reads a file in, by its extension.
Language language_of(std::string_view path) {
  for (std::string_view extension :
       {".ts", ".tsx", ".mts", ".cts", ".js", ".jsx", ".mjs", ".cjs"}) {
    if (path.size() >= extension.size() &&
        path.substr(path.size() - extension.size()) == extension) {
      return Language::TypeScript;
    }
  }
  if (path.size() >= 3 && path.substr(path.size() - 3) == ".go") return Language::Go;
  if (path.size() >= 3 && path.substr(path.size() - 3) == ".py") return Language::Python;
  return Language::Rust;
}

int extract_files(const std::vector<std::string>& words) {
  bool json = false;
  bool parse_only = false;
  std::vector<std::string> flags;
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--json") {
      json = true;
    } else if (word == "--parse-only") {
      parse_only = true;
    } else if (!word.empty() && word[0] == '-') {
      flags.push_back(word);
      bool takes_value = word == "--target" || word == "--features" || word == "-F";
      if (takes_value && i + 1 < words.size()) flags.push_back(words[++i]);
    } else {
      paths.push_back(word);
    }
  }
  Result<Command> command = parse_command_line(flags);
  if (paths.empty() || !command.ok() || !std::holds_alternative<Options>(command.value())) {
    return usage();
  }
  const Configuration& configuration = std::get<Options>(command.value()).configuration;

  // Each Rust file is read with the features of its nearest manifest; the
  // contexts are made here, before the threads start.
  rust::CfgContexts contexts(configuration, rust::CompilerCfgs::from_environment());
  std::vector<std::pair<DiscoveredFile, const rust::CfgContext*>> files;
  for (const std::string& path : paths) {
    DiscoveredFile file;
    file.path = path;
    file.relative_path = path;
    file.language = language_of(path);
    const rust::CfgContext* context =
        file.language == Language::Rust ? &contexts.for_file(file.path) : nullptr;
    files.emplace_back(std::move(file), context);
  }
  struct Extracted {
    bool read = false;
    std::optional<FileSummary> summary;
  };
  std::vector<Extracted> results =
      parallel_map(files, default_worker_count(), [&](const auto& entry) {
        const auto& [file, context] = entry;
        Extracted result;
        std::optional<std::string> text = read_source(file.relative_path);
        if (!text) return result;
        result.read = true;
        if (parse_only) {
          SyntaxTree tree =
              parse_text(thread_parser(grammar_for_file(file.language, file.path)), *text);
        } else if (file.language == Language::TypeScript) {
          result.summary = typescript::extract_typescript(file, *text);
        } else if (file.language == Language::Go) {
          result.summary = go::summarize(file, *text);
        } else if (file.language == Language::Python) {
          result.summary = python::summarize(file, *text);
        } else {
          result.summary = rust::extract_rust(file, *text, *context);
        }
        return result;
      });
  Tree tree;
  bool unreadable = false;
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const Extracted& result : results) {
    unreadable = unreadable || !result.read;
    if (!result.summary) continue;
    if (json) {
      out.push_back(summary_json(*result.summary, tree));
    } else {
      std::cout << dump_summary(*result.summary, tree);
    }
  }
  if (json && !parse_only) {
    std::cout << out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  }
  return unreadable ? 2 : 0;
}

int dump(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "extract") {
    return extract_files(std::vector<std::string>(argv + 2, argv + argc));
  }
  bool summaries = false;
  bool model = false;
  bool stages = false;
  bool json = false;
  std::vector<std::string> flags;
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (i == 1 && (word == "files" || word == "summaries" || word == "model" || word == "stages")) {
      summaries = word == "summaries";
      model = word == "model";
      stages = word == "stages";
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
  std::filesystem::path root = find_workspace_root(start);
  if (stages) return time_stages(root, options, std::cout);
  // What the configuration file excludes is not read, as in a run.
  std::vector<std::string_view> lint_names;
  for (Lint lint : kAllLints) lint_names.push_back(wire_name(lint));
  Result<ConfigFile> config = read_config_file(root, lint_names);
  if (!config.ok()) {
    std::cerr << "ordwell-dump: " << config.error().message << '\n';
    return 2;
  }
  Result<Reading> reading =
      discover_workspace(root, options.configuration, options.languages, config.value().exclude);
  if (!reading.ok()) {
    std::cerr << "ordwell-dump: " << reading.error().message << '\n';
    return 2;
  }
  Reading& read = reading.value();
  if (model) {
    extract_all(read, options.configuration, default_worker_count());
    intern_names(read);
    ResolverState state = bind_names(std::move(read.layout), std::move(read.summaries),
                                     std::move(read.names), read.selected);
    resolve_uses(state);
    std::cout << dump_resolved(state);
    return 0;
  }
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

}  // namespace

int main(int argc, char** argv) {
  try {
    return dump(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "ordwell-dump: " << error.what() << '\n';
    return 2;
  }
}
