/*
 * Runs a full-screen program on one window. Run copies the caller's AppConfig and lets only one
 * instance per title go on. RunInstance then calls PreCreateWindow, CreateMainWindow, OpenDisplay
 * and InitInstance, runs the message loop, and finishes with ExitInstance, CloseDisplay and
 * DestroyMainWindow. Subclasses override the virtual hooks, which here succeed without doing
 * anything. OpenDisplay chooses either a GX display with its own back buffer and optional compare
 * cache, or a GDI buffer of the screen's size; Present copies through whichever was opened. Text
 * given to SetError appears in a message box when the window is destroyed.
 */
#include "engine/framework/application.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

#include "engine/framework/gx_copy.h"
#include "engine/framework/gx_display.h"
#include "engine/framework/input_mapping.h"
#include "engine/framework/reg_key.h"
#include "platform/last_error.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "platform/screen.h"
#include "platform/shell.h"
#include "platform/stop_signal.h"
#include "platform/system_info.h"
#include "platform/window.h"

// The destructor clears it only while it still points at the object being destroyed.
Application* g_windowApp = nullptr;

namespace {

constexpr wchar_t kDefaultTitle[] = L"Marw Application";
constexpr wchar_t kClassSuffix[] = L" WndCls";
// Idle posts it to the main window once for each RequestDeactivate, from the loop rather than from
// the caller.
constexpr UINT kDeactivateMessage = WM_USER + 1;
// How long an inactive Idle blocks waiting for input, so the loop does not spin while nothing is
// drawn.
constexpr DWORD kInactiveWaitMs = 250;
// Hides the taskbar, the input-panel button and the start icon; kFullScreenOff shows the same
// three again.
constexpr DWORD kFullScreenOn = SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON;   // 42
constexpr DWORD kFullScreenOff = SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON | SHFS_SHOWSTARTICON;  // 21

// Copies at most size - 1 characters and terminates.
void CopyCut(wchar_t* out, size_t size, const wchar_t* text) {
  // size must be at least 1: for size 4 and "abcdef", m is 3 and out becomes "abc".
  const size_t n = std::wcslen(text);
  const size_t m = n < size - 1 ? n : size - 1;
  std::wmemcpy(out, text, m);
  out[m] = 0;
}

bool EqualsIgnoringCase(const wchar_t* a, const wchar_t* b) {
  // Lower-cases both sides until either string ends; they are equal only if both end together, so
  // "Smart" against "smartphone" is false.
  for (; *a && *b; ++a, ++b)
    if (std::towlower(static_cast<wint_t>(*a)) != std::towlower(static_cast<wint_t>(*b))) return false;
  return *a == *b;
}

}  // namespace

Application::Application() {
  // All -1 marks the whole buffer; Run copies the caller's config over this.
  m_config.m_dirtyRect[0] = m_config.m_dirtyRect[1] = m_config.m_dirtyRect[2] = m_config.m_dirtyRect[3] = -1;
}

Application::~Application() {
  // Unloads the gx library and the GDI buffer, then frees the two GX buffers OpenDisplay
  // allocated; free accepts null.
  m_gx.Unload();
  m_gdi.Destroy();
  std::free(m_gxBackBuffer);
  std::free(m_compareCache);
  if (g_windowApp == this) g_windowApp = nullptr;
}

void Application::LogLine(const char* format, ...) {
  // vsnprintf cuts lines longer than 2047 characters; the same text goes to the log file and to
  // stderr.
  char line[2048];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  m_log.Write(line);
  std::fputs(line, stderr);
}

HRESULT Application::RunDefault(HINSTANCE instance) {
  // Orientation stays 0, so OpenDisplay fails with "Display mode not set." unless a hook such as
  // OnStartup or PreCreateWindow calls SetOrientation.
  AppConfig config{};
  config.m_instance = instance;
  config.m_width = 640;
  config.m_height = 480;
  config.m_bitsPerPixel = 16;
  return Run(config);
}

