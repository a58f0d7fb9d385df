/*
 * Wraps tree-sitter for the extractors: it picks a grammar for a file, looks up node kinds and
 * fields by name, and owns parsers and trees. A file usually goes from grammar_for_file through
 * thread_parser to parse_text. A name missing from a grammar ends in fatal, so callers need not
 * test for id 0.
 */
#include "treesitter/grammar.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "util/fatal.h"

extern "C" {
// Declared by hand with C linkage; the names must match the functions the grammar libraries
// export, or linking fails.
const TSLanguage* tree_sitter_rust(void);
const TSLanguage* tree_sitter_typescript(void);
const TSLanguage* tree_sitter_tsx(void);
const TSLanguage* tree_sitter_go(void);
const TSLanguage* tree_sitter_python(void);
}

namespace ordwell {

const TSLanguage* grammar_language(Grammar grammar) {
  switch (grammar) {
    case Grammar::Rust:
      return tree_sitter_rust();
    case Grammar::TypeScript:
      return tree_sitter_typescript();
    case Grammar::Tsx:
      return tree_sitter_tsx();
    case Grammar::Go:
      return tree_sitter_go();
    case Grammar::Python:
      return tree_sitter_python();
  }
  fatal("a known grammar");
}

std::string_view grammar_name(Grammar grammar) {
  switch (grammar) {
    case Grammar::Rust:
      return "Rust";
    case Grammar::TypeScript:
      return "TypeScript";
    case Grammar::Tsx:
      return "TSX";
    case Grammar::Go:
      return "Go";
    case Grammar::Python:
      return "Python";
  }
  return "";
}

// One name can be both a named node and a plain token, such as lambda in Python, so `named` picks
// which of the two ids is returned.
TSSymbol grammar_symbol(Grammar grammar, std::string_view name, bool named) {
  TSSymbol id = ts_language_symbol_for_name(grammar_language(grammar), name.data(),
                                            static_cast<std::uint32_t>(name.size()), named);
  if (id == 0) {
    fatal("the " + std::string(grammar_name(grammar)) +
          " grammar has every node kind the extractor reads");
  }
  return id;
}

TSFieldId grammar_field(Grammar grammar, std::string_view name) {
  TSFieldId id = ts_language_field_id_for_name(grammar_language(grammar), name.data(),
                                               static_cast<std::uint32_t>(name.size()));
  if (id == 0) {
    fatal("the " + std::string(grammar_name(grammar)) +
          " grammar has every field the extractor reads");
  }
  return id;
}

Grammar grammar_for_file(Language language, std::string_view path) {
  switch (language) {
    case Language::Rust:
      return Grammar::Rust;
    case Language::TypeScript: {
      // The size test comes first because a path shorter than the suffix would make the
      // subtraction wrap around and substr throw.
      auto ends_with = [path](std::string_view suffix) {
        return path.size() >= suffix.size() && path.substr(path.size() - suffix.size()) == suffix;
      };
      // JSX needs its own grammar because its tags clash with TypeScript's `<T>value` casts. The
      // match is case-sensitive: App.tsx gets Tsx, App.TSX gets TypeScript.
      return ends_with(".tsx") || ends_with(".jsx") ? Grammar::Tsx : Grammar::TypeScript;
    }
    case Language::Go:
      return Grammar::Go;
    case Language::Python:
      return Grammar::Python;
  }
  return Grammar::Rust;
}

Parser::Parser(Grammar grammar) : parser_(ts_parser_new()) {
  // tree-sitter refuses a language whose ABI version the linked library does not support.
  if (!ts_parser_set_language(parser_, grammar_language(grammar))) {
    switch (grammar) {
      case Grammar::Rust:
        fatal("tree-sitter-rust is a linked language");
      case Grammar::Go:
        fatal("the bundled Go grammar loads");
      case Grammar::Python:
        fatal("the bundled Python grammar loads");
      default:
        fatal("the bundled TypeScript grammar loads");
    }
  }
}

Parser::~Parser() { ts_parser_delete(parser_); }

SyntaxTree::~SyntaxTree() {
  if (tree_) ts_tree_delete(tree_);
}

SyntaxTree& SyntaxTree::operator=(SyntaxTree&& other) noexcept {
  // Without this test, assigning a tree to itself would delete it and keep the dangling pointer.
  if (this != &other) {
    if (tree_) ts_tree_delete(tree_);
    tree_ = std::exchange(other.tree_, nullptr);
  }
  return *this;
}

SyntaxTree parse_text(const Parser& parser, std::string_view text) {
  // The parser takes 32-bit lengths; a larger file is not parsed at all.
  if (text.size() > UINT32_MAX) return SyntaxTree();
  // The null argument means there is no old tree to reuse, so the whole text is parsed. The tree
  // stores positions, not the text, so callers must keep the text to read names from it.
  return SyntaxTree(ts_parser_parse_string(parser.get(), nullptr, text.data(),
                                           static_cast<uint32_t>(text.size())));
}

const Parser& thread_parser(Grammar grammar) {
  // A parser changes state while it parses, so each thread has its own, made on first use and kept
  // until the thread ends. The enum value is the index, so a sixth grammar needs a larger array.
  thread_local std::unique_ptr<Parser> parsers[5];
  auto& slot = parsers[static_cast<int>(grammar)];
  if (!slot) slot = std::make_unique<Parser>(grammar);
  return *slot;
}

}  // namespace ordwell
