// One open registry key, closed when replaced or destroyed.
#pragma once

#include "platform/registry.h"

class RegKey {
 public:
  RegKey() = default;
  ~RegKey();
  RegKey(const RegKey&) = delete;
  RegKey& operator=(const RegKey&) = delete;

  // On failure returns the system error and keeps the key held before; on
  // success closes that one and returns the result of closing it (0 normally).
  LONG Open(HKEY root, const wchar_t* subKey, DWORD access);
  // A DWORD value; false when missing or of another type.
  bool QueryDword(const wchar_t* name, DWORD* value) const;
  HKEY Get() const { return m_key; }

 private:
  HKEY m_key = nullptr;
};
