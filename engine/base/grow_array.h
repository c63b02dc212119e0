// GrowArray<T>: the engine's one container, from the bytes of the load buffer
// to the tanks of a battle.
//
// Storage is an exact block of m_capacity slots. There is no geometric
// growth: a full array grows by m_growBy slots (owners set the step after
// construction), so ten Adds with step 1 reallocate ten times. Plain
// (trivially copyable) types live in zeroed raw memory and move by raw copy;
// class types (String, records owning Strings or arrays) are constructed,
// moved by assignment and destroyed, so what an element owns stays valid
// across reallocation. An array of pointers never owns its pointees.
//
// Owners read and write the fields directly; an owner that needs n ready
// elements calls SetCapacity(n, false) and then sets m_count = m_capacity.
// SetCapacity never changes m_count, so after shrinking with keep set the
// count may exceed the capacity until the owner corrects it. Every operation
// here treats only the first min(m_count, m_capacity) slots as elements and
// grows before writing past the capacity.
//
// Allocation failure is reported (false, or -1) and leaves the array as it
// was, except a failed SetCapacity without keep, which leaves it empty.
#pragma once

// Included everywhere: only the small standard headers it needs.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/base/heap_block.h"
#include "platform/types.h"

class ByteStream;

template <typename T>
class GrowArray {
 public:
  // Plain types are raw-copied; class types are assigned.
  static constexpr bool kPlain = std::is_trivially_copyable_v<T>;
  static_assert(alignof(T) <= alignof(std::max_align_t), "heap blocks are only max_align_t aligned");

  T* m_data = nullptr;  // null when the capacity is 0
  i32 m_count = 0;      // elements in use: slots 0 .. m_count - 1
  i32 m_capacity = 0;   // allocated slots
  i32 m_growBy = 1;     // slots added when a full array grows; at least 1

  GrowArray() = default;
  // Copies own their storage (see Copy); moves take it.
  GrowArray(const GrowArray& other) { Copy(other); }
  GrowArray& operator=(const GrowArray& other) {
    Copy(other);
    return *this;
  }
  GrowArray(GrowArray&& other) noexcept { Take(other); }
  GrowArray& operator=(GrowArray&& other) noexcept {
    if (this != &other) {
      Free();
      Take(other);
    }
    return *this;
  }
  ~GrowArray() { Free(); }

  // Appends a copy of `value` (which may be an element of this array).
  bool Add(const T& value) {
    if (m_count >= m_capacity && Holds(&value)) {
      const T copy = value;  // growth frees the block that `value` lives in
      return Add(copy);
    }
    if (!MakeRoom()) return false;
    m_data[m_count++] = value;
    return true;
  }

  // Appends one slot without writing it and returns its index, or -1. The
  // slot holds what it held before: a default element for class types,
  // old bytes (zero when never used) for plain ones.
  i32 AddSlot() {
    if (!MakeRoom()) return -1;
    return m_count++;
  }

  // Reallocates to exactly n slots; n <= 0 frees. With `keep`, the first
  // min(capacity, n) slots survive and a failure leaves the array unchanged;
  // without it the new slots are fresh and a failure leaves the array empty.
  bool SetCapacity(i32 n, bool keep) {
    if (n == m_capacity) return true;
    if (n <= 0) {
      Free();
      return true;
    }
    if (m_data && keep) {
      T* block = NewBlock(n);
      if (!block) return false;
      MoveSlots(block, m_data, n < m_capacity ? n : m_capacity);
      DeleteBlock(m_data, m_capacity);
      m_data = block;
      m_capacity = n;
      return true;
    }
    DeleteBlock(m_data, m_capacity);
    m_data = NewBlock(n);
    if (!m_data) {
      // No storage means no elements: owners iterating to m_count stay safe.
      m_count = 0;
      m_capacity = 0;
      return false;
    }
    m_capacity = n;
    return true;
  }

  // Releases the storage; m_growBy stays.
  void Free() {
    DeleteBlock(m_data, m_capacity);
    m_data = nullptr;
    m_count = 0;
    m_capacity = 0;
  }

  // Removes n elements from `index` on (fewer when the end comes first).
  // False when `index` is not an element; n <= 0 changes nothing.
  bool RemoveAt(i32 index, i32 n) {
    const i32 count = Live();
    if (!m_data || index < 0 || index >= count) return false;
    if (n <= 0) return true;
    if (i64{index} + n < count) {
      for (i32 i = index; i + n < count; ++i) m_data[i] = std::move(m_data[i + n]);
      m_count = count - n;
    } else {
      m_count = index;
    }
    return true;
  }

  // Moves the last element into slot `index` (order is not kept) and steps
  // the caller's index back by one, so a loop that advances it next looks at
  // the moved element.
  bool RemoveSwap(i32& index) {
    const i32 count = Live();
    if (!m_data || index < 0 || index >= count) return false;
    if (index != count - 1) m_data[index] = std::move(m_data[count - 1]);
    m_count = count - 1;
    --index;
    return true;
  }