HRESULT Application::Run(const AppConfig& config) {
  // Every per-run field is reset here so that Run can be called again on the same object.
  m_config = config;
  m_errorText[0] = 0;
  m_hwnd = nullptr;
  m_active = 1;
  m_orientationChanged = 0;
  m_skipFrames = 0;
  Application::m_quit = 0;
  m_deactivateRequest = 0;
  m_waiting = 0;
  // Cleared by the constructor for the first Run; a later Run on the same
  // object must not draw from the paint that opening its window sends,
  // before its display exists.
  m_loopStarted = 0;

  // OnStartup sees the copied config before the default title is filled in.
  OnStartup();

  if (!m_config.m_title) m_config.m_title = kDefaultTitle;
  // With the default title the class is "Marw Application WndCls", cut to kTextSize - 1
  // characters.
  const std::wstring className = std::wstring(m_config.m_title) + kClassSuffix;
  CopyCut(m_className, kTextSize, className.c_str());

  // Stopped before anything began: nothing to undo, nothing written.
  if (plat::StopRequested()) return S_OK;
  // One program per profile: the check takes the instance's name at once,
  // so that of two starts a moment apart only one goes on.
  const plat::InstanceClaim claim = plat::ClaimInstance(m_className, m_config.m_title);
  if (claim == plat::InstanceClaim::Running || claim == plat::InstanceClaim::Failed) {
    // The other instance is found by the same class name and title.
    if (HWND running = FindWindowW(m_className, m_config.m_title)) {
      const bool asked = SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(running) | 1));
      // Either way this start ends with S_OK without making a window.
      std::printf("%ls is already running; %s\n", m_config.m_title,
                  asked ? "asked its window to come forward." : "its window did not answer.");
      std::fflush(stdout);
      return S_OK;
    }
    // Gone in the meantime, or no name could be taken: this start goes on.
  }
  const HRESULT result = RunInstance();
  // Only a claim this start took is released; after Running or Failed it holds nothing of its own.
  if (claim == plat::InstanceClaim::Claimed) plat::ReleaseInstance(m_className, m_config.m_title);
  return result;
}

HRESULT Application::RunInstance() {
  wchar_t platform[128];  // 256 bytes
  // Starts as "unk" so the comparison below reads a defined text if the query fails.
  CopyCut(platform, 128, L"unk");
  // The size is given in bytes: 128 wide characters.
  SystemParametersInfoW(SPI_GETPLATFORMTYPE, sizeof platform, platform, 0);
  // Matches "smartphone" in any letter case; FilterKey hands m_smartphone to KeyPasses.
  if (EqualsIgnoringCase(platform, L"smartphone")) m_smartphone = 1;
  // An exact, case-sensitive match on the OEM text; only then does the class change, which
  // GetRotationCode passes to RotationCode.
  if (SystemParametersInfoW(SPI_GETOEMINFO, sizeof m_oemInfo, m_oemInfo, 0) && std::wcscmp(m_oemInfo, L"MotoQ") == 0)
    m_rotationClass = kRotationClassMotoQ;

  // The profile is first touched by PreCreateWindow: a stop that came
  // before ends the start without writing anything.
  if (plat::StopRequested()) return S_OK;
  HRESULT hr = PreCreateWindow();
  if (FAILED(hr)) {
    LogLine("PCW FAILED\n");
    // Every failure path goes through DestroyMainWindow, which also shows any text set by
    // SetError.
    DestroyMainWindow();
    return hr;
  }
  // Checked after PreCreateWindow, which may still have changed the instance or the title.
  if (!m_config.m_instance || !m_config.m_title) {
    SetError(L"Invalid hinstance or title.", 0);
    DestroyMainWindow();
    return E_FAIL;
  }
  hr = CreateMainWindow();
  if (FAILED(hr)) {
    LogLine("CMW FAILED\n");
    DestroyMainWindow();
    return hr;
  }
  hr = OpenDisplay();
  if (FAILED(hr)) {
    LogLine("OD FAILED\n");
    DestroyMainWindow();
    return hr;
  }
  // A failed InitInstance skips the loop but still runs ExitInstance, CloseDisplay and
  // DestroyMainWindow.
  Application::m_quit = 0;
  if (FAILED(InitInstance())) {
    LogLine("II FAILED\n");
    Application::m_quit = 1;
  }

  while (!Application::m_quit) {
    MSG msg;
    // Only messages for the main window are taken; when none are waiting, Idle runs, so a frame is
    // drawn whenever the queue is empty.
    if (PeekMessageW(&msg, m_hwnd, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) break;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    } else if (FAILED(Idle())) {
      // A failed DrawFrame ends the loop just as Quit does.
      Application::m_quit = 1;
    }
  }

  // ExitInstance's result is ignored. A CloseDisplay failure still destroys the window and then
  // returns its code.
  ExitInstance();
  hr = CloseDisplay();
  if (FAILED(hr)) {
    LogLine("CD FAILED\n");
    DestroyMainWindow();
    return hr;
  }
  hr = DestroyMainWindow();
  return FAILED(hr) ? hr : S_OK;
}

