// ControlsTable: the game's key bindings. A list of named actions, each
// bound to one key code (a Windows virtual key, -1 for none) with a flag
// word, and a table giving key codes readable names.
//
// Stored as controls.dat (little-endian): u32 version 1, u32 n and n i32 key
// codes in action order, u32 m and m i32 flag words. Names are not stored:
// entry i of the file belongs to action i of the running table. Reading
// takes keys and flags wholesale, pads missing keys with -1 and missing
// flags with 0, and keeps entries beyond the actions (so a file saves back
// byte for byte).
//
// Limits: a file of another version, cut short, or whose counts promise
// more entries than its bytes hold is refused (negative result) with the
// bindings untouched, and nothing is allocated beyond the file's own size.
// Actions beyond the key array answer the fallback key 0.
#pragma once

#include "engine/base/grow_array.h"
#include "engine/base/serializable.h"
#include "engine/base/string.h"
#include "platform/types.h"

enum KeyBindingFlags : i32 {
  KeyBindingFixed = 1,  // hidden from Customize Controls, never rebound
};

// Key states are kept for the virtual keys below this.
constexpr i32 kKeyStateCount = 256;

// Whether a bound key is held in a table of kKeyStateCount key states; an
// unbound (-1) or out-of-table key is never held.
inline bool IsKeyHeld(const u8* keyDown, i32 key) { return keyDown && key >= 0 && key < kKeyStateCount && keyDown[key]; }

class ControlsTable : public Serializable {
 public:
  static constexpr u32 kFileVersion = 1;
  static constexpr i32 kGrowBy = 32;

  ControlsTable();
  ~ControlsTable() override = default;

  // The bytes moved, or a negative result: -1 for another version or a
  // short or inconsistent file (the bindings then stay as they were).
  i32 Serialize(ByteStream& stream) override;

  // False when an array cannot grow (nothing is added then).
  bool AddAction(const char* name, i32 key, i32 flags);
  // Storage is kept for reuse.
  void ClearActions();
  bool AddKeyName(i32 code, const char* name);
  void ClearKeyNames();

  i32 ActionCount() const { return m_names.m_count; }
  // Null out of range.
  const char* GetActionName(i32 action) const;
  // The key of the action, or the fallback key beyond the key array.
  i32 GetKey(i32 action) const;
  // Binds the action; one beyond the key array sets the fallback key.
  void SetKey(i32 action, i32 key);
  // 0 out of range.
  i32 GetActionFlags(i32 action) const;

  // The first name the table gives the code; without one "%d" when
  // m_numericNames is set, else "0x%02x" below 33 and from 127 up, else the
  // character itself.
  String& GetKeyName(String& out, i32 code) const;
  // The first action bound to key, or -1.
  i32 FindActionByKey(i32 key) const;
  // That action's name, or null.
  const char* GetActionNameForKey(i32 key) const;

  i32 m_fallbackKey = 0;
  GrowArray<String> m_names;
  GrowArray<i32> m_keys;         // -1: none
  GrowArray<i32> m_actionFlags;  // KeyBindingFlags
  GrowArray<i32> m_nameCodes;
  GrowArray<String> m_keyNames;
  u8 m_numericNames = 0;
};
