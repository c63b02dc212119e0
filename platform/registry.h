// The registry: a small in-memory tree of keys with DWORD and string values.
//
// It starts with the desktop defaults (HKCU "Software\Microsoft\Shell"
// "HasKeyboard" = 1) and then loads the file named by PLAT_REGISTRY, if any,
// in the .reg style:
//
//   ; comment
//   [HKEY_LOCAL_MACHINE\Software\Some Key]
//   "dword value"=dword:00000001
//   "text value"="some text"
//
// Key paths and value names compare without regard to case, as on the device.
// A key exists only when a section names it (or a test adds it): opening a key
// that no one made fails.
#pragma once

#include "platform/types.h"

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(uintptr_t{0x80000000});
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(uintptr_t{0x80000001});
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(uintptr_t{0x80000002});
inline HKEY const HKEY_USERS = reinterpret_cast<HKEY>(uintptr_t{0x80000003});

constexpr DWORD KEY_QUERY_VALUE = 0x0001;
constexpr DWORD KEY_READ = 0x20019;
constexpr DWORD KEY_ALL_ACCESS = 0xF003F;
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_DWORD = 4;

LONG RegOpenKeyExW(HKEY parent, const wchar_t* subKey, DWORD options, DWORD access, HKEY* result);
LONG RegQueryValueExW(HKEY key, const wchar_t* valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* dataSize);
LONG RegCloseKey(HKEY key);

namespace plat {

// Tests and tools: shape the registry directly. Paths are "HKEY_…\sub\key"
// or a root handle plus a sub-key.
void RegistrySetDword(HKEY root, const wchar_t* subKey, const wchar_t* name, DWORD value);
void RegistrySetString(HKEY root, const wchar_t* subKey, const wchar_t* name, const wchar_t* value);
void RegistryCreateKey(HKEY root, const wchar_t* subKey);
void RegistryDeleteKey(HKEY root, const wchar_t* subKey);
// Back to the defaults plus the PLAT_REGISTRY file.
void RegistryReset();
// Adds the values of a .reg-style text; false (and nothing added) on a line it
// cannot read.
bool RegistryLoadText(const char* text);

}  // namespace plat
