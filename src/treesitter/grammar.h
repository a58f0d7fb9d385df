// The five bundled tree-sitter grammars and the move-only holders for the raw
// tree-sitter objects. No raw tree-sitter pointer leaves src/treesitter/.
#pragma once

#include <tree_sitter/api.h>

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

// Parses `text` whole with `parser`; an empty holder when no tree comes back.
SyntaxTree parse_text(const Parser& parser, std::string_view text);

// This thread's parser for `grammar`, created on first use and reused for
// every later file on the thread.
const Parser& thread_parser(Grammar grammar);

}  // namespace ordwell
