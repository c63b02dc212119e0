/*
 * Tests GrowArray, a growable array whose fields m_data, m_count, m_capacity and m_growBy the
 * tests read and set directly. Add, AddSlot and InsertAt grow the block by m_growBy slots when it
 * is full. SetCapacity reallocates to an exact size. RemoveAt, RemoveSwap and RemoveValue lower
 * the count without shrinking the block, and Copy duplicates another array. Several tests leave
 * m_count above m_capacity on purpose, and NoMemory scopes make growth fail, to check what state
 * each call leaves behind.
 */
#include "engine/base/grow_array.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/heap_block.h"
#include "engine/base/string.h"
#include "support/no_memory.h"
#include "support/string_array.h"

namespace {

// Stops at whichever of m_count and m_capacity is smaller, because tests leave the count above the
// capacity after shrinking with SetCapacity.
std::vector<int> Elements(const GrowArray<int>& a) {
  std::vector<int> out;
  for (i32 i = 0; i < a.m_count && i < a.m_capacity; ++i) out.push_back(a.m_data[i]);
  return out;
}

// Sets the step before adding, so with the default step of 1 every Add grows by one slot and the
// capacity ends equal to the count.
GrowArray<int> Make(std::initializer_list<int> values, i32 growBy = 1) {
  GrowArray<int> a;
  a.m_growBy = growBy;
  for (int v : values) EXPECT_TRUE(a.Add(v));
  return a;
}

using testing_support::Texts;

using testing_support::NoMemory;

TEST(GrowArray, AddGrowsByExactlyTheStep) {
  struct Case {
    i32 growBy;
    std::vector<i32> capacities;  // after each Add
  };
  // With a step of 4 the capacity jumps at the 1st, 5th and 9th Add; a step of 0 behaves like 1.
  const Case cases[] = {
      {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {4, {4, 4, 4, 4, 8, 8, 8, 8, 12, 12}},
      {0, {1, 2, 3}},  // a step below 1 still grows
  };
  for (const Case& c : cases) {
    GrowArray<int> a;
    a.m_growBy = c.growBy;
    for (size_t i = 0; i < c.capacities.size(); ++i) {
      ASSERT_TRUE(a.Add(static_cast<int>(i) * 10));
      EXPECT_EQ(a.m_capacity, c.capacities[i]) << "step " << c.growBy << " add " << i;
      EXPECT_EQ(a.m_count, static_cast<i32>(i) + 1);
    }
    for (i32 i = 0; i < a.m_count; ++i) EXPECT_EQ(a.m_data[i], i * 10);
  }
}

TEST(GrowArray, SetCapacityReallocatesExactly) {
  GrowArray<int> a = Make({1, 2, 3, 4, 5});
  const int* before = a.m_data;
  EXPECT_TRUE(a.SetCapacity(5, true));  // same capacity: untouched
  EXPECT_EQ(a.m_data, before);

  EXPECT_TRUE(a.SetCapacity(3, true));  // count stays above the capacity
  EXPECT_EQ(a.m_capacity, 3);
  EXPECT_EQ(a.m_count, 5);
  EXPECT_EQ(Elements(a), (std::vector<int>{1, 2, 3}));

  EXPECT_TRUE(a.SetCapacity(6, true));
  EXPECT_EQ(a.m_capacity, 6);
  EXPECT_EQ(a.m_data[0], 1);
  EXPECT_EQ(a.m_data[2], 3);
  EXPECT_EQ(a.m_data[3], 0);  // new plain slots are zero

  // The old values are dropped, so slot 0 now reads 0 instead of 1.
  EXPECT_TRUE(a.SetCapacity(4, false));  // fresh slots, count unchanged
  EXPECT_EQ(a.m_capacity, 4);
  EXPECT_EQ(a.m_count, 5);
  EXPECT_EQ(a.m_data[0], 0);

  // A capacity of zero or below frees the block and zeroes the count, but keeps the step.
  for (i32 n : {0, -1}) {
    GrowArray<int> b = Make({1, 2});
    b.m_growBy = 16;
    EXPECT_TRUE(b.SetCapacity(n, true));
    EXPECT_EQ(b.m_data, nullptr);
    EXPECT_EQ(b.m_count, 0);
    EXPECT_EQ(b.m_capacity, 0);
    EXPECT_EQ(b.m_growBy, 16);
  }
}

TEST(GrowArray, CountLeftAboveCapacityNeverReachesPastTheBlock) {
  GrowArray<int> a = Make({1, 2, 3, 4, 5});
  ASSERT_TRUE(a.SetCapacity(3, true));  // owner forgets to set m_count = 3
  // The 5 sat at index 4, beyond the shrunken capacity of 3, so Find does not see it and
  // RemoveSwap refuses index 4.
  EXPECT_EQ(a.Find(5), -1);
  i32 index = 4;
  EXPECT_FALSE(a.RemoveSwap(index));

  EXPECT_TRUE(a.Add(9));  // grows past the stale count before writing
  // Add places the value at index m_count, here 5, so the count becomes 6.
  EXPECT_EQ(a.m_count, 6);
  EXPECT_GE(a.m_capacity, 6);
  EXPECT_EQ(a.m_data[5], 9);
  EXPECT_EQ(a.Find(9), 5);

  GrowArray<int> b = Make({1, 2, 3, 4, 5});
  ASSERT_TRUE(b.SetCapacity(3, true));
  // With count 5 and capacity 3, removing index 0 leaves only the in-block values 2 and 3 visible.
  EXPECT_TRUE(b.RemoveAt(0, 1));
  EXPECT_EQ(Elements(b), (std::vector<int>{2, 3}));
}

TEST(GrowArray, RemoveAtShiftsTheTailDown) {
  struct Case {
    i32 index, n;
    bool result;
    std::vector<int> expected;
  };
  // A run longer than the tail, even INT_MAX, is cut at the end; an n of zero or below succeeds
  // and changes nothing; an index outside 0..count-1 fails.
  const Case cases[] = {
      {2, 10, true, {0, 1}},        {1, 2, true, {0, 3, 4}},      {0, 5, true, {}},
      {4, 1, true, {0, 1, 2, 3}},   {3, INT_MAX, true, {0, 1, 2}}, {1, 0, true, {0, 1, 2, 3, 4}},
      {1, -2, true, {0, 1, 2, 3, 4}}, {5, 1, false, {0, 1, 2, 3, 4}}, {7, 1, false, {0, 1, 2, 3, 4}},
      {-1, 1, false, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    GrowArray<int> a = Make({0, 1, 2, 3, 4});
    EXPECT_EQ(a.RemoveAt(c.index, c.n), c.result) << c.index << "," << c.n;
    EXPECT_EQ(Elements(a), c.expected) << c.index << "," << c.n;
  }
  GrowArray<int> empty;
  EXPECT_FALSE(empty.RemoveAt(0, 1));
}

TEST(GrowArray, RemoveSwapMovesTheLastElementAndStepsTheIndexBack) {
  struct Case {
    i32 index;
    bool result;
    i32 indexAfter;
    std::vector<int> expected;
  };
  // Removing index i moves the last element into slot i and steps the index back one, so a
  // caller's ++i visits the moved element next: index 0 in {10, 20, 30} gives {30, 20} and index
  // -1. A bad index fails and is left as it was; the capacity stays 3.
  const Case cases[] = {
      {0, true, -1, {30, 20}}, {2, true, 1, {10, 20}}, {1, true, 0, {10, 30}},
      {3, false, 3, {10, 20, 30}}, {-1, false, -1, {10, 20, 30}},
  };
  for (const Case& c : cases) {
    GrowArray<int> a = Make({10, 20, 30});
    i32 index = c.index;
    EXPECT_EQ(a.RemoveSwap(index), c.result) << c.index;
    EXPECT_EQ(index, c.indexAfter) << c.index;
    EXPECT_EQ(Elements(a), c.expected) << c.index;
    EXPECT_EQ(a.m_capacity, 3);
  }
}

TEST(GrowArray, InsertAtPlacesBeforeTheIndexOrAtTheEnd) {
  struct Case {
    std::vector<int> start;
    i32 index;
    bool result;
    std::vector<int> expected;
  };
  // An index past the count appends, as 7 does for {1, 2} and 3 for an empty array; only a
  // negative index fails.
  const Case cases[] = {
      {{1, 2}, 0, true, {9, 1, 2}}, {{1, 2}, 1, true, {1, 9, 2}}, {{1, 2}, 2, true, {1, 2, 9}},
      {{1, 2}, 7, true, {1, 2, 9}}, {{}, 0, true, {9}},           {{}, 3, true, {9}},
      {{1, 2}, -1, false, {1, 2}},
  };
  for (const Case& c : cases) {
    GrowArray<int> a;
    for (int v : c.start) a.Add(v);
    EXPECT_EQ(a.InsertAt(9, c.index), c.result) << c.index;
    EXPECT_EQ(Elements(a), c.expected) << c.index;
  }
}

TEST(GrowArray, FindAndRemoveValueUseTheFirstMatch) {
  GrowArray<int> a = Make({5, 7, 5, 8});
  EXPECT_EQ(a.Find(5), 0);
  EXPECT_EQ(a.Find(8), 3);
  EXPECT_EQ(a.Find(6), -1);
  // Only the first 5 goes, and the remaining elements keep their order.
  EXPECT_TRUE(a.RemoveValue(5));
  EXPECT_EQ(Elements(a), (std::vector<int>{7, 5, 8}));
  EXPECT_FALSE(a.RemoveValue(6));
  EXPECT_EQ(GrowArray<int>().Find(0), -1);

  int x = 0, y = 0;
  GrowArray<int*> pointers;
  pointers.Add(&x);
  pointers.Add(&y);
  // Pointer elements match by address.
  EXPECT_EQ(pointers.Find(&y), 1);
}

TEST(GrowArray, StringElementsCompareByTextAndSurviveGrowth) {
  GrowArray<String> names;
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(names.Add(String(i)));
  EXPECT_EQ(names.m_capacity, 20);
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(names.m_data[i].Equals(String(i))) << i;
  EXPECT_EQ(names.Find(String("13")), 13);  // a different String with the same text
  EXPECT_EQ(names.Find(String("x")), -1);

  ASSERT_TRUE(names.SetCapacity(3, true));
  names.m_count = 3;
  EXPECT_EQ(Texts(names), (std::vector<std::string>{"0", "1", "2"}));
  // Trace: {0, 1, 2} becomes {0, new, 1, 2}; RemoveSwap(0) moves the last element to the front,
  // giving {2, new, 1}; RemoveAt(0, 1) leaves {new, 1}.
  ASSERT_TRUE(names.InsertAt(String("new"), 1));
  i32 index = 0;
  ASSERT_TRUE(names.RemoveSwap(index));
  ASSERT_TRUE(names.RemoveAt(0, 1));
  EXPECT_EQ(Texts(names), (std::vector<std::string>{"new", "1"}));
}

TEST(GrowArray, AddAndInsertOfAnOwnElementSurviveGrowth) {
  GrowArray<String> names;
  names.Add(String("first"));
  names.Add(String("second"));
  ASSERT_EQ(names.m_count, names.m_capacity);
  // The argument refers into the very block this Add has to reallocate, and the expected texts
  // below show the element still arrives intact.
  ASSERT_TRUE(names.Add(names.m_data[0]));
  ASSERT_TRUE(names.InsertAt(names.m_data[2], 0));
  EXPECT_EQ(Texts(names), (std::vector<std::string>{"first", "first", "second", "first"}));

  GrowArray<int> numbers = Make({4, 5});
  ASSERT_TRUE(numbers.Add(numbers.m_data[1]));
  // {4, 5} gains a 5 at the end, then a 4 is inserted at index 2, giving {4, 5, 4, 5}.
  ASSERT_TRUE(numbers.InsertAt(numbers.m_data[0], 2));
  EXPECT_EQ(Elements(numbers), (std::vector<int>{4, 5, 4, 5}));
}

TEST(GrowArray, CopyTakesCapacityCountAndStep) {
  GrowArray<int> source;
  source.m_growBy = 4;
  ASSERT_TRUE(source.SetCapacity(8, false));
  source.Add(1);
  source.Add(2);
  source.m_count = 2;

  GrowArray<int> target = Make({7, 7, 7});
  // The target's own three elements and step give way to the source's capacity, count and step, in
  // a block of its own.
  EXPECT_TRUE(target.Copy(source));
  EXPECT_EQ(target.m_capacity, 8);
  EXPECT_EQ(target.m_count, 2);
  EXPECT_EQ(target.m_growBy, 4);
  EXPECT_NE(target.m_data, source.m_data);
  EXPECT_EQ(Elements(target), (std::vector<int>{1, 2}));

  GrowArray<int> empty;
  empty.m_growBy = 32;
  EXPECT_TRUE(target.Copy(empty));
  EXPECT_EQ(target.m_data, nullptr);
  EXPECT_EQ(target.m_count, 0);
  EXPECT_EQ(target.m_capacity, 0);
  EXPECT_TRUE(target.Copy(target));
}

TEST(GrowArray, RecordsHoldingArraysCopyTheirOwnStorage) {
  struct Record {
    String name;
    GrowArray<int> values;
  };
  GrowArray<Record> records;
  Record r;
  r.name = String("alpha");
  r.values.Add(1);
  r.values.Add(2);
  ASSERT_TRUE(records.Add(r));
  ASSERT_TRUE(records.Add(r));  // grows: the first record moves to a new block
  // Changing r afterwards and then freeing the source checks that each stored Record, inner
  // GrowArray included, holds storage of its own through both growth and Copy.
  r.values.m_data[0] = 99;
  r.name = String("changed");

  GrowArray<Record> copy;
  ASSERT_TRUE(copy.Copy(records));
  records.Free();
  ASSERT_EQ(copy.m_count, 2);
  for (i32 i = 0; i < copy.m_count; ++i) {
    EXPECT_TRUE(copy.m_data[i].name.Equals("alpha"));
    EXPECT_EQ(Elements(copy.m_data[i].values), (std::vector<int>{1, 2}));
  }
}

TEST(GrowArray, AddSlotHandsOutTheNextIndex) {
  GrowArray<int> a;
  a.m_growBy = 2;
  // AddSlot returns the index of a new zeroed slot, growing by the step of 2: capacity 2 after the
  // first call, 4 after the third.
  EXPECT_EQ(a.AddSlot(), 0);
  EXPECT_EQ(a.m_data[0], 0);
  a.m_data[0] = 5;
  EXPECT_EQ(a.AddSlot(), 1);
  EXPECT_EQ(a.AddSlot(), 2);
  EXPECT_EQ(a.m_capacity, 4);
  EXPECT_EQ(a.m_count, 3);
}

TEST(GrowArray, FailedGrowthLeavesTheArrayUnchanged) {
  GrowArray<String> a;
  a.Add(String("a"));
  a.Add(String("b"));
  String extra("c");
  String* block = a.m_data;
  {
    // While failing is alive each growing call reports failure; afterwards the block pointer,
    // capacity and texts are checked to be as before.
    NoMemory failing;
    EXPECT_FALSE(a.Add(extra));
    EXPECT_EQ(a.AddSlot(), -1);
    EXPECT_FALSE(a.InsertAt(extra, 0));
    EXPECT_FALSE(a.SetCapacity(5, true));
  }
  EXPECT_EQ(a.m_data, block);
  EXPECT_EQ(a.m_capacity, 2);
  EXPECT_EQ(Texts(a), (std::vector<std::string>{"a", "b"}));
}

TEST(GrowArray, FailedFreshSetCapacityLeavesNoElementsBehind) {
  GrowArray<int> a = Make({1, 2, 3});
  {
    NoMemory failing;
    // A failed request for fresh slots leaves no block, count or capacity, and the array still
    // accepts an Add afterwards.
    EXPECT_FALSE(a.SetCapacity(10, false));
  }
  EXPECT_EQ(a.m_data, nullptr);
  EXPECT_EQ(a.m_count, 0);  // an owner looping to m_count touches nothing
  EXPECT_EQ(a.m_capacity, 0);
  EXPECT_TRUE(a.Add(4));
  EXPECT_EQ(Elements(a), (std::vector<int>{4}));

  GrowArray<int> target = Make({1});
  const GrowArray<int> source = Make({5, 6});
  {
    NoMemory failing;
    EXPECT_FALSE(target.Copy(source));
  }
  EXPECT_EQ(target.m_count, 0);
}

TEST(GrowArray, GrowthThatWouldPassTheIntRangeFails) {
  GrowArray<char> a;
  // The step is so large that growing from capacity 1 would pass INT_MAX, so Add refuses and the
  // capacity stays 1.
  a.m_growBy = INT_MAX;
  ASSERT_TRUE(a.SetCapacity(1, false));
  a.m_count = 1;
  EXPECT_FALSE(a.Add('x'));  // 1 + INT_MAX slots cannot be counted
  EXPECT_EQ(a.m_capacity, 1);
}

}  // namespace
