// Arrays through a ByteStream: string arrays here, int arrays as
// GrowArray<i32>::Serialize (grow_array.h). Both are stored as a 32-bit count
// followed by the elements.
//
// Reading never trusts a stored count: an array is only ever sized to what the
// bytes left in the stream can hold, so a corrupt or hostile file cannot make
// it allocate more than the file's own size.
#pragma once

#include "engine/base/grow_array.h"
#include "platform/types.h"

class ByteStream;
class String;

// Writing: the count, then each string. Reading: the array is emptied first;
// a count below 1 leaves it empty; a count larger than the bytes left (each
// string takes one at least) is refused with -1 and the array stays empty; a
// string that fails ends the read with its result, keeping the strings read
// before it. The bytes moved, or the first negative result.
i32 SerializeStringArray(ByteStream& stream, GrowArray<String>& array);
