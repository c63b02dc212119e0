/*
 * Keeps the three parallel arrays in step so that every index below GetCount() is valid in all
 * three: changes that add or drop entries touch all three and trim to the shortest, and getters
 * and setters check the index against GetCount(). Append rolls back a half-added entry.
 */
#include "game/player_roster.h"

#include <algorithm>
#include <utility>

#include "engine/base/array_stream.h"
#include "engine/base/byte_stream.h"

i32 PlayerRoster::Serialize(ByteStream& stream) {
  u32 version = kVersion;
  i32 total = stream.TransferValue(version);
  // A stored version other than kVersion returns 4, its version word alone, which the settings
  // tail reader takes as a record of another version.
  if (total < 0 || version != kVersion) return total;
  // Reading goes into a roster of its own, taken only once the whole record
  // was read: a damaged record leaves every entry as it was.
  PlayerRoster read;
  PlayerRoster& into = stream.IsReading() ? read : *this;
  i32 r = SerializeStringArray(stream, into.m_names);
  if (r >= 0) {
    total += r;
    r = SerializeStringArray(stream, into.m_tankTypes);
  }
  if (r >= 0) {
    total += r;
    r = GrowArray<i32>::Serialize(stream, into.m_colours);
  }
  if (r < 0) return r;
  if (stream.IsReading()) {
    m_names = std::move(read.m_names);
    m_tankTypes = std::move(read.m_tankTypes);
    m_colours = std::move(read.m_colours);
    KeepInStep();
  }
  // The last array's count is still in r, not yet added to total.
  return total + r;
}

void PlayerRoster::KeepInStep() {
  const i32 n = GetCount();
  if (m_names.m_count > n) m_names.RemoveAt(n, m_names.m_count - n);
  if (m_tankTypes.m_count > n) m_tankTypes.RemoveAt(n, m_tankTypes.m_count - n);
  if (m_colours.m_count > n) m_colours.RemoveAt(n, m_colours.m_count - n);
}

i32 PlayerRoster::GetCount() const {
  return std::max(0, std::min({m_names.m_count, m_tankTypes.m_count, m_colours.m_count}));
}

void PlayerRoster::RemoveFirst() {
  m_names.RemoveAt(0, 1);
  m_tankTypes.RemoveAt(0, 1);
  m_colours.RemoveAt(0, 1);
}

bool PlayerRoster::Append(const char* name, const char* tankType, i32 colour) {
  // Trimming first makes all three counts equal n, so a failed add below is undone by trimming
  // again.
  KeepInStep();
  const i32 n = GetCount();
  if (!m_names.Add(String(name))) return false;
  if (!m_tankTypes.Add(String(tankType)) || !m_colours.Add(colour)) {
    KeepInStep();
    // The trim drops the half-added entry; the result tells whether the whole entry remains.
    return m_names.m_count > n;
  }
  return true;
}

bool PlayerRoster::AddPlayer(const char* name, const char* tankType, i32 colour, i32 maxEntries) {
  const i32 count = GetCount();
  for (i32 i = 0; i < count; ++i) {
    if (m_names.m_data[i].Equals(name)) {
      m_colours.m_data[i] = colour;
      return true;
    }
  }
  // Drops one entry at most: with maxEntries 4 and 4 entries the list stays at 4, but a list
  // already at 6 stays at 6. A maxEntries of 0 or less still appends to an empty list.
  if (count >= maxEntries && count > 0) RemoveFirst();
  return Append(name, tankType, colour);
}

void PlayerRoster::SetName(i32 index, const char* name) {
  if (index >= 0 && index < GetCount()) m_names.m_data[index] = String(name);
}

void PlayerRoster::SetTankType(i32 index, const char* tankType) {
  if (index >= 0 && index < GetCount()) m_tankTypes.m_data[index] = String(tankType);
}

void PlayerRoster::SetColour(i32 index, i32 colour) {
  if (index >= 0 && index < GetCount()) m_colours.m_data[index] = colour;
}

void PlayerRoster::SetEntry(i32 index, const char* name, const char* tankType, i32 colour) {
  if (index < 0) return;
  // Index 3 on a one-entry list appends three empty entries, then overwrites the last; a failed
  // append leaves the entry unset.
  while (GetCount() <= index)
    if (!Append("", "", 0)) return;
  m_names.m_data[index] = String(name);
  m_tankTypes.m_data[index] = String(tankType);
  m_colours.m_data[index] = colour;
}

String& PlayerRoster::GetName(String& out, i32 index) const {
  out = index >= 0 && index < GetCount() ? m_names.m_data[index] : String();
  return out;
}

String& PlayerRoster::GetTankType(String& out, i32 index) const {
  out = index >= 0 && index < GetCount() ? m_tankTypes.m_data[index] : String();
  return out;
}

i32 PlayerRoster::GetColour(i32 index) const {
  return index >= 0 && index < GetCount() ? m_colours.m_data[index] : 0;
}
