; Every Rust file is read by this one flat pass. A capture files its node into
; a bucket: attributes, modules, declarations, imports, locals, references, or
; nodes that make a body compute. Patterns never nest: scopes, parents and
; holders are resolved from byte ranges through the scope index, so the same
; captures serve modules, items inside items and expressions inside bodies.
; An inline module's body is its own module scope, while `mod foo;` is
; discovered from the file system. Tuple fields and tuple variants hold their
; types as direct children of an ordered list, with visibility modifiers
; between them.

(attribute_item) @attr

(mod_item) @module

(struct_item) @decl.struct
(union_item) @decl.union
(enum_item) @decl.enum
(trait_item) @decl.trait
(type_item) @decl.type
(associated_type) @decl.type
(impl_item) @decl.impl
(function_item) @decl.function
(function_signature_item) @decl.function
(const_item) @decl.constant
(static_item) @decl.constant
(enum_variant) @decl.variant
(field_declaration) @decl.field
(ordered_field_declaration_list) @decl.tuple_fields

(use_declaration) @import

(let_declaration) @local
(let_condition) @local
(for_expression) @local
(match_arm) @local
(closure_parameters) @local

(type_identifier) @ref.type
(scoped_type_identifier) @ref.type_path
(struct_expression) @ref.struct
(call_expression) @ref.call
(field_expression) @ref.field
(scoped_identifier) @ref.path
(generic_function) @ref.path
(identifier) @ref.identifier

(binary_expression) @computes
(unary_expression) @computes
(compound_assignment_expr) @computes
(if_expression) @computes
(match_expression) @computes
(while_expression) @computes
(for_expression) @computes
(loop_expression) @computes
(macro_invocation) @computes
