// The shell's full-screen switch. The handheld hides its task bar, input-panel
// button and start icon; here the window goes full screen on the desktop when
// PLAT_FULLSCREEN=1 and stays as it is otherwise.
#pragma once

#include "platform/types.h"

constexpr DWORD SHFS_SHOWTASKBAR = 0x1;
constexpr DWORD SHFS_HIDETASKBAR = 0x2;
constexpr DWORD SHFS_SHOWSIPBUTTON = 0x4;
constexpr DWORD SHFS_HIDESIPBUTTON = 0x8;
constexpr DWORD SHFS_SHOWSTARTICON = 0x10;
constexpr DWORD SHFS_HIDESTARTICON = 0x20;

// FALSE for a handle that is not a window of this process.
extern "C" BOOL SHFullScreen(HWND hwnd, DWORD state);

namespace plat {
// The last state given for a window (0 when none), for tests.
DWORD LastFullScreenState();
}  // namespace plat
