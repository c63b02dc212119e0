// The application framework: one full-screen window, a message loop that
// draws a frame whenever no message waits, and a window procedure that turns
// messages into the virtual hooks below, with stylus points and arrow keys
// turned to match the screen orientation. It owns the display (GX through a
// gx library, else GDI), the back buffer, the key-state table and the one
// error box, shown while the window is torn down.
//
// The program derives its application object from Application, overrides
// the hooks it needs and calls Run once from its entry function. Everything
// runs on the thread that called Run.
#pragma once

#include "engine/base/log_file.h"
#include "engine/framework/app_config.h"
#include "engine/framework/gdi_back_buffer.h"
#include "engine/framework/gx_display.h"
#include "platform/types.h"

class Application {
 public:
  static constexpr size_t kTextSize = 260;  // error text and class name, with the terminator
  static constexpr size_t kOemSize = 256;
  static constexpr size_t kKeyStates = 512;

  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The virtual table, in this order.
  virtual HRESULT RunDefault(HINSTANCE instance);
  virtual HRESULT Run(const AppConfig& config);
  virtual HRESULT Quit();
  virtual HRESULT RequestDeactivate();
  virtual HRESULT SetSkipFrames(u32 count);
  virtual HRESULT SetOrientation(u32 mode);
  virtual HRESULT ApplyOrientation(u32 mode);
  virtual HRESULT SetError(const wchar_t* text, u32 code);
  virtual HRESULT ForceFullRefresh();
  virtual HRESULT OnActivate();
  virtual HRESULT OnDeactivate();
  virtual HRESULT OnRestore();
  virtual HRESULT OnMinimize();
  virtual HRESULT OnMaximize();
  virtual HRESULT OnOrientationChanged();
  virtual HRESULT OnStartup();
  virtual HRESULT PreCreateWindow();
  virtual HRESULT InitInstance();
  virtual HRESULT ExitInstance();
  virtual HRESULT PreDestroyWindow();
  virtual HRESULT OnDestroy();
  virtual HRESULT DrawFrame();
  virtual HRESULT OnKeyDown(i32 key, LPARAM lParam);
  virtual HRESULT OnKeyUp(i32 key, LPARAM lParam);
  virtual HRESULT OnMouseMove(i32 x, i32 y);
  virtual HRESULT OnButtonDown(i32 x, i32 y, MouseButton button);
  virtual HRESULT OnButtonUp(i32 x, i32 y, MouseButton button);
  virtual HRESULT OnDoubleClick(i32 x, i32 y, MouseButton button);
  virtual HRESULT OnMouseWheel(i32 x, i32 y, i32 notches);
  virtual LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  // Copies the back buffer to the screen: 1 while inactive, 0 when the copy
  // succeeded, else 0x80004005.
  HRESULT Present();
  // The GX back buffer when GX is open, else the GDI buffer's pixels.
  HRESULT GetBackBuffer(u16** out);
  u32 GetRotationCode() const;
  // Screen pixels to back-buffer pixels, in place.
  void MapStylusPoint(i32* x, i32* y) const;
  // True to drop the key; a kept arrow key is turned to the orientation.
  bool FilterKey(i32* key) const;
  static LRESULT StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  HRESULT CreateMainWindow();
  // Run's steps from the platform texts on, once this start holds the
  // program's single-instance name.
  HRESULT RunInstance();
  HRESULT DestroyMainWindow();
  HRESULT OpenDisplay();
  HRESULT CloseDisplay();
  HRESULT Idle();
  void SetFullScreen(HWND window, bool on);
  // The framework's stage and status lines: its own log, and stderr (the
  // only trace of a failed start, since Run's caller ignores the result).
  void LogLine(const char* format, ...) __attribute__((format(printf, 2, 3)));

  HWND m_hwnd = nullptr;
  i32 m_active = 0;
  i32 m_orientationChanged = 0;
  u32 m_skipFrames = 0;
  i32 m_quit = 0;
  i32 m_deactivateRequest = 0;
  i32 m_waiting = 0;
  i32 m_loopStarted = 0;
  LogFile m_log;  // no path unless the application sets one: then it writes nothing
  u32 m_smartphone = 0;
  AppConfig m_config{};
  u32 m_forceRefresh = 0;
  u32 m_rotationClass = kRotationClassNormal;
  wchar_t m_errorText[kTextSize] = {};
  wchar_t m_className[kTextSize] = {};
  wchar_t m_oemInfo[kOemSize] = {};
  GdiBackBuffer m_gdi;
  GxDisplay m_gx;
  u16* m_gxBackBuffer = nullptr;
  u16* m_compareCache = nullptr;
  u8 m_keyState[kKeyStates] = {};
  // Whether the last GX copy used the compare cache: frames copied without
  // it leave the cache behind the screen.
  bool m_cacheInUse = false;

 private:
  void MakeCacheStale();
};

// The object the window procedure serves: set when the main window is
// created, cleared when that object is destroyed.
extern Application* g_windowApp;
