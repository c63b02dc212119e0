#include "engine/base/array_stream.h"

#include <algorithm>
#include <utility>

#include "engine/base/byte_stream.h"
#include "engine/base/string.h"

namespace {

template <typename T>
i32 ElementCount(const GrowArray<T>& array) {
  return array.m_data ? std::clamp(array.m_count, 0, array.m_capacity) : 0;
}

// Writes the count, then each element through `transfer`; the total bytes or
// the first negative stream result.
template <typename T, typename Transfer>
i32 WriteElements(ByteStream& stream, GrowArray<T>& array, Transfer transfer) {
  i32 count = ElementCount(array);
  i32 total = stream.TransferValue(count);
  if (total < 0) return total;
  for (i32 i = 0; i < count; ++i) {
    const i32 r = transfer(array.m_data[i]);
    if (r < 0) return r;
    total += r;
  }
  return total;
}

// Reads the count, then each element through `transfer`, into an array of
// its own that replaces `array` only once every element has been read. A
// count below zero, or above what the bytes left can hold at `leastSize`
// bytes an element, fails before anything is allocated.
template <typename T, typename Transfer>
i32 ReadElements(ByteStream& stream, GrowArray<T>& array, u32 leastSize, Transfer transfer) {
  i32 count = 0;
  i32 total = stream.TransferValue(count);
  if (total < 0) return total;
  if (count < 0 || static_cast<u32>(count) > stream.Remaining() / leastSize) return -1;
  GrowArray<T> read;
  if (!read.SetCapacity(count, false)) return E_OUTOFMEMORY;
  read.m_count = read.m_capacity;
  for (i32 i = 0; i < count; ++i) {
    const i32 r = transfer(read.m_data[i]);
    if (r < 0) return r;
    total += r;
  }
  read.m_growBy = array.m_growBy;
  array = std::move(read);
  return total;
}

}  // namespace

i32 SerializeStringArray(ByteStream& stream, GrowArray<String>& array) {
  const auto transfer = [&](String& s) { return stream.TransferString(s); };
  // Each string takes its NUL at least.
  return stream.IsReading() ? ReadElements(stream, array, 1, transfer) : WriteElements(stream, array, transfer);
}

template <>
i32 GrowArray<i32>::Serialize(ByteStream& stream, GrowArray<i32>& array) {
  const auto transfer = [&](i32& v) { return stream.TransferValue(v); };
  return stream.IsReading() ? ReadElements(stream, array, sizeof(i32), transfer)
                            : WriteElements(stream, array, transfer);
}
