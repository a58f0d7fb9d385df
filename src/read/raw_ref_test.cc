#include "read/raw_ref.h"

#include <gtest/gtest.h>

#include <vector>

namespace ordwell {
namespace {

RawRef path_at(std::uint32_t line, LocalDeclId holder, Slice segments) {
  RawRef ref = RawRef::path(segments);
  ref.line = line;
  ref.holder = holder;
  return ref;
}

RawRef member_at(std::uint32_t line, LocalDeclId holder, NameId name, ExprId receiver) {
  RawRef ref = RawRef::member(name, receiver, true);
  ref.line = line;
  ref.holder = holder;
  ref.access = AccessMode::Write;
  return ref;
}

std::vector<RawRef> unpacked(const RefList& list) {
  std::vector<RawRef> refs;
  for (const RawRef& ref : list) refs.push_back(ref);
  return refs;
}

// Each reference is written against the one before it; every way a field can
// move from one to the next reads back as written.
TEST(RefListTest, ReadsBackWhatWasAdded) {
  std::vector<RawRef> refs = {
      path_at(1, kNone, {0, 1}),
      path_at(1, kNone, {1, 2}),
      // Lines going back (macro arguments), holders coming and going.
      path_at(900, 3, {7, 1}),
      path_at(2, 3, {0, 1}),
      path_at(2, kNone, {3, 0}),
      member_at(5, 0, 12, 40),
      member_at(5, 0, 12, 39),
      member_at(6, 1, 0, kNone),
      member_at(6, 1, 0, 0),
      // The ends of every field's range.
      path_at(kNone, kNone - 1, {kNone - 3, 3}),
      path_at(0, 0, {0, kNone}),
      member_at(kNone, kNone, kNone, kNone),
  };
  refs[3].scope = ModuleScope::inline_module(0);
  refs[4].scope = ModuleScope::inline_module(kNone - 1);
  refs[4].in_test = true;
  refs[6].called = false;
  refs[6].access = AccessMode::Borrow;
  refs[8].in_test = true;
  refs[8].access = AccessMode::Read;
  refs[5].access = AccessMode::Write;
  refs[5].element_read = true;

  RefList list;
  for (const RawRef& ref : refs) list.push_back(ref);
  EXPECT_EQ(list.size(), refs.size());
  EXPECT_EQ(list.front(), refs.front());
  EXPECT_EQ(unpacked(list), refs);
  // Reading twice gives the same; so does a copy, and its shrunk room.
  EXPECT_EQ(unpacked(list), refs);
  RefList copy = list;
  copy.shrink_to_fit();
  EXPECT_EQ(copy, list);
  EXPECT_EQ(unpacked(copy), refs);
}

TEST(RefListTest, EmptyListReadsNothing) {
  RefList list;
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.begin(), list.end());
  EXPECT_TRUE(unpacked(list).empty());
}

// References as a file has them (lines growing, a holder for a run of them,
// paths taking the next segments, receivers made one after another) take a
// fraction of their records' size.
TEST(RefListTest, TypicalReferencesPackSmall) {
  RefList list;
  std::vector<RawRef> refs;
  std::uint32_t segment = 0;
  for (std::uint32_t i = 0; i < 3000; ++i) {
    LocalDeclId holder = i / 20;
    RawRef ref = i % 3 == 0 ? member_at(10 + i / 2, holder, i % 50, i)
                            : path_at(10 + i / 2, holder, {segment, 1 + i % 2});
    if (ref.kind == RawRefKind::Path) segment += ref.second;
    refs.push_back(ref);
    list.push_back(ref);
  }
  list.shrink_to_fit();
  EXPECT_EQ(unpacked(list), refs);
  EXPECT_LE(list.memory_bytes(), refs.size() * 6);
}

}  // namespace
}  // namespace ordwell