HRESULT Application::Quit() {
  Application::m_quit = 1;
  return S_OK;
}

HRESULT Application::RequestDeactivate() {
  // Only a flag; Idle posts kDeactivateMessage on its next call.
  m_deactivateRequest = 1;
  return S_OK;
}

HRESULT Application::SetSkipFrames(u32 count) {
  // 0 is refused; Idle then draws no frame for the next count calls that would draw, counting down
  // each time.
  if (count == 0) return E_FAIL;
  m_skipFrames = count;
  return S_OK;
}

HRESULT Application::SetOrientation(u32 mode) {
  // Refused once the GDI buffer exists, since that buffer is never turned. Before OpenDisplay, the
  // mode only needs to be nonzero: OpenDisplay applies a mode taken from the flags (GX) or the
  // normal mode (GDI).
  if (m_gdi.m_dc) return E_FAIL;
  m_config.m_orientation = mode;
  m_orientationChanged = 1;
  return S_OK;
}

HRESULT Application::ApplyOrientation(u32 mode) {
  u32 w, h;
  // Normal and half turns keep width and height, and quarter turns swap them: a 240×320 display at
  // kOrientationQuarter gives a 320×240 logical buffer.
  if (mode == kOrientationNormal || mode == kOrientationHalf) {
    w = m_config.m_width;
    h = m_config.m_height;
  } else if (mode == kOrientationQuarter || mode == kOrientationThreeQuarter) {
    w = m_config.m_height;
    h = m_config.m_width;
  } else {
    // Any other value is ignored with S_FALSE and changes nothing.
    return S_FALSE;
  }
  // The GDI buffer is as wide as the screen and is never turned: a turned
  // mode would draw rows of the wrong length into it.
  if (m_gdi.m_dc && mode != kOrientationNormal) return E_FAIL;
  m_config.m_orientation = mode;
  m_config.m_logicalWidth = w;
  m_config.m_logicalHeight = h;
  // A turn moves every pixel's place on screen, so the next Present must treat the whole buffer as
  // changed.
  const HRESULT hr = ForceFullRefresh();
  if (FAILED(hr)) return hr;
  return OnOrientationChanged();
}

HRESULT Application::SetError(const wchar_t* text, u32 code) {
  // A null text stores a fixed message and returns E_FAIL.
  if (!text) {
    CopyCut(m_errorText, kTextSize, L"Invalid error code description.");
    return E_FAIL;
  }
  std::wstring full = text;
  if (code != 0) {
    wchar_t line[40];
    // With E_FAIL as the code, the text gets "\nError code: 0x80004005." appended; the whole text
    // is then cut to kTextSize - 1 characters.
    std::swprintf(line, sizeof line / sizeof line[0], L"\nError code: 0x%x.", code);
    full += line;
  }
  CopyCut(m_errorText, kTextSize, full.c_str());
  return S_OK;
}

