/*
 * Packs references into a byte stream and reads them back in order. Adding one writes a flags
 * byte, then its numbers, some as differences from values the list keeps from earlier references.
 * An iterator starts from the same initial values and updates them the same way as it decodes, so
 * reading works only from the front, and writer and reader must change together, field for field.
 */
#include "read/raw_ref.h"

namespace ordwell {
namespace {

// The flags byte that starts each packed reference.
constexpr std::uint8_t kMember = 1;
constexpr int kAccessShift = 1;  // two bits
constexpr std::uint8_t kInTest = 1 << 3;
constexpr std::uint8_t kCalled = 1 << 4;
constexpr std::uint8_t kInlineScope = 1 << 5;
constexpr std::uint8_t kSameHolder = 1 << 6;
constexpr std::uint8_t kElementRead = 1 << 7;

// Seven bits a byte, low bits first; the high bit says more follow.
void put_number(std::vector<std::uint8_t>& out, std::uint64_t value) {
  // 300 becomes 0xAC 0x02: the low seven bits, 44, with the high bit set, then 300 >> 7 = 2.
  while (value >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(value));
}

// Moves `at` past the number. There is no end check, so `at` must stand where put_number began
// one.
std::uint64_t take_number(const std::uint8_t*& at) {
  std::uint64_t value = 0;
  for (int shift = 0;; shift += 7) {
    std::uint8_t byte = *at++;
    value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
    if (byte < 0x80) return value;
  }
}

// A difference, signed, as an unsigned number that stays small when the
// difference is small either way.
void put_difference(std::vector<std::uint8_t>& out, std::uint32_t value, std::uint32_t from) {
  // Widened to 64 bits because two 32-bit values can differ by more than an int32 holds.
  // Differences 0, -1, 1, -2 become 0, 1, 2, 3.
  std::int64_t difference = static_cast<std::int64_t>(value) - static_cast<std::int64_t>(from);
  put_number(out, difference < 0 ? (static_cast<std::uint64_t>(-difference) << 1) - 1
                                 : static_cast<std::uint64_t>(difference) << 1);
}

std::uint32_t take_difference(const std::uint8_t*& at, std::uint32_t from) {
  std::uint64_t packed = take_number(at);
  // Odd means negative: 3 gives magnitude 2, so -2; 4 gives 2.
  std::int64_t magnitude = static_cast<std::int64_t>((packed + 1) >> 1);
  std::int64_t difference = (packed & 1) != 0 ? -magnitude : magnitude;
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(from) + difference);
}

}  // namespace

void RefList::push_back(const RawRef& ref) {
  auto flags = static_cast<std::uint8_t>(static_cast<std::uint8_t>(ref.access) << kAccessShift);
  if (ref.kind == RawRefKind::Member) flags |= kMember;
  if (ref.in_test) flags |= kInTest;
  if (ref.called) flags |= kCalled;
  if (ref.element_read) flags |= kElementRead;
  if (!ref.scope.is_file()) flags |= kInlineScope;
  // A repeated holder costs this bit and no bytes.
  if (ref.holder == last_.holder) flags |= kSameHolder;
  bytes_.push_back(flags);
  put_difference(bytes_, ref.line, last_.line);
  if (!ref.scope.is_file()) put_number(bytes_, ref.scope.inline_id);
  // kNone, the common "no holder", wraps to 0.
  if (ref.holder != last_.holder) put_number(bytes_, std::uint32_t{ref.holder + 1});
  if (ref.kind == RawRefKind::Path) {
    // A path starting where the last one ended costs a single zero byte here.
    put_difference(bytes_, ref.first, last_.path_end);
    put_number(bytes_, ref.second);
    last_.path_end = ref.first + ref.second;
  } else {
    put_number(bytes_, ref.first);
    put_difference(bytes_, ref.second, last_.receiver);
    // Only members move the receiver and only paths move `path_end`, so mixing the two kinds keeps
    // both differences small.
    last_.receiver = ref.second;
  }
  last_.line = ref.line;
  last_.holder = ref.holder;
  ++count_;
}

void RefList::reserve(std::size_t refs) {
  // About what a reference takes packed.
  constexpr std::size_t kTypicalBytes = 6;
  // vector::reserve takes a total, hence the bytes already held are added.
  bytes_.reserve(bytes_.size() + refs * kTypicalBytes);
}

RefList::Iterator RefList::begin() const {
  return Iterator(bytes_.data(), bytes_.data() + bytes_.size());
}

RefList::Iterator RefList::end() const {
  const std::uint8_t* end = bytes_.data() + bytes_.size();
  return Iterator(end, end);
}

RefList::Iterator::Iterator(const std::uint8_t* at, const std::uint8_t* end) : at_(at), end_(end) {
  // An empty list has nothing to decode, and the end iterator stops here too.
  if (at_ != end_) unpack();
}

RefList::Iterator& RefList::Iterator::operator++() {
  // unpack() left `next_` just past the current reference.
  at_ = next_;
  if (at_ != end_) unpack();
  return *this;
}

void RefList::Iterator::unpack() {
  const std::uint8_t* at = at_;
  std::uint8_t flags = *at++;
  RawRef ref;
  ref.kind = (flags & kMember) != 0 ? RawRefKind::Member : RawRefKind::Path;
  ref.access = static_cast<AccessMode>((flags >> kAccessShift) & 3);
  ref.in_test = (flags & kInTest) != 0;
  ref.called = (flags & kCalled) != 0;
  ref.element_read = (flags & kElementRead) != 0;
  ref.line = take_difference(at, previous_.line);
  if ((flags & kInlineScope) != 0) {
    ref.scope = ModuleScope::inline_module(static_cast<std::uint32_t>(take_number(at)));
  }
  // A stored 0 wraps back to kNone, undoing the writer's + 1.
  ref.holder =
      (flags & kSameHolder) != 0 ? previous_.holder : static_cast<LocalDeclId>(take_number(at) - 1);
  if (ref.kind == RawRefKind::Path) {
    ref.first = take_difference(at, previous_.path_end);
    ref.second = static_cast<std::uint32_t>(take_number(at));
    previous_.path_end = ref.first + ref.second;
  } else {
    ref.first = static_cast<std::uint32_t>(take_number(at));
    ref.second = take_difference(at, previous_.receiver);
    previous_.receiver = ref.second;
  }
  previous_.line = ref.line;
  previous_.holder = ref.holder;
  current_ = ref;
  next_ = at;
}

}  // namespace ordwell
