// The window backend: what puts the emulated screen on a desktop and turns
// the desktop's input into window messages. Two exist:
//  - SDL: a real window showing the screen scaled by a whole-number zoom
//    (headless under SDL's dummy or offscreen video driver);
//  - null: no SDL at all, for deterministic tests. Input comes only from
//    QueueInputMessage, the wait for input only advances the clock (a fake
//    clock in tests), and the screen is read back through ScreenPixels.
// The windowing code (window.cpp) drives one backend window: the first
// top-level window created while none is open.
#pragma once

#include <vector>

#include "platform/types.h"

namespace plat {

enum class BackendKind { Sdl, Null };

// Which backend later windows use (default SDL). Tests pick the null one.
void SelectBackend(BackendKind kind);
BackendKind SelectedBackend();

// No dialog may block: PLAT_HEADLESS=1, the null backend, or SDL's dummy or
// offscreen video driver.
bool IsHeadless();

// True when no display is named (no DISPLAY, WAYLAND_DISPLAY or
// SDL_VIDEODRIVER): the window backend then opens SDL's dummy video
// driver instead of probing for a display that is not there.
bool NoDisplayNamed();

class Backend {
 public:
  virtual ~Backend() = default;
  // A window showing the emulated screen; false when it cannot be made.
  virtual bool Open(HWND hwnd, const wchar_t* title) = 0;
  virtual void Close() = 0;
  virtual void Show() = 0;
  virtual void Minimize() = 0;
  virtual void Raise() = 0;  // restore when minimised, then bring forward
  // Full screen covers the window's display; off, the window goes back to
  // the size it last had as a window.
  virtual void SetFullScreen(bool on) = 0;
  virtual bool IsFullScreen() const = 0;
  // Turns pending desktop events into input messages (QueueInputMessage).
  virtual void PumpInput() = 0;
  // Waits up to ms for input; true when some arrived.
  virtual bool WaitForInput(DWORD ms) = 0;
  virtual void Present(const u16* pixels, int width, int height) = 0;
  // The refresh rate of the display the window is on (hertz); 0 unknown.
  virtual int RefreshRate() const = 0;
  // A real dialog (only called when not headless): the answer, or -1 when
  // none could be shown.
  virtual int ShowMessageBox(const wchar_t* text, const wchar_t* caption, UINT type) = 0;
};

// The backend of the open backend window, or null when none is open.
Backend* OpenBackend();

// A backend of the selected kind, for the first window (backend_selection.cpp).
Backend* CreateSelectedBackend();
// The two kinds, each defined beside its class.
Backend* CreateSdlBackend();
Backend* CreateNullBackend();

// Tests: called by the null backend each time the program waits for input,
// with the time it waits (after that time has passed), so a test can script
// what arrives while the program sleeps. Null: none.
using WaitHook = void (*)(DWORD ms, void* context);
void SetNullBackendWaitHook(WaitHook hook, void* context);
// Tests: the screen as the null backend last showed it (empty before the
// first flush), as a desktop window would show it.
const std::vector<u16>& NullBackendShownFrame();

// Input from the desktop (or a test) for a window, queued behind the input
// already waiting; PeekMessage returns it after the posted messages.
void QueueInputMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace plat

namespace plat {
// The backend's view of the window state it changes itself (the user
// minimised or restored the desktop window).
void NoteMinimized(HWND hwnd, bool minimized);
bool WindowIsMarkedMinimized(HWND hwnd);
// The class style of a window (CS_DBLCLKS decides double clicks); 0 if none.
UINT WindowClassStyle(HWND hwnd);
}  // namespace plat

namespace plat {
// Tests of the SDL backend: its SDL_Window (as void*) and zoom; null and 0
// for another backend.
void* SdlWindowOf(Backend* backend);
int SdlZoomOf(Backend* backend);
}  // namespace plat
