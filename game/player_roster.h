// PlayerRoster: the names, tank models and colours of the players being set
// up, kept in settings.dat between runs. Three parallel arrays, index for
// index.
//
// Record (inside settings.dat): u32 version 2; u32 n and n name strings;
// u32 n and n tank-type strings; u32 n and n i32 5-6-5 colours. A record of
// another version is its 4-byte version word alone (nothing more is read).
//
// Reading never trusts the three stored counts to agree: afterwards the
// arrays are cut to the shortest, so every index below GetCount() is valid
// in all three. Counts are never trusted for allocation (array_stream.h).
// A record is taken whole or not at all: one that fails to read leaves the
// roster as it was.
#pragma once

#include "engine/base/grow_array.h"
#include "engine/base/serializable.h"
#include "engine/base/string.h"
#include "platform/types.h"

class PlayerRoster : public Serializable {
 public:
  static constexpr u32 kVersion = 2;

  // The bytes moved, or the first negative result (which leaves the roster
  // as it was). After a read the arrays are in step.
  i32 Serialize(ByteStream& stream) override;

  // An existing name (exact, case-sensitive) only gets the new colour.
  // Otherwise, with maxEntries or more entries already, the first entry is
  // dropped; then the entry is appended. False when memory runs out.
  bool AddPlayer(const char* name, const char* tankType, i32 colour, i32 maxEntries);
  // Nothing outside 0 .. GetCount() - 1.
  void SetName(i32 index, const char* name);
  void SetTankType(i32 index, const char* tankType);
  void SetColour(i32 index, i32 colour);
  // Appends empty entries until the index exists, then sets all three.
  void SetEntry(i32 index, const char* name, const char* tankType, i32 colour);

  i32 GetCount() const;
  // Copies; an empty string outside the list.
  String& GetName(String& out, i32 index) const;
  String& GetTankType(String& out, i32 index) const;
  // 0 outside the list.
  i32 GetColour(i32 index) const;

  GrowArray<String> m_names;
  GrowArray<String> m_tankTypes;
  GrowArray<i32> m_colours;

 private:
  // Cuts all three arrays to the shortest.
  void KeepInStep();
  void RemoveFirst();
  bool Append(const char* name, const char* tankType, i32 colour);
};