HRESULT Application::ForceFullRefresh() {
  m_forceRefresh = 1;
  return S_OK;
}

HRESULT Application::OnActivate() { return S_OK; }
HRESULT Application::OnDeactivate() { return S_OK; }
HRESULT Application::OnRestore() { return S_OK; }
HRESULT Application::OnMinimize() { return S_OK; }
HRESULT Application::OnMaximize() { return S_OK; }
HRESULT Application::OnOrientationChanged() { return S_OK; }
HRESULT Application::OnStartup() { return S_OK; }
HRESULT Application::PreCreateWindow() { return S_OK; }
HRESULT Application::InitInstance() { return S_OK; }
HRESULT Application::ExitInstance() { return S_OK; }
HRESULT Application::PreDestroyWindow() { return S_OK; }
HRESULT Application::OnDestroy() { return S_OK; }
HRESULT Application::DrawFrame() { return S_OK; }
HRESULT Application::OnKeyDown(i32, LPARAM) { return S_OK; }
HRESULT Application::OnKeyUp(i32, LPARAM) { return S_OK; }
HRESULT Application::OnMouseMove(i32, i32) { return S_OK; }
HRESULT Application::OnButtonDown(i32, i32, MouseButton) { return S_OK; }
HRESULT Application::OnButtonUp(i32, i32, MouseButton) { return S_OK; }
HRESULT Application::OnDoubleClick(i32, i32, MouseButton) { return S_OK; }
HRESULT Application::OnMouseWheel(i32, i32, i32) { return S_OK; }

HRESULT Application::CreateMainWindow() {
  WNDCLASSW wc{};
  // Without CS_DBLCLKS the window receives no double-click messages, so OnDoubleClick depends on
  // m_doubleClicks.
  wc.style = CS_HREDRAW | CS_VREDRAW | (m_config.m_doubleClicks ? CS_DBLCLKS : 0);
  wc.lpfnWndProc = StaticWindowProc;
  wc.hInstance = m_config.m_instance;
  wc.hIcon = LoadIconW(m_config.m_instance, MAKEINTRESOURCEW(static_cast<int>(m_config.m_iconId)));
  wc.lpszClassName = m_className;
  if (!RegisterClassW(&wc)) {
    SetError(L"Could not register main window class.", 0);
    return E_FAIL;
  }
  m_config.m_screenWidth = static_cast<u32>(GetSystemMetrics(SM_CXSCREEN));
  m_config.m_screenHeight = static_cast<u32>(GetSystemMetrics(SM_CYSCREEN));
  // Covers the whole screen from 0,0 and passes this object as the creation parameter.
  HWND hwnd = CreateWindowExW(WS_EX_TOPMOST, m_className, m_config.m_title, WS_VISIBLE, 0, 0,
                              static_cast<int>(m_config.m_screenWidth), static_cast<int>(m_config.m_screenHeight),
                              nullptr, nullptr, m_config.m_instance, this);
  if (!hwnd) {
    SetError(L"Could not create main window.", 0);
    return E_FAIL;
  }
  m_hwnd = hwnd;
  SetFocus(m_hwnd);
  ShowWindow(m_hwnd, SW_SHOW);
  UpdateWindow(m_hwnd);
  // Full screen starts only once the window exists; DestroyMainWindow leaves it first.
  SetFullScreen(m_hwnd, true);
  return S_OK;
}

HRESULT Application::DestroyMainWindow() {
  // Leaving full screen first brings the taskbar back before any error box appears.
  SetFullScreen(m_hwnd, false);
  PreDestroyWindow();
  // The error box is owned by the still-existing window, which is destroyed only after the box
  // closes.
  if (m_errorText[0]) {
    const std::wstring caption = std::wstring(m_config.m_title ? m_config.m_title : kDefaultTitle) + L" Error";
    MessageBoxW(m_hwnd, m_errorText, caption.c_str(), MB_ICONHAND | MB_SETFOREGROUND);
  }
  if (m_hwnd) DestroyWindow(m_hwnd);
  m_hwnd = nullptr;
  return S_OK;
}

