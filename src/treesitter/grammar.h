// The five bundled tree-sitter grammars and the move-only holders for the raw
// tree-sitter objects. No raw tree-sitter pointer leaves src/treesitter/.
#pragma once

#include <tree_sitter/api.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/language.h"

namespace ordwell {

enum class Grammar { Rust, TypeScript, Tsx, Go, Python };

// The grammar's language object; static data owned by the grammar library.
const TSLanguage* grammar_language(Grammar grammar);

std::string_view grammar_name(Grammar grammar);

// The id of a node kind of the grammar, named or anonymous; of a field. A
// name the bundled grammar lacks is an invariant violation: extractors look
// their kinds and fields up once, at start.
TSSymbol grammar_symbol(Grammar grammar, std::string_view name, bool named = true);
TSFieldId grammar_field(Grammar grammar, std::string_view name);

// The grammar that reads a file of `language`: TypeScript files whose
// extension is .tsx or .jsx are read with the TSX grammar.
Grammar grammar_for_file(Language language, std::string_view path);

// Parser: created and freed by its owner. A parser is not thread-safe, so
// each worker thread owns its own (see thread_parser).
class Parser {
 public:
  // Sets `grammar`; failing to set a bundled grammar is an invariant
  // violation.
  explicit Parser(Grammar grammar);
  ~Parser();
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  TSParser* get() const { return parser_; }

 private:
  TSParser* parser_;
};

// SyntaxTree: the tree of one parse, freed by its holder. Read-only use from
// one thread at a time; it never outlives the extraction of its file.
class SyntaxTree {
 public:
  SyntaxTree() = default;
  explicit SyntaxTree(TSTree* tree) : tree_(tree) {}
  ~SyntaxTree();
  SyntaxTree(SyntaxTree&& other) noexcept : tree_(other.tree_) { other.tree_ = nullptr; }
  SyntaxTree& operator=(SyntaxTree&& other) noexcept;
  SyntaxTree(const SyntaxTree&) = delete;
  SyntaxTree& operator=(const SyntaxTree&) = delete;

  explicit operator bool() const { return tree_ != nullptr; }
  TSNode root() const { return ts_tree_root_node(tree_); }

 private:
  TSTree* tree_ = nullptr;
};

// ParseBudget: the parsing work one file may cost, so that text on which
// the parser's error recovery runs away (a hundred bytes can take it
// minutes) is read as text that does not parse, and a run always ends. The
// work is counted in the parser's progress checks, which it makes after a
// fixed number of parse operations: the count depends on the text alone, so
// a file is cut the same way on any machine and any number of threads. The
// allowance grows with the file's size, many times over what real code of
// any size takes, so only runaway recovery ever reaches it. A file's first
// parse and its later ones (Rust macro arguments read again) share one
// budget.
class ParseBudget {
 public:
  // The budget of a file of `bytes` bytes.
  explicit ParseBudget(std::size_t bytes);

  // Takes one progress check; false once the budget is spent.
  bool take() {
    if (checks_left_ == 0) return false;
    --checks_left_;
    return true;
  }
  bool spent() const { return checks_left_ == 0; }

 private:
  std::uint64_t checks_left_;
};

// Parses `text` whole with `parser` within `budget`; an empty holder when no
// tree comes back, the budget's running out included.
SyntaxTree parse_text(const Parser& parser, std::string_view text, ParseBudget& budget);

// The same with a budget for `text` alone, for text that is a file of its
// own.
SyntaxTree parse_text(const Parser& parser, std::string_view text);

// This thread's parser for `grammar`, created on first use and reused for
// every later file on the thread.
const Parser& thread_parser(Grammar grammar);

}  // namespace ordwell
