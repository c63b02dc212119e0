// Input routing: the framework's input hooks on the game object, and where
// each key, stylus event, character and wheel turn goes: the screenshot and
// full-screen keys and the chat line first, then the current state's screen (or the Customize
// Controls overlay while it is open). Keys are compared with the keys bound
// to the control actions (m_controls), never with fixed codes, except F8 on
// a dedicated host. The screens' own keys are theirs (screens/).
#include "battle/tank.h"
#include "game/control_actions.h"
#include "game/game_application.h"
#include "game/screen_shot.h"
#include "platform/win32.h"

namespace {

constexpr i32 kF8 = 119;
constexpr char kBackspace = 8;
constexpr u32 kDoubleTapMs = 250;
constexpr i32 kMaxChatLength = 256;

bool IsPrintable(char c) { return c >= 32 && c <= 126; }

}  // namespace

// ---- Hooks ----------------------------------------------------------------------

LRESULT GameApplication::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  HandleDrawingToggleKey(message, wParam);
  switch (message) {
    case WM_CLOSE:
      m_quit = 1;
      // No frame runs while the window is inactive to notice the flag.
      if (!m_active) Quit();
      break;
    case WM_ERASEBKGND:
      return 1;
    case WM_CHAR:
      HandleCharacter(static_cast<char>(wParam));
      break;
    default:
      break;
  }
  return Application::WindowProc(hwnd, message, wParam, lParam);
}

HRESULT GameApplication::OnKeyDown(i32 key, LPARAM) {
  if (key >= 0 && key < kKeyDownSize) m_keyDown[key] = 1;
  RouteKeyDown(key);
  m_idleTime = 0.0f;
  return S_OK;
}

HRESULT GameApplication::OnKeyUp(i32 key, LPARAM) {
  if (key >= 0 && key < kKeyDownSize) m_keyDown[key] = 0;
  m_keyRepeat = 0;
  m_idleTime = 0.0f;
  return S_OK;
}

HRESULT GameApplication::OnButtonDown(i32 x, i32 y, MouseButton button) {
  HandleMouseEvent(0, 0, button, x, y);
  m_idleTime = 0.0f;
  return S_OK;
}

HRESULT GameApplication::OnButtonUp(i32 x, i32 y, MouseButton button) {
  HandleMouseEvent(0, button, 0, x, y);
  m_idleTime = 0.0f;
  return S_OK;
}

HRESULT GameApplication::OnDoubleClick(i32, i32, MouseButton) {
  m_idleTime = 0.0f;
  return S_OK;
}

HRESULT GameApplication::OnMouseMove(i32 x, i32 y) {
  HandleMouseEvent(1, 0, 0, x, y);
  return S_OK;
}

HRESULT GameApplication::OnMouseWheel(i32, i32, i32 notches) {
  HandleWheel(notches);
  return S_OK;
}

// ---- Helpers --------------------------------------------------------------------

bool GameApplication::IsActionKey(i32 key, i32 action) const {
  const i32 bound = m_controls.GetKey(action);
  return bound != -1 && bound == key;
}

void GameApplication::PlayClickSound() { PlaySound("click.wav", false, false); }

void GameApplication::HandleDrawingToggleKey(UINT message, WPARAM wParam) {
  if (message != WM_KEYDOWN || wParam != static_cast<WPARAM>(kF8) || m_chatActive) return;
  if (!m_isNetworkGame || !m_isServer || m_battle.LocalTank()) return;
  ShowStatusBox("F8 DRAWING OFF", true);
  m_drawingOff = m_drawingOff ? 0 : 1;
}

// ---- The stylus -------------------------------------------------------------------

