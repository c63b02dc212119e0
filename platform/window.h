// Windows and messages: window classes, top-level windows, the posted queue,
// synchronous SendMessage, the PeekMessage loop and WM_PAINT from an invalid
// rectangle.
//
// Every window covers the emulated screen (screen.h): its client rectangle is
// (0, 0, screen width, screen height) whatever size it was created with. The
// first top-level window opened while none is open gets the backend window
// (backend.h) and with it the desktop's input.
//
// PeekMessageW looks, in order, at: WM_QUIT once posted (whatever the window
// filter), the character a TranslateMessage made, the posted queue, the input
// queue (after pumping the backend), then WM_PAINT for a window with an
// invalid rectangle. A call that finds nothing flushes the screen (at most
// every 8 ms).
//
// Single instance: each top-level window listens on an abstract local socket
// named after the instance namespace (PLAT_INSTANCE_NS), the program's
// folder (the profile: two folders are two instances), its class and its
// title. FindWindowW finds this process's windows first, then another
// process's by connecting there, and returns a proxy handle for it;
// SetForegroundWindow on a proxy asks that process to raise its window.
// ClaimInstance takes that name before the window exists, so that of two
// starts a moment apart only one goes on.
#pragma once

#include "platform/screen.h"
#include "platform/types.h"

extern "C" {

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  const wchar_t* lpszMenuName;
  const wchar_t* lpszClassName;
};

struct CREATESTRUCTW {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  const wchar_t* lpszName;
  const wchar_t* lpszClass;
  DWORD dwExStyle;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

}  // extern "C"

// Class styles.
constexpr UINT CS_VREDRAW = 0x1;
constexpr UINT CS_HREDRAW = 0x2;
constexpr UINT CS_DBLCLKS = 0x8;
// Window styles.
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_EX_TOPMOST = 0x8;
// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
// GetWindow.
constexpr UINT GW_OWNER = 4;
// Messages.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_USER = 0x0400;
// WM_SIZE kinds.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;
constexpr WPARAM SIZE_MAXSHOW = 3;
constexpr WPARAM SIZE_MAXHIDE = 4;
// WM_ACTIVATE kinds.
constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;
constexpr WORD WA_CLICKACTIVE = 2;
// Mouse key state in wParam.
constexpr WPARAM MK_LBUTTON = 0x1;
constexpr int WHEEL_DELTA = 120;
// PeekMessage.
constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;
// MsgWaitForMultipleObjectsEx.
constexpr DWORD QS_ALLINPUT = 0x04FF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 0x102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

constexpr LPARAM MAKELPARAM(int low, int high) {
  return static_cast<LPARAM>(static_cast<u32>(static_cast<u16>(low)) | (static_cast<u32>(static_cast<u16>(high)) << 16));
}
constexpr WPARAM MAKEWPARAM(int low, int high) {
  return static_cast<WPARAM>(static_cast<u32>(static_cast<u16>(low)) | (static_cast<u32>(static_cast<u16>(high)) << 16));
}
inline const wchar_t* MAKEINTRESOURCEW(int id) { return reinterpret_cast<const wchar_t*>(static_cast<uintptr_t>(static_cast<u16>(id))); }

extern "C" {

// A class may be registered again once it is unregistered or once no
// window of it exists any more. Returns 0 on failure.
ATOM RegisterClassW(const WNDCLASSW* windowClass);
BOOL UnregisterClassW(const wchar_t* className, HINSTANCE instance);
// No icons exist: always null.
HICON LoadIconW(HINSTANCE instance, const wchar_t* name);

// Sends WM_CREATE before returning (lParam: the CREATESTRUCTW); a result of
// -1 from it destroys the window again and gives null. Nothing else is sent
// during creation. Only top-level windows (no parent) exist.
HWND CreateWindowExW(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
// Sends WM_DESTROY, then drops the window and its queued messages.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
// SW_MINIMIZE sends WM_SIZE(SIZE_MINIMIZED) before returning. Returns
// whether the window was visible before. Null or a foreign handle: FALSE.
BOOL ShowWindow(HWND hwnd, int command);
// Sends WM_PAINT when the window has an invalid rectangle.
BOOL UpdateWindow(HWND hwnd);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
// The window always covers the emulated screen: these only check the handle.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// No window has a parent or an owner.
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetParent(HWND hwnd);
HWND GetWindow(HWND hwnd, UINT command);

// Either name may be null (any). A found window of another process comes
// back as a proxy handle that only SetForegroundWindow understands.
HWND FindWindowW(const wchar_t* className, const wchar_t* title);
// Bit 0 of the handle is ignored (the handheld uses it to bring owned
// windows forward too).
BOOL SetForegroundWindow(HWND hwnd);

BOOL GetClientRect(HWND hwnd, RECT* rect);
// The invalid rectangle (empty when none); returns whether there is one.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
// Null rect: the whole client area. Rectangles are merged into their bound.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);

// WM_PAINT: validates the whole window. Everything else: 0.
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Only PM_REMOVE and PM_NOREMOVE; the message range filter is not supported
// (0, 0 = all).
BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
// Key-downs of Backspace, Enter and Esc give WM_CHAR 8, 13 and 27, returned by
// the next PeekMessage. Typed text arrives as WM_CHAR from the backend.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
// Waits up to ms for input or a posted message; handles are not supported.
// Desktop events that give no message do not end the wait early.
DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD ms, DWORD wakeMask, DWORD flags);

}  // extern "C"

namespace plat {

// Tests: back to no windows, no classes and empty queues (no message is
// sent), and the records below cleared.
void ResetWindowing();

// How often the window was asked to come forward (SetForegroundWindow, also
// from another process).
int RaiseCount(HWND hwnd);
bool IsMinimized(HWND hwnd);

// The desktop's own full-screen switch for the window that shows the screen
// (the handheld's SHFullScreen only hides its bars, shell.h): the window
// covers its display, or goes back to the size it last had as a window.
// False for any other handle.
bool ToggleDesktopFullScreen(HWND hwnd);
// True while that window covers its display.
bool IsDesktopFullScreen(HWND hwnd);
// Accepts "raise" requests from other processes now (PeekMessage does it too).
void PollInstanceRequests();

// Takes the single-instance name of a top-level window of this class and
// title at once, before anything else of the program runs: Running when
// another process (or a window of this one) holds it already. A window of
// that class and title created later listens through the claim, and raise
// requests that came before it exist wait for it. FindWindowW does not take
// the process's own claim for another instance. The claim lasts until
// ReleaseInstance or the end of the process.
enum class InstanceClaim { Claimed, Running, Failed };
InstanceClaim ClaimInstance(const wchar_t* className, const wchar_t* title);
void ReleaseInstance(const wchar_t* className, const wchar_t* title);

}  // namespace plat
