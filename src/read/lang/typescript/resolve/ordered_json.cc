#include "read/lang/typescript/resolve/ordered_json.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ordwell::typescript {
namespace {

// OpenContainer: an array or object whose closing bracket has not come yet.
// An object's members wait in a plain vector, movable without copying, with
// an index to find a repeated key; the object is made once it closes.
struct OpenContainer {
  bool is_object = false;
  Json array = Json::array();
  std::vector<std::pair<std::string, Json>> members;
  std::unordered_map<std::string, std::size_t> member_index;
  // The member the next value belongs to.
  std::size_t pending = 0;
};

// The SAX handler nlohmann's parser drives; every callback returns false to
// stop the parse.
class DocumentBuilder {
 public:
  bool null() { return add(Json(nullptr)); }
  bool boolean(bool value) { return add(Json(value)); }
  bool number_integer(Json::number_integer_t value) { return add(Json(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return add(Json(value)); }
  bool number_float(Json::number_float_t value, const std::string& /*text*/) {
    return add(Json(value));
  }
  bool string(std::string& value) { return add(Json(std::move(value))); }
  bool binary(Json::binary_t& value) { return add(Json::binary(std::move(value))); }

  bool start_object(std::size_t /*elements*/) { return open(true); }
  bool start_array(std::size_t /*elements*/) { return open(false); }

  bool key(std::string& name) {
    OpenContainer& object = open_.back();
    auto [it, added] = object.member_index.try_emplace(name, object.members.size());
    if (added) object.members.emplace_back(std::move(name), Json());
    object.pending = it->second;
    return true;
  }

  bool end_object() {
    OpenContainer closed = std::move(open_.back());
    open_.pop_back();
    Json object = Json::object();
    // The underlying vector takes the members in file order; ordered_map's
    // own insertion would search it for each key.
    auto& map = object.get_ref<Json::object_t&>();
    map.reserve(closed.members.size());
    for (auto& [name, value] : closed.members) map.emplace_back(std::move(name), std::move(value));
    return add(std::move(object));
  }

  bool end_array() {
    Json array = std::move(open_.back().array);
    open_.pop_back();
    return add(std::move(array));
  }

  bool parse_error(std::size_t /*position*/, const std::string& /*last_token*/,
                   const nlohmann::detail::exception& /*error*/) {
    return false;
  }

  std::optional<Json> take() { return std::move(root_); }

 private:
  bool open(bool is_object) {
    if (open_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) return false;
    open_.emplace_back().is_object = is_object;
    return true;
  }

  bool add(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
    } else if (OpenContainer& parent = open_.back(); parent.is_object) {
      parent.members[parent.pending].second = std::move(value);
    } else {
      parent.array.push_back(std::move(value));
    }
    return true;
  }

  std::vector<OpenContainer> open_;
  std::optional<Json> root_;
};

}  // namespace

std::optional<Json> parse_ordered_json(std::string_view text) {
  DocumentBuilder builder;
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
  return builder.take();
}

}  // namespace ordwell::typescript
