// Builds a data.pak image in memory from named members (see
// engine/resources/pak_format.h for the format).
//
// Output is deterministic: entries in directory order (length, then bytes),
// member data right after the directory in the same order, flag byte 1. The
// names are checked first, so the game can find every member exactly as it
// asks for it: non-empty, at most kPakMaxWriteNameLength bytes, no 0x00 or
// 0xFF byte, '\' separators only (no '/', no leading '\'), no duplicates;
// and the whole file must stay below 4 GiB.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

struct PakMember {
  std::string name;
  std::vector<u8> data;
};

// Empty when the name may be stored, else why not.
std::string CheckPakName(const std::string& name);

// Fills `image` with the archive; false with `error` set when a name is
// refused or the archive would be too large.
bool BuildPakImage(std::vector<PakMember> members, std::vector<u8>* image, std::string* error);
