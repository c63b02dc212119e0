/*
 * Records the state for tests and, only when FullScreen is exactly "1" and a backend opens, maps
 * the taskbar bits to the backend's full-screen switch, ignoring the other bits.
 */
#include "platform/shell.h"

#include <cstring>

#include "platform/backend.h"
#include "platform/settings.h"
#include "platform/window.h"

namespace {
constinit DWORD g_lastState = 0;
}

BOOL SHFullScreen(HWND hwnd, DWORD state) {
  if (!IsWindow(hwnd)) return FALSE;
  g_lastState = state;
  const char* wanted = plat::GetSetting(plat::Setting::FullScreen);
  plat::Backend* backend = plat::OpenBackend();
  if (backend && wanted && std::strcmp(wanted, "1") == 0) {
    if (state & SHFS_HIDETASKBAR) backend->SetFullScreen(true);
    if (state & SHFS_SHOWTASKBAR) backend->SetFullScreen(false);
  }
  return TRUE;
}

namespace plat {
DWORD LastFullScreenState() { return g_lastState; }
}  // namespace plat
