#include "engine/base/array_stream.h"

#include <algorithm>

#include "engine/base/byte_stream.h"
#include "engine/base/string.h"

namespace {

template <typename T>
i32 ElementCount(const GrowArray<T>& array) {
  return array.m_data ? std::clamp(array.m_count, 0, array.m_capacity) : 0;
}

// Cuts the array to its first n elements (n of them were read).
template <typename T>
void KeepFirst(GrowArray<T>& array, i32 n) {
  array.SetCapacity(n, true);
  array.m_count = std::min(n, array.m_capacity);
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

}  // namespace

i32 SerializeStringArray(ByteStream& stream, GrowArray<String>& array) {
  if (!stream.IsReading()) return WriteElements(stream, array, [&](String& s) { return stream.TransferString(s); });

  array.Free();
  i32 count = 0;
  i32 total = stream.TransferValue(count);
  if (total < 0 || count < 1) return total;
  if (static_cast<u32>(count) > stream.Remaining()) return -1;
  if (!array.SetCapacity(count, false)) return E_OUTOFMEMORY;
  array.m_count = array.m_capacity;
  for (i32 i = 0; i < count; ++i) {
    const i32 r = stream.TransferString(array.m_data[i]);
    if (r < 0) {
      KeepFirst(array, i);
      return r;
    }
    total += r;
  }
  return total;
}

template <>
i32 GrowArray<i32>::Serialize(ByteStream& stream, GrowArray<i32>& array) {
  if (!stream.IsReading()) return WriteElements(stream, array, [&](i32& v) { return stream.TransferValue(v); });

  array.Free();
  i32 count = 0;
  i32 total = stream.TransferValue(count);
  if (total < 0 || count < 1) return total;
  // Sized to what the stream can still hold: a larger stored count then ends
  // in the read failure below, with the elements that were there kept.
  const i32 room = static_cast<i32>(std::min<u32>(static_cast<u32>(count), stream.Remaining() / sizeof(i32)));
  if (room > 0) {
    if (!array.SetCapacity(room, false)) return E_OUTOFMEMORY;
    array.m_count = array.m_capacity;
  }
  for (i32 i = 0; i < count; ++i) {
    i32 value = 0;
    const i32 r = stream.TransferValue(value);
    if (r < 0) {
      KeepFirst(array, i);
      return r;
    }
    array.m_data[i] = value;
    total += r;
  }
  return total;
}
