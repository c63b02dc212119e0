/*
 * Emulates the handheld's module calls over dlopen and dlsym. LoadLibraryW maps a program path to
 * a ".so" name, tries the places for that kind of path, and wraps the dlopen handle in a heap
 * Module whose address is the returned handle. Each live Module is listed in a mutex-guarded
 * table. FreeLibrary, GetProcAddressW and GetModuleFileNameW look a handle up there before using
 * it, so stale or foreign values get ERROR_INVALID_HANDLE. The text of each failed dlopen is kept
 * for LastModuleErrorText.
 */
#include "platform/module.h"

#include <dlfcn.h>

#include <cstring>
#include <cwchar>
#include <mutex>
#include <string>
#include <unordered_set>

#include "platform/files.h"
#include "platform/host_path.h"
#include "platform/last_error.h"
#include "platform/program_path.h"
#include "platform/settings.h"
#include "platform/text_convert.h"

namespace {

struct Module {
  void* dl = nullptr;
  // The host path that was opened, given back by GetModuleFileNameW in program form.
  std::string path;
};

struct ModuleTable {
  std::mutex lock;
  std::unordered_set<Module*> live;
  // snprintf cuts a longer loader message to 511 characters.
  char lastError[512] = {};
};

ModuleTable& Table() {
  static ModuleTable* table = new ModuleTable;  // never destroyed: used at exit
  return *table;
}

// The program's own instance handle: any non-null address with bit 0 clear.
alignas(8) constinit char g_programInstance = 0;

bool EndsWithDll(const std::string& name) {
  return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".dll") == 0;
}

// "Foo.dll" gives "libFoo.so" and "bar" gives "libbar.so". A non-".dll" name already starting with
// "lib" is kept as given, so "libbar" stays "libbar".
std::string SoName(const std::string& base) {
  std::string stem = EndsWithDll(base) ? base.substr(0, base.size() - 4) : base;
  if (stem.rfind("lib", 0) == 0 && !EndsWithDll(base)) return base;
  return "lib" + stem + ".so";
}

void* TryOpen(const std::string& path) {
  // RTLD_NOW resolves every symbol at load, so a missing dependency fails here rather than at a
  // later call.
  void* dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!dl) {
    const char* err = dlerror();
    std::lock_guard<std::mutex> hold(Table().lock);
    std::snprintf(Table().lastError, sizeof Table().lastError, "%s", err ? err : "");
  }
  return dl;
}

}  // namespace

HMODULE LoadLibraryW(const wchar_t* name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::string host = plat::HostPath(name);  // '\' already turned to '/'
  const size_t slash = host.rfind('/');
  const std::string base = slash == std::string::npos ? host : host.substr(slash + 1);
  const std::string folder = slash == std::string::npos ? std::string() : host.substr(0, slash);

  void* dl = nullptr;
  std::string opened;
  if (strcasecmp(folder.c_str(), "/windows") == 0) {
    // The system folder of the handheld.
    if (const char* windows = plat::GetSetting(plat::Setting::WindowsDir)) {
      opened = std::string(windows) + "/" + SoName(base);
      dl = TryOpen(opened);
    }
  } else if (!folder.empty()) {
    opened = folder + "/" + SoName(base);
    dl = TryOpen(opened);
  } else {
    // ProgramDirectory ends in a separator, so nothing is inserted before the file name.
    opened = plat::HostPath(plat::ProgramDirectory().c_str()) + SoName(base);
    dl = TryOpen(opened);
    if (!dl) {
      // The bare name falls through to the system loader's own search path.
      opened = SoName(base);
      dl = TryOpen(opened);
    }
  }
  if (!dl) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // The Module owns the dlopen handle. FreeLibrary closes it and deletes the Module.
  auto* module = new Module{dl, opened};
  {
    std::lock_guard<std::mutex> hold(Table().lock);
    Table().live.insert(module);
  }
  SetLastError(ERROR_SUCCESS);
  return reinterpret_cast<HMODULE>(module);
}

BOOL FreeLibrary(HMODULE handle) {
  auto* module = reinterpret_cast<Module*>(handle);
  {
    std::lock_guard<std::mutex> hold(Table().lock);
    // Erasing under the lock before dlclose means a second FreeLibrary on the same handle, even a
    // concurrent one, finds nothing and fails.
    if (!Table().live.erase(module)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  dlclose(module->dl);
  delete module;
  return TRUE;
}

FARPROC GetProcAddressW(HMODULE handle, const wchar_t* name) {
  auto* module = reinterpret_cast<Module*>(handle);
  bool live = false;
  {
    std::lock_guard<std::mutex> hold(Table().lock);
    live = Table().live.count(module) != 0;
  }
  if (!live || !name) {
    SetLastError(live ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return nullptr;
  }
  std::string symbol = plat::Narrow(name);
  for (char& c : symbol)
    if (c == '@') c = '$';
  // Clears any pending loader error before dlsym.
  dlerror();
  void* address = dlsym(module->dl, symbol.c_str());
  if (!address) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  FARPROC proc = nullptr;
  static_assert(sizeof proc == sizeof address);
  // A data pointer cannot be cast to a function pointer in standard C++, so the bits are copied
  // instead.
  std::memcpy(&proc, &address, sizeof proc);
  return proc;
}

DWORD GetModuleFileNameW(HMODULE handle, wchar_t* fileName, DWORD size) {
  if (!fileName || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::wstring path;
  // Null and the address GetModuleHandleW(nullptr) hands out both mean the program itself.
  if (!handle || handle == reinterpret_cast<HMODULE>(&g_programInstance)) {
    path = plat::ProgramFilePath();
  } else {
    auto* module = reinterpret_cast<Module*>(handle);
    std::lock_guard<std::mutex> hold(Table().lock);
    if (!Table().live.count(module)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
    }
    path = plat::ProgramPathFromHost(module->path);
  }
  // For example, with size 5 and an 8-character path, n is 4, fileName[4] gets the terminator, and
  // the caller sees 4 with ERROR_INSUFFICIENT_BUFFER.
  const DWORD n = static_cast<DWORD>(path.size() < size - 1 ? path.size() : size - 1);
  std::wmemcpy(fileName, path.data(), n);
  fileName[n] = 0;
  SetLastError(n < path.size() ? ERROR_INSUFFICIENT_BUFFER : ERROR_SUCCESS);
  return n;
}

HMODULE GetModuleHandleW(const wchar_t* name) {
  // Any named module is reported missing. Only the program's own handle is given out.
  if (!name) return reinterpret_cast<HMODULE>(&g_programInstance);
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

namespace plat {
// The text stays until the next failed dlopen overwrites it.
const char* LastModuleErrorText() { return Table().lastError; }
}  // namespace plat
