/*
 * Checks every name, sorts the members into the pak's directory order and refuses duplicates and
 * oversize archives before writing. It then writes a member count, the flag byte, one directory
 * entry per member (complemented name bytes, a zero, complemented size and offset), and finally
 * each member's data in that same order.
 */
#include "tools/pakbuild/pak_writer.h"

#include <algorithm>

#include "engine/resources/pak_format.h"

namespace {

// Little-endian: 0x01020304 goes out as 04 03 02 01.
void PutU32(std::vector<u8>& out, u32 v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(v >> (8 * i)));
}

bool NameLess(const PakMember& a, const PakMember& b) {
  return PakCompareNames(a.name.c_str(), static_cast<u32>(a.name.size()), b.name.c_str(),
                         static_cast<u32>(b.name.size())) < 0;
}

}  // namespace

std::string CheckPakName(const std::string& name) {
  if (name.empty()) return "empty name";
  if (name.size() > kPakMaxWriteNameLength)
    return "name longer than " + std::to_string(kPakMaxWriteNameLength) + " bytes";
  for (unsigned char c : name)
    if (!PakNameByteStorable(c)) return "name holds a byte 0x00 or 0xFF";
  if (name.find('/') != std::string::npos) return "name uses '/': the game asks with '\\' separators";
  if (name[0] == '\\') return "name starts with '\\': names are relative to the data root";
  return {};
}

bool BuildPakImage(std::vector<PakMember> members, std::vector<u8>* image, std::string* error) {
  for (const PakMember& m : members) {
    const std::string why = CheckPakName(m.name);
    if (!why.empty()) {
      *error = "\"" + m.name + "\": " + why;
      return false;
    }
  }
  // Sorting first puts equal names next to each other, so one pass over neighbours finds every
  // duplicate.
  std::sort(members.begin(), members.end(), NameLess);
  for (size_t i = 1; i < members.size(); ++i) {
    if (members[i].name == members[i - 1].name) {
      *error = "\"" + members[i].name + "\": name appears twice";
      return false;
    }
  }
  if (members.size() > 0x7FFFFFFF) {
    *error = "too many members";
    return false;
  }
  // The data starts right after the directory: with members of 10 and 20 bytes, their offsets are
  // directorySize and directorySize + 10.
  u64 directorySize = kPakHeaderSize;
  for (const PakMember& m : members) directorySize += m.name.size() + kPakMinEntrySize;
  u64 total = directorySize;
  for (const PakMember& m : members) total += m.data.size();
  // Every refusal returns before `image` is cleared, so a failed build leaves it as it was.
  if (total > 0xFFFFFFFFull) {
    *error = "archive would reach 4 GiB: offsets are 32-bit";
    return false;
  }

  std::vector<u8>& out = *image;
  out.clear();
  out.reserve(static_cast<size_t>(total));
  PutU32(out, static_cast<u32>(members.size()));
  out.push_back(kPakFlagComplemented);
  u64 offset = directorySize;
  for (const PakMember& m : members) {
    for (unsigned char c : m.name) out.push_back(PakComplement(static_cast<u8>(c)));
    // The name's terminating zero is written as is, not complemented.
    out.push_back(0);
    PutU32(out, PakComplement(static_cast<u32>(m.data.size())));
    PutU32(out, PakComplement(static_cast<u32>(offset)));
    offset += m.data.size();
  }
  for (const PakMember& m : members) out.insert(out.end(), m.data.begin(), m.data.end());
  return true;
}