void GameApplication::HandleMouseEvent(i32 moved, i32 released, i32 pressed, i32 x, i32 y) {
  PointerState& p = m_pointer;
  if (moved) {
    m_pointerEvent = PointerMove;
  } else if (released >= 1 && released <= 3) {
    static constexpr i32 kUp[4] = {PointerNone, PointerLeftUp, PointerMiddleUp, PointerRightUp};
    m_pointerEvent = kUp[released];
    u8& button = released == 1 ? p.left : released == 2 ? p.middle : p.right;
    u8& previous = released == 1 ? p.prevLeft : released == 2 ? p.prevMiddle : p.prevRight;
    previous = button;
    button = 0;
  } else if (pressed >= 1 && pressed <= 3) {
    static constexpr i32 kDown[4] = {PointerNone, PointerLeftDown, PointerMiddleDown, PointerRightDown};
    m_pointerEvent = kDown[pressed];
    u8& button = pressed == 1 ? p.left : pressed == 2 ? p.middle : p.right;
    u8& previous = pressed == 1 ? p.prevLeft : pressed == 2 ? p.prevMiddle : p.prevRight;
    previous = button;
    button = 1;
  } else {
    return;
  }
  p.SetPointer(x, y);
  if (RoutePointerEvent(true)) PlayClickSound();
}

bool GameApplication::RoutePointerEvent(bool real) {
  const i32 event = m_pointerEvent;
  if (real) {
    if (m_pointer.deltaX != 0 || m_pointer.deltaY != 0) {
      m_pointerIdleTime = 0.0f;
      m_idleTime = 0.0f;
      m_tooltipPopups.Clear();
    }
    if (event == PointerLeftDown) {
      m_pressTimer.Reset();
      m_pressRepeatTimer.Reset();
    } else if (event == PointerLeftUp) {
      m_doubleTap = m_releaseTimer.GetElapsedTicks() <= kDoubleTapMs ? 1 : 0;
      m_releaseTimer.Reset();
    }
  }
  const bool tap = event == PointerLeftUp;
  // The Customize Controls overlay takes only its own taps.
  if (m_controlsScreenOpen) return tap && m_controlsOverlay && m_controlsOverlay->Pointer(event);

  return ScreenFor(m_state).Pointer(event);
}

// ---- Characters and the wheel ----------------------------------------------------

void GameApplication::HandleCharacter(char c) {
  if (m_chatActive) {
    if (c == kBackspace) {
      if (m_chatInput.Length() > 0) m_chatInput.Erase(m_chatInput.Length() - 1, 1);
    } else if (IsPrintable(c) && static_cast<i32>(m_chatInput.Length()) < kMaxChatLength) {
      m_chatInput.AppendChar(c);
    }
    return;
  }
  ScreenFor(m_state).Character(c);
}

void GameApplication::HandleWheel(i32 notches) {
  m_idleTime = 0.0f;
  ScreenFor(m_state).Wheel(notches);
}

// ---- Keys -------------------------------------------------------------------------

void GameApplication::RouteKeyDown(i32 key) {
  // The Customize Controls overlay takes every key while it is open.
  if (m_controlsScreenOpen) {
    if (m_controlsOverlay) m_controlsOverlay->Key(key);
    return;
  }
  if (IsActionKey(key, ControlScreenShot)) {
    String folder;
    TakeScreenShot(g_screen, GetProfilePath(folder, nullptr).CStr(), *this);
    PlayClickSound();
    return;
  }
  // The desktop window's own switch, between full screen and its window.
  if (IsActionKey(key, ControlToggleFullScreen)) {
    plat::ToggleDesktopFullScreen(m_hwnd);
    return;
  }
  // Keys write into the chat line through characters; Exit closes it.
  if (m_chatActive) {
    if (IsActionKey(key, ControlChatTaunt)) {
      // An empty line is nobody's message: it is not sent.
      const Tank* local = m_battle.LocalTank();
      if (m_chatInput.Length() > 0) SendChat(m_chatInput.CStr(), local ? local->m_id : 0);
      m_chatInput = String();
      // Without a keyboard the lobby keeps its on-screen keyboard up.
      if (!(m_state == StateLobby && m_noKeyboard)) m_chatActive = 0;
    } else if (IsActionKey(key, ControlExit)) {
      m_chatActive = 0;
    }
    return;
  }

  ScreenFor(m_state).Key(key);
}
