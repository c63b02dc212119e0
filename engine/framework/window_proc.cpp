// The framework's window procedure: messages become the virtual hooks.
#include "engine/framework/application.h"
#include "platform/gdi.h"
#include "platform/window.h"

namespace {
constexpr UINT kDeactivateMessage = WM_USER + 1;
constexpr WPARAM kF10 = 121;
}  // namespace

LRESULT Application::StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    // The Application pointer comes from the create parameters; until WM_CREATE sets it, messages
    // fall through to DefWindowProcW.
    g_windowApp = static_cast<Application*>(create->lpCreateParams);
    // Hooks called while the window is being created already see it.
    if (g_windowApp) g_windowApp->m_hwnd = hwnd;
  }
  if (!g_windowApp) return DefWindowProcW(hwnd, message, wParam, lParam);
  return g_windowApp->WindowProc(hwnd, message, wParam, lParam);
}

LRESULT Application::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The coordinates are signed 16-bit halves, so points left of or above the client area come out
  // negative. They are mapped for every message, but only the mouse cases use them.
  i32 x = static_cast<i16>(LOWORD(static_cast<uintptr_t>(lParam)));
  i32 y = static_cast<i16>(HIWORD(static_cast<uintptr_t>(lParam)));
  MapStylusPoint(&x, &y);

  switch (message) {
    case WM_CREATE:
    case WM_CLOSE:
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_SIZE:
      switch (wParam) {
        case SIZE_RESTORED: OnRestore(); break;
        case SIZE_MAXIMIZED: OnMaximize(); break;
        case SIZE_MINIMIZED:
        case SIZE_MAXHIDE:
          OnMinimize();
          // The posted message runs the full deactivation (leaving full screen, closing GX input,
          // suspending GX) after this WM_SIZE has returned.
          PostMessageW(hwnd, kDeactivateMessage, 0, 0);
          m_active = 0;
          break;
        case SIZE_MAXSHOW:
          OnMinimize();
          m_active = 0;
          break;
        default: break;
      }
      return 0;
    case WM_ACTIVATE:
      // RequestDeactivate runs only when the flag is set and the window taking focus is neither a
      // child nor owned by this one; a dialog owned by the game window does not trigger it.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND other = reinterpret_cast<HWND>(lParam);
        if ((m_config.m_flags & kAppDeactivateOnOtherWindow) && !IsChild(hwnd, other) &&
            GetWindow(other, GW_OWNER) != hwnd)
          RequestDeactivate();
        OnDeactivate();
      } else {
        // Full screen, GX input and GX drawing come back only on the change from inactive;
        // repeated activations just call OnActivate.
        if (!m_active) {
          m_active = 1;
          SetFullScreen(hwnd, true);
          if (m_gx.GXOpenInput) m_gx.GXOpenInput();
          if (m_gx.m_open && m_gx.GXResume) m_gx.GXResume();
        }
        OnActivate();
      }
      return 0;
    case WM_PAINT:
      // Before the loop starts, painting is left entirely to the default handler.
      if (!m_loopStarted) return DefWindowProcW(hwnd, message, wParam, lParam);
      // A frame is drawn when active or when GX is not open. Otherwise the update area is filled
      // with the window colour so stale pixels do not stay. DefWindowProcW then validates the
      // region either way.
      if (!Application::m_quit && (m_active || !m_gx.m_open)) {
        DrawFrame();
      } else {
        RECT update{};
        GetUpdateRect(hwnd, &update, FALSE);
        HDC dc = GetDC(hwnd);
        FillRect(dc, &update, GetSysColorBrush(COLOR_WINDOW));
        ReleaseDC(hwnd, dc);
      }
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_ERASEBKGND:
      // Claiming the background is erased stops the system from clearing it between frames.
      return 1;
    case WM_KEYDOWN:
    case WM_KEYUP: {
      i32 key = static_cast<i32>(wParam);
      // FilterKey gets the key by address, so the state table and hooks see the value it leaves;
      // true drops the message.
      if (FilterKey(&key)) return 0;
      const bool down = message == WM_KEYDOWN;
      // Only keys inside the table update m_keyState; others still reach the hooks.
      if (key >= 0 && key < static_cast<i32>(kKeyStates)) m_keyState[key] = down ? 1 : 0;
      if (down)
        OnKeyDown(key, lParam);
      else
        OnKeyUp(key, lParam);
      return 0;
    }
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: {
      // Only F10 is passed on as a system key; every other system key is swallowed without
      // reaching DefWindowProcW. F10 does not update m_keyState.
      if (wParam != kF10) return 0;
      i32 key = static_cast<i32>(wParam);
      if (FilterKey(&key)) return 0;
      if (message == WM_SYSKEYDOWN)
        OnKeyDown(key, lParam);
      else
        OnKeyUp(key, lParam);
      return 0;
    }
    case WM_MOUSEMOVE:
      // Moves while inactive go to the default handler and never reach OnMouseMove.
      if (!m_active) return DefWindowProcW(hwnd, message, wParam, lParam);
      OnMouseMove(x, y);
      return 0;
    case WM_LBUTTONDOWN: OnButtonDown(x, y, kMouseLeft); return 0;
    case WM_LBUTTONUP: OnButtonUp(x, y, kMouseLeft); return 0;
    case WM_LBUTTONDBLCLK: OnDoubleClick(x, y, kMouseLeft); return 0;
    case WM_RBUTTONDOWN: OnButtonDown(x, y, kMouseRight); return 0;
    case WM_RBUTTONUP: OnButtonUp(x, y, kMouseRight); return 0;
    case WM_RBUTTONDBLCLK: OnDoubleClick(x, y, kMouseRight); return 0;
    case WM_MBUTTONDOWN: OnButtonDown(x, y, kMouseMiddle); return 0;
    case WM_MBUTTONUP: OnButtonUp(x, y, kMouseMiddle); return 0;
    case WM_MBUTTONDBLCLK: OnDoubleClick(x, y, kMouseMiddle); return 0;
    case WM_MOUSEWHEEL:
      // Integer division drops partial notches: a delta of -240 gives -2, and one of 60 gives 0.
      OnMouseWheel(x, y, static_cast<i16>(HIWORD(wParam)) / WHEEL_DELTA);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case kDeactivateMessage:
      // Guarded by m_active so a repeated post acts once.
      if (m_active) {
        SetFullScreen(hwnd, false);
        ShowWindow(hwnd, SW_MINIMIZE);
        m_active = 0;
        if (m_gx.GXCloseInput) m_gx.GXCloseInput();
        if (m_gx.m_open && m_gx.GXSuspend) m_gx.GXSuspend();
      }
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}
