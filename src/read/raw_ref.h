// References as the frontends record them (a name or path, or a member
// taken from a receiver), and RefList, the packed list a file's summary
// keeps them in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "read/summary_ids.h"

namespace ordwell {

enum class AccessMode : std::uint8_t { Copy = 0, Borrow = 1, Read = 2, Write = 3 };

// RawRefKind: a name or qualified path, or a member taken from a receiver.
enum class RawRefKind : std::uint8_t { Path, Member };

struct RawRef {
  RawRefKind kind = RawRefKind::Path;
  AccessMode access = AccessMode::Copy;
  // The reference is in test code.
  bool in_test : 1 = false;
  // Member only: the member is the last link of a chain that is called.
  bool called : 1 = false;
  // Write only because it is indexed or sliced, and the element or slice
  // taken is only read: the field itself does not change.
  bool element_read : 1 = false;
  // 1-based line of the reference's start.
  std::uint32_t line = 0;
  ModuleScope scope;
  // The innermost declaration whose span contains the reference; kNone when
  // none does.
  LocalDeclId holder = kNone;
  // The payload, by kind (read it through the accessors below): a path's
  // segments as (first, count), or a member's name and receiver. Both kinds
  // share these two words.
  std::uint32_t first = kNone;
  std::uint32_t second = kNone;

  static RawRef path(Slice segments) {
    RawRef ref;
    ref.kind = RawRefKind::Path;
    ref.first = segments.first;
    ref.second = segments.count;
    return ref;
  }
  static RawRef member(NameId name, ExprId receiver, bool called) {
    RawRef ref;
    ref.kind = RawRefKind::Member;
    ref.first = name;
    ref.second = receiver;
    ref.called = called;
    return ref;
  }
  // Path only.
  Slice segments() const { return Slice{first, second}; }
  // Member only.
  NameId name() const { return first; }
  ExprId receiver() const { return second; }

  bool operator==(const RawRef&) const = default;
};
// The frontends hold a file's references as these records until they are
// packed into its RefList; keep them small.
static_assert(sizeof(RawRef) == 24);

// RefList: a file's references in the order they were added, a few bytes
// each. A file holds several times more references than declarations, and
// kept as plain records they were a third of a run's summaries; since they
// are only ever read in order, each is stored as a flags byte and a few
// variable-length numbers, mostly differences from the reference before it
// (lines grow, holders repeat, path segments follow one another in the pool,
// receivers are made one after another).
class RefList {
  // The values the next reference is written against.
  struct Previous {
    std::uint32_t line = 0;
    LocalDeclId holder = kNone;
    // One past the last segment of the last path.
    std::uint32_t path_end = 0;
    ExprId receiver = 0;
    bool operator==(const Previous&) const = default;
  };

 public:
  // Reads the references in order, unpacking one at a time.
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = RawRef;
    using difference_type = std::ptrdiff_t;
    using pointer = const RawRef*;
    using reference = const RawRef&;

    Iterator() = default;
    const RawRef& operator*() const { return current_; }
    const RawRef* operator->() const { return &current_; }
    Iterator& operator++();
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    friend class RefList;
    Iterator(const std::uint8_t* at, const std::uint8_t* end);
    void unpack();

    const std::uint8_t* at_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    const std::uint8_t* next_ = nullptr;
    Previous previous_;
    RawRef current_;
  };

  void push_back(const RawRef& ref);
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  Iterator begin() const;
  Iterator end() const;
  RawRef front() const { return *begin(); }
  // Room for about `refs` more references.
  void reserve(std::size_t refs);
  void shrink_to_fit() { bytes_.shrink_to_fit(); }
  std::size_t memory_bytes() const { return bytes_.capacity(); }

  bool operator==(const RefList&) const = default;

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t count_ = 0;
  Previous last_;
};

}  // namespace ordwell