void Application::SetFullScreen(HWND window, bool on) {
  // The taskbar is looked up by class, "HHTaskbar" first and then "Tray"; if neither is found,
  // only SHFullScreen acts.
  HWND taskbar = FindWindowW(L"HHTaskbar", nullptr);
  if (!taskbar) taskbar = FindWindowW(L"Tray", nullptr);
  if (on) {
    SHFullScreen(window, kFullScreenOn);
    if (taskbar) ShowWindow(taskbar, SW_HIDE);
    // Resized to the metrics CreateMainWindow stored, after the taskbar is hidden.
    MoveWindow(window, 0, 0, static_cast<int>(m_config.m_screenWidth), static_cast<int>(m_config.m_screenHeight), TRUE);
  } else {
    if (taskbar) ShowWindow(taskbar, SW_SHOW);
    SHFullScreen(window, kFullScreenOff);
  }
}

HRESULT Application::OpenDisplay() {
  // An orientation must come from the config or SetOrientation; 0 stops the start here.
  if (m_config.m_orientation == 0) {
    SetError(L"Display mode not set.", static_cast<u32>(E_FAIL));
    return E_FAIL;
  }
  const u32 screenWidth = static_cast<u32>(GetSystemMetrics(SM_CXSCREEN));
  const u32 screenHeight = static_cast<u32>(GetSystemMetrics(SM_CYSCREEN));
  {
    RegKey key;
    DWORD forceGdi = 0;
    // A nonzero forcegdi value under the override key turns GX off for this run, whatever the
    // config asks.
    if (key.Open(HKEY_LOCAL_MACHINE, kEngineOverrideKey, KEY_READ) == ERROR_SUCCESS && key.QueryDword(L"forcegdi", &forceGdi) &&
        forceGdi != 0) {
      LogLine("Registry setting forcing GDI\n");
      m_config.m_flags &= ~kAppUseGx;
    }
  }
  m_gx.m_allowRaw = m_config.m_allowRawFrameBuffer;
  // A square screen always allows the raw frame buffer.
  if (screenWidth == screenHeight) m_gx.m_allowRaw = 1;
  // A failed load is only logged; the run goes on.
  if (!m_gx.Load()) LogLine("gx.init FAILED last error %u\n", static_cast<unsigned>(GetLastError()));
  if (m_gx.GXOpenInput) m_gx.GXOpenInput();

  if (m_config.m_flags & kAppUseGx) {
    if (m_gx.Open(m_hwnd)) {
      // Buffers of an earlier Run were made for that display and those flags.
      std::free(m_gxBackBuffer);
      std::free(m_compareCache);
      m_gxBackBuffer = m_compareCache = nullptr;
      m_cacheInUse = false;
      // The bytes of one screen of pixels: 240×320 at 16 bits is 153,600.
      const size_t bytes = size_t{m_gx.m_width} * m_gx.m_height * (m_gx.m_bitsPerPixel / 8);
      // 0 when any GX property is 0, which would otherwise give an empty buffer.
      if (bytes == 0) {
        SetError(L"GX pixel properties are invalid.\n", static_cast<u32>(E_FAIL));
        return E_FAIL;
      }
      m_gxBackBuffer = static_cast<u16*>(std::calloc(1, bytes));
      // Stored before the null check, so after a failure the config's back buffer is null too.
      m_config.m_backBuffer = m_gxBackBuffer;
      if (!m_gxBackBuffer) {
        SetError(L"Could not allocate GX buffer.\n", static_cast<u32>(E_OUTOFMEMORY));
        return E_OUTOFMEMORY;
      }
      if (!(m_config.m_flags & kAppNoCompareCache)) {
        m_compareCache = static_cast<u16*>(std::calloc(1, bytes));
        if (!m_compareCache) {
          SetError(L"Could not allocate GX cache buffer.\n", static_cast<u32>(E_OUTOFMEMORY));
          return E_OUTOFMEMORY;
        }
        // A fresh cache is all zero; the forced refresh has Present make it stale before the first
        // compared copy.
        ForceFullRefresh();
      }
      m_config.m_width = m_gx.m_width;
      m_config.m_height = m_gx.m_height;
      const u32 flags = m_config.m_flags;
      // The flags are tested in the order 64, 32, 128: flags 0x60 give kOrientationThreeQuarter,
      // and none of them gives the normal mode.
      return ApplyOrientation((flags & kAppGxOrientation64)    ? kOrientationThreeQuarter
                              : (flags & kAppGxOrientation32)  ? kOrientationQuarter
                              : (flags & kAppGxOrientation128) ? kOrientationHalf
                                                               : kOrientationNormal);
    }
    LogLine("gx.Open FAILED\n");
    // A GX display that does not open falls back to GDI, and the cleared flag tells the rest of
    // the run.
    m_config.m_flags &= ~kAppUseGx;
  }
  // Without GX the arrow keys and the start key would all be filtered out:
  // give the key list the keys a gx library hands out.
  m_gx.m_keys = DefaultGxKeys();

  // GDI always runs unturned at the screen's own size, whatever the config asked for.
  m_config.m_orientation = kOrientationNormal;
  m_config.m_width = screenWidth;
  m_config.m_height = screenHeight;
  if (!m_gdi.Create(m_hwnd, screenWidth, screenHeight, m_config.m_bitsPerPixel)) {
    // kAppGdiActive is set only once the buffer exists.
    m_config.m_flags &= ~kAppGdiActive;
    SetError(L"Could not create GDI buffer.\n", static_cast<u32>(E_FAIL));
    return E_FAIL;
  }
  m_config.m_backBuffer = static_cast<u16*>(m_gdi.m_pixels);
  m_config.m_flags |= kAppGdiActive;
  m_config.m_logicalWidth = screenWidth;
  m_config.m_logicalHeight = screenHeight;
  return ApplyOrientation(kOrientationNormal);
}

