// The small text functions that give every lint message its shape: lists cut
// at seven names, counted words, item names without their generic argument
// lists, and qualified names grouped by their first part.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ordwell {

// The first 7 texts joined with ", ", then ", +{n} more" for the rest.
std::string listed(const std::vector<std::string>& texts);

// "1 {word}", or "{count} {word}s" for any other count.
std::string counted(std::size_t count, std::string_view word);

// The name with its generic argument lists removed: "Map<K, List<V>>" gives
// "Map", "Foo<T>::bar" gives "Foo::bar"; a "<" that follows no letter, digit
// or "_" is kept ("a < b", "<T as X>").
std::string without_generics(std::string_view name);

// Names grouped by their first "::" or "." part, in order of first
// appearance: Token, Token::kind, Span::new give "Token::{self, kind},
// Span::new"; Client.send, Client.close give "Client.{send, close}".
std::string grouped(const std::vector<std::string>& names);

}  // namespace ordwell
