/*
 * Holds one registry key handle: Open swaps in a new key only after it opens, QueryDword reads
 * typed DWORD values from it, and the destructor closes whatever is still held.
 */
#include "engine/framework/reg_key.h"

RegKey::~RegKey() {
  if (m_key) RegCloseKey(m_key);
}

LONG RegKey::Open(HKEY root, const wchar_t* subKey, DWORD access) {
  HKEY opened = nullptr;
  const LONG result = RegOpenKeyExW(root, subKey, 0, access, &opened);
  if (result != ERROR_SUCCESS) return result;
  // The old key is closed only after the new one opened, so a failed Open leaves the previous key
  // usable.
  const LONG closed = m_key ? RegCloseKey(m_key) : ERROR_SUCCESS;
  m_key = opened;
  return closed;
}

bool RegKey::QueryDword(const wchar_t* name, DWORD* value) const {
  if (!m_key) return false;
  DWORD type = 0, size = sizeof(DWORD), data = 0;
  // A value of another type, or of any size but 4 bytes, counts as missing and leaves *value
  // untouched.
  if (RegQueryValueExW(m_key, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof(DWORD))
    return false;
  *value = data;
  return true;
}
