/*
 * Holds the explanation of each lint as constant text and hands it out in the forms that reports
 * need. rule_help picks the entry for a lint, and help_text and help_markdown join the same two
 * parts of it under different headings, so the plain and the Markdown wording cannot drift apart.
 * help_uri is separate: it builds a documentation address from the lint's wire name alone.
 */
#include "report/rule_help.h"

namespace ordwell::sarif {
namespace {

// Adjacent string literals are joined without anything between them, so each piece that continues
// a sentence must end with its own blank. This holds for all the entries below.
constexpr RuleHelp kModuleCycle = {
    "ModuleCycle",
    "Sibling modules depend on each other in a cycle: each uses something declared in or below "
    "the next, round to the first. Uses between packages and uses in test code are left out.",
    "Modules with the same parent that depend on each other round a circle: module `a` uses "
    "something declared in (or below) its sibling `b`, `b` uses something in `c`, and `c` "
    "something in `a`. Uses are lifted to the level where they cross, and each parent module is "
    "examined among its own children only. Uses between packages and test code are left out.",
    "Cut the weakest tie of the circle: move what one module needs of the other into a module "
    "of its own below both, or hand it in as a parameter, so that the uses run one way.",
};

// The limit of 8 is spelled out in two of the strings, so both need the same edit when it changes.
// By this text, a circle of 3 things over two modules is reported, while 7 things inside one
// module are not.
constexpr RuleHelp kTangle = {
    "Tangle",
    "Things (types with their members, free functions, constants) use each other in a cycle "
    "that spans more than one module, or that has 8 or more members.",
    "A thing is a top-level type with its members and methods, a free function or a constant. "
    "Things that use each other, directly or through one another, form a circle in which each "
    "needs all the others. It is reported when it is spread over more than one module, or when "
    "it has 8 or more members even inside one module. Uses in test code are left out.",
    "Cut the weakest tie: hand a thing the value it needs instead of the thing that holds it, "
    "or move the shared part out of the circle, so that one side no longer knows the other.",
};

// Two conditions make a type count as encapsulated: methods that work on its own fields, and at
// least one field kept to itself. Reading a number out of such a type is a plain copy and gives no
// finding; borrowing a list from it does.
constexpr RuleHelp kFieldLeak = {
    "FieldLeak",
    "A field of an encapsulated type (a struct field in Rust and Go, an attribute in Python, a "
    "property in TypeScript and JavaScript) is borrowed, changed or otherwise used outside the "
    "type, not only copied as a plain value.",
    "A type looks encapsulated when it has methods that work on its own fields and keeps at "
    "least one field to itself. Every field of such a type that code outside the type borrows, "
    "changes or uses as more than a plain copy (a number, a flag, a string) gets one finding, "
    "with every place that touches it, also through an accessor or a forwarding method. Plain "
    "data types, uses from the type's own tangle and test code are left out.",
    "Go through the type: use a method that keeps the type's rules, adding one when none fits, "
    "then make the field private. When outside code needs the whole field, hand out a read-only "
    "view or a copy; when the type has no rules to keep, make it plain data without methods.",
};

// Three conditions must hold together. With 8 functions used from outside and 8 kept inside the
// first two are met, with 9 inside the second is not. Even then, 8 functions spread evenly over 4
// types are not crowded enough, as no type shows 8 and there are fewer than 8 types.
constexpr RuleHelp kShallowModule = {
    "ShallowModule",
    "A package, or a module with child modules, shows 8 or more functions to code outside it, "
    "at least as many as it keeps inside, crowded into one place.",
    "For a module that can hide something (a package, or a module with child modules), the "
    "functions declared in and below it are counted, and how many of them code outside uses. "
    "It is reported when 8 or more are used from outside, at least as many as stay inside, and "
    "they crowd into one type or free function that shows 8 or more, or into 8 or more types "
    "and functions. Forwarding functions, accessors, trait implementations and test modules are "
    "not counted.",
    "Make the module deeper: offer one call that does the whole job instead of one function per "
    "detail, and keep the details inside, where they can change without touching the callers.",
};

// The limit itself is still allowed: 15 entries pass and 16 are reported. A subdirectory with 100
// files adds one entry to its parent.
constexpr RuleHelp kWideDirectory = {
    "WideDirectory",
    "A directory holds more than 15 entries: source files and subdirectories, each "
    "subdirectory counted once.",
    "The entries of each directory of the workspace are counted: its source files and its "
    "subdirectories, each counted once however much lies below it. A directory with more than "
    "15 entries is reported. Only the source files that are read count, test files included.",
    "Group the files by what they are about, one directory (module or package) per group, so "
    "that each directory holds a handful of entries that belong together.",
};

// A file of 2000 lines, each ended by a line feed, counts as 2000 and passes; 2001 lines are
// reported.
constexpr RuleHelp kLongFile = {
    "LongFile",
    "A source file, test files included, has more than 2000 lines.",
    "Every source file that is read, test files included, with more than 2000 lines. A final "
    "line feed starts no new line.",
    "Split the file along the parts it already has: each part becomes a module (or file) of its "
    "own, next to the others or below the original one.",
};

}  // namespace

// The reference points to a constant with static storage, so callers may keep it. The switch has
// no default, which lets a compiler warn when a new lint has no case here.
const RuleHelp& rule_help(Lint lint) {
  switch (lint) {
    case Lint::ModuleCycle:
      return kModuleCycle;
    case Lint::Tangle:
      return kTangle;
    case Lint::FieldLeak:
      return kFieldLeak;
    case Lint::ShallowModule:
      return kShallowModule;
    case Lint::WideDirectory:
      return kWideDirectory;
    // Leaves the switch for the return below it, so that every path returns a value. A value
    // outside the enumerators would also get the long-file entry.
    case Lint::LongFile:
      break;
  }
  return kLongFile;
}

// Plain text, with a blank line between the two parts and no line feed at the end.
std::string help_text(Lint lint) {
  const RuleHelp& help = rule_help(lint);
  return "What it finds: " + std::string(help.finds) +
         "\n\nHow to fix it: " + std::string(help.fix);
}

// The same two parts as help_text, with bold lead-ins in place of the headings. The texts go in as
// they are, so the backquotes in them become code spans.
std::string help_markdown(Lint lint) {
  const RuleHelp& help = rule_help(lint);
  return "**What it finds.** " + std::string(help.finds) + "\n\n**How to fix it.** " +
         std::string(help.fix);
}

// An empty base means there are no pages to link to and gives an empty string, not a relative
// path. Otherwise "docs" and "docs/" both lead to "docs/long-file.md" for the long-file lint, so a
// documentation page has to be named after the wire name.
std::string help_uri(std::string_view docs_base, Lint lint) {
  if (docs_base.empty()) return "";
  std::string uri(docs_base);
  if (!uri.ends_with('/')) uri += '/';
  uri += wire_name(lint);
  uri += ".md";
  return uri;
}

}  // namespace ordwell::sarif
