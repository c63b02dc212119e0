// Raw data.pak bytes for tests and fuzz seeds: any count, flag, name, size
// and offset, valid or not, laid out as the format stores them.
#pragma once

#include <string>
#include <vector>

#include "engine/resources/pak_format.h"
#include "platform/types.h"

namespace testing_support {

struct RawPakEntry {
  std::string name;  // stored complemented, then a 0
  u32 size;
  u32 offset;
};

inline void PutU32(std::vector<u8>& out, u32 v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(v >> (8 * i)));
}

// Header and directory only; `count` < 0 means "the number of entries".
inline std::vector<u8> RawPakDirectory(const std::vector<RawPakEntry>& entries, i64 count = -1, u8 flag = 1) {
  std::vector<u8> out;
  PutU32(out, static_cast<u32>(count < 0 ? static_cast<i64>(entries.size()) : count));
  out.push_back(flag);
  for (const RawPakEntry& e : entries) {
    for (unsigned char c : e.name) out.push_back(PakComplement(static_cast<u8>(c)));
    out.push_back(0);
    PutU32(out, PakComplement(e.size));
    PutU32(out, PakComplement(e.offset));
  }
  return out;
}

// A valid archive of (name, data) members, data right after the directory
// in the order given.
inline std::vector<u8> SimplePak(const std::vector<std::pair<std::string, std::string>>& members, u8 flag = 1) {
  u32 offset = kPakHeaderSize;
  for (const auto& m : members) offset += static_cast<u32>(m.first.size()) + kPakMinEntrySize;
  std::vector<RawPakEntry> entries;
  for (const auto& m : members) {
    entries.push_back({m.first, static_cast<u32>(m.second.size()), offset});
    offset += static_cast<u32>(m.second.size());
  }
  std::vector<u8> out = RawPakDirectory(entries, -1, flag);
  for (const auto& m : members) out.insert(out.end(), m.second.begin(), m.second.end());
  return out;
}

}  // namespace testing_support
