; The TypeScript extractor compiles this file once per grammar (TypeScript
; and TSX). The declaration captures feed the range index that supplies
; enclosing holders and parents instead of recursive tree walks. Every
; pattern is a chain of single children with its capture on the last, so the
; query runs as one plain walk of the tree; shapes with more to them
; (`require` calls, parameter properties) are checked by the extractor.

(import_statement) @import
(export_statement) @export


(program
  [
    (class_declaration)
    (abstract_class_declaration)
    (interface_declaration)
    (type_alias_declaration)
    (enum_declaration)
    (internal_module)
    (module)
    (function_declaration)
    (generator_function_declaration)
    (lexical_declaration)
    (variable_declaration)
  ] @decl)
; A namespace that stands alone is parsed as an expression statement.
(program (expression_statement (internal_module) @decl))
(internal_module body: (statement_block (expression_statement (internal_module) @decl)))
(module body: (statement_block (expression_statement (internal_module) @decl)))
(export_statement
  declaration: [
    (class_declaration)
    (abstract_class_declaration)
    (interface_declaration)
    (type_alias_declaration)
    (enum_declaration)
    (internal_module)
    (module)
    (function_declaration)
    (generator_function_declaration)
    (lexical_declaration)
    (variable_declaration)
    (ambient_declaration)
  ] @decl)
(ambient_declaration
  [
    (class_declaration)
    (abstract_class_declaration)
    (interface_declaration)
    (type_alias_declaration)
    (enum_declaration)
    (internal_module)
    (module)
    (function_declaration)
    (generator_function_declaration)
    (lexical_declaration)
    (variable_declaration)
  ] @decl)
(internal_module
  body: (statement_block
    [
      (class_declaration)
      (abstract_class_declaration)
      (interface_declaration)
      (type_alias_declaration)
      (enum_declaration)
      (internal_module)
      (module)
      (function_declaration)
      (generator_function_declaration)
      (lexical_declaration)
      (variable_declaration)
    ] @decl))
(module
  body: (statement_block
    [
      (class_declaration)
      (abstract_class_declaration)
      (interface_declaration)
      (type_alias_declaration)
      (enum_declaration)
      (internal_module)
      (module)
      (function_declaration)
      (generator_function_declaration)
      (lexical_declaration)
      (variable_declaration)
    ] @decl))

(export_statement
  value: [(arrow_function) (function_expression) (generator_function)] @default_function)
(export_statement value: (class) @default_class)

(class_declaration body: (class_body (public_field_definition) @field))
(abstract_class_declaration body: (class_body (public_field_definition) @field))
(class body: (class_body (public_field_definition) @field))
(class_declaration
  body: (class_body [(method_definition) (method_signature) (abstract_method_signature)] @method))
(abstract_class_declaration
  body: (class_body [(method_definition) (method_signature) (abstract_method_signature)] @method))
(class
  body: (class_body [(method_definition) (method_signature) (abstract_method_signature)] @method))

; Every parameter: the extractor keeps those that declare a property (with
; an accessibility or `readonly`).
[(required_parameter) (optional_parameter)] @parameter

(enum_declaration body: (enum_body [(enum_assignment) (property_identifier)] @enum_member))

(arrow_function body: (_) @function_body)
(function_expression body: (statement_block) @function_body)
(function_declaration body: (statement_block) @function_body)
(generator_function body: (statement_block) @function_body)
(generator_function_declaration body: (statement_block) @function_body)
(method_definition body: (statement_block) @function_body)

(type_identifier) @type_ref
(nested_type_identifier) @type_path_ref
(new_expression) @new
(call_expression) @call
(member_expression) @member
(arguments (identifier) @value_ref)
(return_statement (identifier) @value_ref)
; Values held, combined or chosen: `a ?? fn`, `c ? f : g`, `{ key: fn }`,
; `{ fn }`, `[fn]`, `...fns`, `const h = fn`, `h = fn`, and the class a
; class extends.
(binary_expression (identifier) @value_ref)
(ternary_expression (identifier) @value_ref)
(pair value: (identifier) @value_ref)
(object (shorthand_property_identifier) @value_ref)
(array (identifier) @value_ref)
(spread_element (identifier) @value_ref)
(variable_declarator value: (identifier) @value_ref)
(assignment_expression right: (identifier) @value_ref)
(extends_clause value: (identifier) @value_ref)
; Loops and catch clauses: the extractor keeps the names they bind.
[(for_in_statement) (catch_clause)] @binder
(variable_declarator) @local
(unary_expression) @unary
[
  (binary_expression)
  (update_expression)
  (augmented_assignment_expression)
  (ternary_expression)
  (if_statement)
  (switch_statement)
  (for_statement)
  (for_in_statement)
  (while_statement)
  (do_statement)
  (try_statement)
  (throw_statement)
] @computes
