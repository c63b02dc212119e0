// Arrays through a ByteStream: string arrays here, int arrays as
// GrowArray<i32>::Serialize (grow_array.h). Both are stored as a 32-bit count
// followed by the elements.
//
// Reading never trusts a stored count: a count below zero, or larger than
// the bytes left in the stream can hold, is a failed read, refused before
// anything is allocated, so a corrupt or hostile file cannot make it allocate
// more than the file's own size. A read either takes the whole array or
// leaves the array as it was.
#pragma once

#include "engine/base/grow_array.h"
#include "platform/types.h"

class ByteStream;
class String;

// Writing: the count, then each string. Reading: the count (0 reads as an
// empty array), then each string; the array is replaced only when all of
// them were read, and is left as it was on any failure (a count below 0 or
// beyond the bytes left, each string taking one at least, gives -1). The
// bytes moved, or the first negative result.
i32 SerializeStringArray(ByteStream& stream, GrowArray<String>& array);
