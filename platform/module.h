// Run-time loading of shared libraries under their handheld names.
//
// "X.dll" is looked for as "libX.so": a name starting "\Windows\" in the
// folder PLAT_WINDOWS_DIR (unset: no system library, as on a device without
// one); any other bare name in the program's folder, then through the
// system's search. Export names keep their '@' decorations in the program;
// the library exports them with '$' in place of each '@' (ELF names cannot
// hold "@@"), and GetProcAddressW maps one to the other.
#pragma once

#include "platform/types.h"

using FARPROC = void (*)();

HMODULE LoadLibraryW(const wchar_t* name);
BOOL FreeLibrary(HMODULE module);
FARPROC GetProcAddressW(HMODULE module, const wchar_t* name);
// Null module: the program itself. Returns the characters written (cut to
// size - 1 and terminated), 0 on failure.
DWORD GetModuleFileNameW(HMODULE module, wchar_t* fileName, DWORD size);
// Null name: the program's own instance handle (never null).
HMODULE GetModuleHandleW(const wchar_t* name);

namespace plat {
// The text of the last loader failure, for error messages ("" if none).
const char* LastModuleErrorText();
}  // namespace plat