HRESULT Application::CloseDisplay() {
  // GX input is closed whenever the library supplied the function; the display is closed only if
  // it was opened.
  if (m_gx.GXCloseInput) m_gx.GXCloseInput();
  if (m_gx.m_open) {
    m_gx.GXCloseDisplay();
    m_gx.m_open = 0;
  }
  m_gdi.Destroy();
  return S_OK;
}

HRESULT Application::Idle() {
  // The change flag lasts only until the next Idle.
  if (m_orientationChanged) m_orientationChanged = 0;
  if (m_deactivateRequest) {
    PostMessageW(m_hwnd, kDeactivateMessage, 0, 0);
    m_deactivateRequest = 0;
  }
  // Frames are drawn while active, or always with runWhileInactive; skipped frames count down only
  // on these calls.
  if (m_active || m_config.m_runWhileInactive) {
    if (m_skipFrames > 0) {
      --m_skipFrames;
    } else {
      const HRESULT hr = DrawFrame();
      if (FAILED(hr)) return hr;
    }
  }
  if (!m_active && !m_config.m_runWhileInactive) {
    // Inactive and not running anyway: blocks up to 250 ms for any input instead of spinning.
    MsgWaitForMultipleObjectsEx(0, nullptr, kInactiveWaitMs, QS_ALLINPUT, 0);
    m_waiting = 1;
    m_loopStarted = 1;
    return S_OK;
  }
  m_waiting = 0;
  // Both paths mark the loop as started once the first Idle has run.
  m_loopStarted = 1;
  return S_OK;
}

