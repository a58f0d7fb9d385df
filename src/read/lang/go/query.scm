; The Go extractor compiles this file once and drives extraction from the
; captures. The scope index, fed by the declaration captures, supplies
; enclosing holders and parents instead of a recursive walk of the syntax
; tree. Only file-level declarations are module items: a type or variable
; declared in a function body is local to that function.

(source_file
  [
    (import_declaration)
    (type_declaration)
    (function_declaration)
    (method_declaration)
    (const_declaration)
    (var_declaration)
  ] @decl)
(struct_type (field_declaration_list (field_declaration) @field))
(interface_type (method_elem) @interface_method)
(function_declaration body: (block) @function_body)
(method_declaration body: (block) @function_body)
(func_literal body: (block) @function_body)
(short_var_declaration) @local
(var_spec) @local_spec
[
  (binary_expression)
  (inc_statement)
  (dec_statement)
  (if_statement)
  (for_statement)
  (expression_switch_statement)
  (type_switch_statement)
  (select_statement)
  (go_statement)
  (defer_statement)
] @computes
(assignment_statement) @assignment
(unary_expression) @unary
(call_expression) @call
(composite_literal) @composite
(selector_expression) @selector
(type_identifier) @type_ref
(qualified_type) @type_path_ref
(identifier) @value_ref
