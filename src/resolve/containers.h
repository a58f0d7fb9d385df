// Calls of a standard container's or wrapper's own methods. The resolver
// reads `Vec<Entry>`, `Mutex<Entry>` or `Arc<Vec<Entry>>` as the Entry they
// hold, so that a chain such as `self.m.lock().unwrap().run()` reaches
// Entry::run; but `self.list.len()` or `self.m.lock()` call the container,
// not a method of that name that Entry may have. Rust only: the names are
// those of its standard library.
#pragma once

#include <string_view>

#include "read/summary.h"
#include "resolve/receivers.h"
#include "resolve/type_predicates.h"

namespace ordwell {

// Whether calling `method` on a value of the written type `type` calls the
// own API of a standard container or wrapper around the element: the
// outermost layer that has a method of that name, looking through the
// layers the way peel_holder does, is a container.
bool calls_container_api(TypeRef type, std::string_view method);

// The written type of the field that a field chain `receiver` ends in,
// when its owner's type is known; none for any other receiver.
TypeRef written_receiver_type(const EvalContext& context, ExprId receiver);

// The written type of the parameter or local `name` of the function
// `decl`: a later local of the name wins; none when it has no written type.
TypeRef written_local_type(const FileSummary& summary, const ItemDecl& decl, NameId name);

// Whether the call of `method` on `receiver`, in the function `decl` (when
// known), calls a container's own API by the written type of the field,
// parameter or local it is made on.
bool container_call(const EvalContext& context, const ItemDecl* decl, ExprId receiver,
                    std::string_view method);

}  // namespace ordwell