void Application::MakeCacheStale() {
  // Makes every cached pixel differ from the back buffer by adding 1 to each 16-bit value, so the
  // next compared copy sees every pixel as changed. Two pixels take one 32-bit add through memcpy.
  // If the low half is 0xFFFF, it wraps to 0 and carries 2 into the high half, so both halves
  // still differ.
  const size_t pixels = size_t{m_config.m_logicalWidth} * m_config.m_logicalHeight;
  const u16* back = m_config.m_backBuffer;
  for (size_t i = 0; i + 1 < pixels; i += 2) {
    u32 pair;
    std::memcpy(&pair, back + i, sizeof pair);
    pair += 0x00010001u;
    std::memcpy(m_compareCache + i, &pair, sizeof pair);
  }
  // An odd pixel count leaves the last pixel for a single 16-bit add.
  if (pixels & 1) m_compareCache[pixels - 1] = static_cast<u16>(back[pixels - 1] + 1);
}

HRESULT Application::Present() {
  // Nothing is copied while inactive; S_FALSE tells the caller so.
  if (!m_active) return S_FALSE;
  bool ok;
  if (m_gx.m_open) {
    // The cache is compared only when it exists and the no-compare flag is off.
    const bool compare = m_compareCache && !(m_config.m_flags & kAppNoCompareCache);
    // The cache is made stale when a full refresh was asked for, or when comparing resumes after a
    // copy that did not use the cache.
    if (m_compareCache && (m_forceRefresh || (compare && !m_cacheInUse))) {
      m_forceRefresh = 0;
      MakeCacheStale();
    }
    m_cacheInUse = compare;
    u32 flags = 0;
    if (!compare) flags |= kGxCopyNoCompare;
    if (m_config.m_flags & kAppPixelCopyLoops) flags |= kGxCopyPixels;
    // Three-quarter and half turns copy in reverse order.
    if (m_config.m_orientation & (kOrientationThreeQuarter | kOrientationHalf)) flags |= kGxCopyReversed;
    const i32* d = m_config.m_dirtyRect;
    i32 rect[4] = {d[0], d[1], d[2], d[3]};
    // An all-zero rectangle means the whole buffer and is passed on as all -1.
    if (!rect[0] && !rect[1] && !rect[2] && !rect[3]) rect[0] = rect[1] = rect[2] = rect[3] = -1;
    ok = m_gx.Present(m_config.m_backBuffer, m_config.m_logicalWidth, m_config.m_logicalHeight, flags, rect[0], rect[1],
                      rect[2], rect[3], m_compareCache);
  } else {
    // The GDI copy always covers the logical size from 0,0; the dirty rectangle is not used.
    ok = m_gdi.Present(m_hwnd, 0, 0, m_config.m_logicalWidth, m_config.m_logicalHeight);
  }
  return ok ? S_OK : E_FAIL;
}

HRESULT Application::GetBackBuffer(u16** out) {
  if (!out) return E_POINTER;
  *out = m_gx.m_open ? m_gxBackBuffer : static_cast<u16*>(m_gdi.m_pixels);
  return S_OK;
}

// Stylus mapping and arrow-key turning both use this code.
u32 Application::GetRotationCode() const { return RotationCode(m_config.m_orientation, m_rotationClass); }

void Application::MapStylusPoint(i32* x, i32* y) const {
  // Gives MapStylus all three sizes (screen, the display the buffer was made for, and logical)
  // together with the rotation code.
  const StylusGeometry g{m_config.m_screenWidth, m_config.m_screenHeight, m_config.m_width, m_config.m_height,
                         m_config.m_logicalWidth, m_config.m_logicalHeight, GetRotationCode()};
  MapStylus(g, x, y);
}

bool Application::FilterKey(i32* key) const {
  // True means the key is dropped; a key that is kept goes through RotateArrowKey with the
  // rotation code.
  if (!KeyPasses(*key, m_gx.m_keys, m_smartphone != 0)) return true;
  *key = RotateArrowKey(*key, GetRotationCode());
  return false;
}
