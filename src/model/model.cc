/*
 * Builds an item's shown name recursively, outermost type first, passing the same separator to
 * each level.
 */
#include "model/model.h"

namespace ordwell {

std::string item_name(const std::vector<Item>& items, const Interner& names, ItemId item,
                      std::string_view member) {
  const Item& at = items[item];
  std::string_view own = names.text(at.name);
  // A member without a parent falls back to its own name, whatever its form; this also ends the
  // recursion.
  if (at.form == NameForm::Plain || !at.parent) return std::string(own);
  std::string type = item_name(items, names, *at.parent, member);
  std::string shown;
  if (at.form == NameForm::TraitMember) {
    // With no trait named, member `f` of `T` gives `<T as T>::f`.
    std::string_view trait = at.trait == kNone ? std::string_view(type) : names.text(at.trait);
    shown = "<";
    shown += type;
    shown += " as ";
    shown += trait;
    shown += '>';
  } else {
    shown = std::move(type);
  }
  shown += member;
  shown += own;
  return shown;
}

}  // namespace ordwell
