; The Python extractor compiles this file once and drives extraction from the
; captures. The scope index, fed by the declaration captures, supplies
; enclosing holders and parents instead of a recursive walk of the syntax
; tree. Every definition and assignment is captured, and the extractor keeps
; only those that a module or class body holds directly, so nested closures
; stay out. A lambda is a value of its own: what its body computes is not the
; work of the declaration that holds it.

(import_statement) @import
(import_from_statement) @import
(class_definition) @class
(function_definition) @function
(assignment) @assignment
(attribute) @member
(call) @call
(identifier) @value_ref
[
  (augmented_assignment)
  (binary_operator)
  (boolean_operator)
  (comparison_operator)
  (conditional_expression)
  (named_expression)
  (if_statement)
  (for_statement)
  (while_statement)
  (with_statement)
  (try_statement)
  (match_statement)
  (raise_statement)
  (list_comprehension)
  (set_comprehension)
  (dictionary_comprehension)
  (generator_expression)
  (yield)
] @computes
(unary_operator) @unary
(lambda) @skip
; Every annotation's type: the extractor keeps the ranges of those that
; annotate an assignment, a parameter or a return, and asks them whether a
; node lies in an annotation instead of climbing the tree for each node.
(type) @annotation
