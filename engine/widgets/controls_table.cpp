/*
 * Holds key bindings as parallel arrays indexed by action (names, keys and flags), plus parallel
 * code and name arrays for key labels. Each add undoes any partial adds, so the paired arrays keep
 * equal lengths. Serialize writes or reads only the key and flag arrays. When reading, it builds
 * new arrays aside and swaps them in only after a complete, padded read.
 */
#include "engine/widgets/controls_table.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/base/byte_stream.h"

namespace {

// Appends value until the array reaches count. A failed Add returns false and leaves in place the
// entries already added.
bool PadTo(GrowArray<i32>& array, i32 count, i32 value) {
  while (array.m_count < count)
    if (!array.Add(value)) return false;
  return true;
}

}  // namespace

ControlsTable::ControlsTable() {
  m_names.m_growBy = kGrowBy;
  m_keys.m_growBy = kGrowBy;
  m_actionFlags.m_growBy = kGrowBy;
  m_nameCodes.m_growBy = kGrowBy;
  m_keyNames.m_growBy = kGrowBy;
}

i32 ControlsTable::Serialize(ByteStream& stream) {
  // The version is transferred first in both directions: writing emits kFileVersion, while reading
  // overwrites it with the file's value.
  u32 version = kFileVersion;
  i32 total = stream.TransferValue(version);
  if (total < 0) return total;
  i32 r;
  if (!stream.IsReading()) {
    if ((r = GrowArray<i32>::Serialize(stream, m_keys)) < 0) return r;
    total += r;
    if ((r = GrowArray<i32>::Serialize(stream, m_actionFlags)) < 0) return r;
    return total + r;
  }

  if (version != kFileVersion) return -1;
  // Read aside and take the result only when the whole file was good: a
  // damaged file leaves the bindings as they were.
  GrowArray<i32> keys, flags;
  keys.m_growBy = kGrowBy;
  flags.m_growBy = kGrowBy;
  if ((r = GrowArray<i32>::Serialize(stream, keys)) < 0) return r;
  total += r;
  if ((r = GrowArray<i32>::Serialize(stream, flags)) < 0) return r;
  total += r;
  // Actions the file does not cover stay unbound and unflagged.
  if (!PadTo(keys, ActionCount(), -1) || !PadTo(flags, keys.m_count, 0)) return E_OUTOFMEMORY;
  m_keys = std::move(keys);
  m_actionFlags = std::move(flags);
  return total;
}

bool ControlsTable::AddAction(const char* name, i32 key, i32 flags) {
  // Each failed step removes what this call has already added, so names, keys and flags stay the
  // same length.
  if (!m_names.Add(String(name))) return false;
  if (!m_keys.Add(key)) {
    m_names.RemoveAt(m_names.m_count - 1, 1);
    return false;
  }
  if (!m_actionFlags.Add(flags)) {
    m_names.RemoveAt(m_names.m_count - 1, 1);
    m_keys.RemoveAt(m_keys.m_count - 1, 1);
    return false;
  }
  return true;
}

void ControlsTable::ClearActions() {
  // The counts are reset without freeing storage; m_fallbackKey keeps its value.
  m_names.m_count = 0;
  m_keys.m_count = 0;
  m_actionFlags.m_count = 0;
}

bool ControlsTable::AddKeyName(i32 code, const char* name) {
  if (!m_nameCodes.Add(code)) return false;
  if (!m_keyNames.Add(String(name))) {
    m_nameCodes.RemoveAt(m_nameCodes.m_count - 1, 1);
    return false;
  }
  return true;
}

void ControlsTable::ClearKeyNames() {
  m_nameCodes.m_count = 0;
  m_keyNames.m_count = 0;
}

const char* ControlsTable::GetActionName(i32 action) const {
  return action >= 0 && action < m_names.m_count ? m_names.m_data[action].CStr() : nullptr;
}

i32 ControlsTable::GetKey(i32 action) const {
  return action >= 0 && action < m_keys.m_count ? m_keys.m_data[action] : m_fallbackKey;
}

void ControlsTable::SetKey(i32 action, i32 key) {
  if (action >= 0 && action < m_keys.m_count)
    m_keys.m_data[action] = key;
  else
    m_fallbackKey = key;
}

i32 ControlsTable::GetActionFlags(i32 action) const {
  return action >= 0 && action < m_actionFlags.m_count ? m_actionFlags.m_data[action] : 0;
}

String& ControlsTable::GetKeyName(String& out, i32 code) const {
  // Codes or names beyond the shorter of the two arrays are ignored.
  const i32 named = std::min(m_nameCodes.m_count, m_keyNames.m_count);
  for (i32 i = 0; i < named; ++i) {
    if (m_nameCodes.m_data[i] == code) {
      out = m_keyNames.m_data[i];
      return out;
    }
  }
  char text[16];
  // Examples: code 65 gives "A" and code 13 gives "0x0d"; with m_numericNames set, 65 gives "65".
  if (m_numericNames)
    std::snprintf(text, sizeof text, "%d", code);
  else if (code < 33 || code >= 127)
    std::snprintf(text, sizeof text, "0x%02x", static_cast<unsigned>(code));
  else
    std::snprintf(text, sizeof text, "%c", code);
  out = text;
  return out;
}

i32 ControlsTable::FindActionByKey(i32 key) const {
  // Only actions that have both a name and a key are searched, so asking for -1 finds the first
  // unbound action.
  const i32 bound = std::min(m_names.m_count, m_keys.m_count);
  for (i32 i = 0; i < bound; ++i)
    if (m_keys.m_data[i] == key) return i;
  return -1;
}

// A key no action uses gives -1, which GetActionName turns into null.
const char* ControlsTable::GetActionNameForKey(i32 key) const { return GetActionName(FindActionByKey(key)); }