  // Index of the first element equal to `value`, or -1. Types with an
  // `Equals` member (String) compare through it, others with ==.
  i32 Find(const T& value) const {
    const i32 count = Live();
    if (!m_data || count < 1) return -1;
    for (i32 i = 0; i < count; ++i)
      if (Same(m_data[i], value)) return i;
    return -1;
  }

  bool RemoveValue(const T& value) {
    const i32 index = Find(value);
    return index >= 0 && RemoveAt(index, 1);
  }

  // Inserts before the element at `index`; an index at or past the end
  // appends. False for a negative index or when growth fails (unchanged).
  bool InsertAt(const T& value, i32 index) {
    if (index < 0) return false;
    if (!Add(value)) return false;
    const i32 last = m_count - 1;
    if (index < last) {
      // The new last element moves down to `index`, the ones from there up.
      T moved = std::move(m_data[last]);
      for (i32 i = last; i > index; --i) m_data[i] = std::move(m_data[i - 1]);
      m_data[index] = std::move(moved);
    }
    return true;
  }

  // Makes this array a copy of `source`: its capacity (not just its count),
  // its elements, its count and its growth step. A source without storage
  // frees this array.
  bool Copy(const GrowArray& source) {
    if (&source == this) return true;
    if (!source.m_data) {
      Free();
      return true;
    }
    if (!SetCapacity(source.m_capacity, false)) return false;
    const i32 count = source.Live();
    if constexpr (kPlain) {
      if (count > 0) std::memcpy(static_cast<void*>(m_data), source.m_data, sizeof(T) * static_cast<size_t>(count));
    } else {
      for (i32 i = 0; i < count; ++i) m_data[i] = source.m_data[i];
    }
    m_count = source.m_count;
    m_growBy = source.m_growBy;
    return true;
  }

  // Int arrays only: writes or reads the array through a stream as a 32-bit
  // count and the elements (array_stream.cpp). The bytes moved, or the first
  // negative result; a read that fails (a count below 0 or beyond the bytes
  // left among them) leaves the array as it was. Only GrowArray<i32> defines
  // it (a requires-clause here would say so at compile time, but clang 14
  // then rejects the definition).
  static i32 Serialize(ByteStream& stream, GrowArray& array);

 private:
  // The slots that really hold elements, whatever the owner left in m_count.
  i32 Live() const { return m_count < 0 ? 0 : m_count > m_capacity ? m_capacity : m_count; }

  // Compared as addresses: `p` may point into another block altogether.
  bool Holds(const T* p) const {
    const auto at = reinterpret_cast<uintptr_t>(p), begin = reinterpret_cast<uintptr_t>(m_data);
    return m_data && begin <= at && at < begin + sizeof(T) * static_cast<size_t>(m_capacity);
  }

  static bool Same(const T& a, const T& b) {
    if constexpr (requires { a.Equals(b); })
      return a.Equals(b);
    else
      return a == b;
  }

  // Ensures slot m_count exists, growing by the step (or further, when the
  // count has been left above the capacity).
  bool MakeRoom() {
    if (m_count < m_capacity) return m_data != nullptr;
    const i64 grown = i64{m_capacity} + (m_growBy > 1 ? m_growBy : 1);
    const i64 wanted = grown > i64{m_count} + 1 ? grown : i64{m_count} + 1;
    if (wanted > INT32_MAX) return false;
    return SetCapacity(static_cast<i32>(wanted), true);
  }

  void Take(GrowArray& other) {
    m_data = std::exchange(other.m_data, nullptr);
    m_count = std::exchange(other.m_count, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
    m_growBy = other.m_growBy;
  }

  // n slots: zeroed raw memory for plain types, default elements for class
  // types. Null when memory runs out.
  static T* NewBlock(i32 n) {
    void* raw = AllocateBlock(sizeof(T) * static_cast<size_t>(n));
    if (!raw) return nullptr;
    if constexpr (kPlain) {
      std::memset(raw, 0, sizeof(T) * static_cast<size_t>(n));
      return static_cast<T*>(raw);
    } else {
      T* slots = static_cast<T*>(raw);
      for (i32 i = 0; i < n; ++i) new (slots + i) T();
      return slots;
    }
  }

  static void DeleteBlock(T* block, i32 n) {
    if (!block) return;
    if constexpr (!kPlain) {
      for (i32 i = 0; i < n; ++i) block[i].~T();
    }
    FreeBlock(block);
  }

  static void MoveSlots(T* to, T* from, i32 n) {
    if constexpr (kPlain) {
      if (n > 0) std::memcpy(static_cast<void*>(to), from, sizeof(T) * static_cast<size_t>(n));
    } else {
      for (i32 i = 0; i < n; ++i) to[i] = std::move(from[i]);
    }
  }
};

template <>
i32 GrowArray<i32>::Serialize(ByteStream& stream, GrowArray<i32>& array);
