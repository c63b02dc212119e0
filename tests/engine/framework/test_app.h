// An Application that records its hooks, for driving the framework through
// the null backend.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/framework/application.h"
#include "platform/win32.h"

// Lifecycle hooks append their names to calls, and key and pointer hooks append a description with
// their arguments to input; all return S_OK except PreCreateWindow, InitInstance and DrawFrame,
// whose results a test can set.
class TestApp : public Application {
 public:
  std::vector<std::string> calls;
  // Returned by PreCreateWindow after onPreCreate runs, so a test can make window creation fail.
  HRESULT preCreateResult = S_OK;
  // Returned by InitInstance after onInit runs.
  HRESULT initResult = S_OK;
  int frames = 0;
  int quitAfter = 1;  // DrawFrame calls Quit on this frame (0: never)
  // Runs inside DrawFrame before the quit check; its result is DrawFrame's.
  std::function<HRESULT(TestApp&)> onFrame;
  std::function<void(TestApp&)> onInit;
  std::function<void(TestApp&)> onPreCreate;
  // Every message the window procedure sees, before the framework's handling.
  std::function<void(TestApp&, UINT)> onMessage;
  std::vector<std::string> input;  // key and pointer hooks, with their arguments

  // A 16-bit, normal-orientation configuration with raw frame buffer allowed; flags and title come
  // from the caller.
  static AppConfig Config(u32 flags = 0, const wchar_t* title = L"Test") {
    AppConfig c{};
    c.m_instance = GetModuleHandleW(nullptr);
    c.m_title = title;
    c.m_flags = flags;
    c.m_orientation = kOrientationNormal;
    c.m_bitsPerPixel = 16;
    c.m_iconId = 104;
    c.m_allowRawFrameBuffer = 1;
    return c;
  }

  HRESULT OnActivate() override { return Note("OnActivate"); }
  HRESULT OnDeactivate() override { return Note("OnDeactivate"); }
  HRESULT OnRestore() override { return Note("OnRestore"); }
  HRESULT OnMinimize() override { return Note("OnMinimize"); }
  HRESULT OnMaximize() override { return Note("OnMaximize"); }
  HRESULT OnOrientationChanged() override { return Note("OnOrientationChanged"); }
  HRESULT OnStartup() override { return Note("OnStartup"); }
  HRESULT PreCreateWindow() override {
    Note("PreCreateWindow");
    if (onPreCreate) onPreCreate(*this);
    return preCreateResult;
  }
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    // The hook runs before Application::WindowProc, so it also sees messages the framework handles
    // itself.
    if (onMessage) onMessage(*this, message);
    return Application::WindowProc(hwnd, message, wParam, lParam);
  }
  HRESULT InitInstance() override {
    Note("InitInstance");
    if (onInit) onInit(*this);
    return initResult;
  }
  HRESULT ExitInstance() override { return Note("ExitInstance"); }
  HRESULT PreDestroyWindow() override { return Note("PreDestroyWindow"); }
  HRESULT OnDestroy() override { return Note("OnDestroy"); }
  HRESULT DrawFrame() override {
    Note("DrawFrame");
    // The count goes up before onFrame, so onFrame sees 1 on the first frame, and Quit comes after
    // it, so that frame's result is still returned.
    ++frames;
    HRESULT hr = onFrame ? onFrame(*this) : S_OK;
    if (quitAfter && frames >= quitAfter) Quit();
    return hr;
  }
  HRESULT OnKeyDown(i32 key, LPARAM) override { return Input("down " + std::to_string(key)); }
  HRESULT OnKeyUp(i32 key, LPARAM) override { return Input("up " + std::to_string(key)); }
  HRESULT OnMouseMove(i32 x, i32 y) override { return Input("move " + Point(x, y)); }
  // Entries read like "press 10,20 b0": the point, then the button as its integer value.
  HRESULT OnButtonDown(i32 x, i32 y, MouseButton b) override { return Input("press " + Point(x, y) + Button(b)); }
  HRESULT OnButtonUp(i32 x, i32 y, MouseButton b) override { return Input("release " + Point(x, y) + Button(b)); }
  HRESULT OnDoubleClick(i32 x, i32 y, MouseButton b) override { return Input("double " + Point(x, y) + Button(b)); }
  HRESULT OnMouseWheel(i32 x, i32 y, i32 n) override { return Input("wheel " + Point(x, y) + " " + std::to_string(n)); }

  // Views for the tests.
  HRESULT IdleOnce() { return Idle(); }
  LogFile& Log() { return m_log; }
  void SetActive(bool active) { m_active = active ? 1 : 0; }
  HWND Window() const { return m_hwnd; }
  AppConfig& Cfg() { return m_config; }
  GxDisplay& Gx() { return m_gx; }
  GdiBackBuffer& Gdi() { return m_gdi; }
  bool Active() const { return m_active != 0; }
  u8 KeyState(int key) const { return m_keyState[key]; }
  const wchar_t* ErrorText() const { return m_errorText; }
  const wchar_t* ClassName() const { return m_className; }
  u32 Smartphone() const { return m_smartphone; }
  u32 RotationClassOf() const { return m_rotationClass; }
  u16* CompareCache() const { return m_compareCache; }

 private:
  // Always succeeds, so a recorded lifecycle hook never stops the framework.
  HRESULT Note(const char* name) {
    calls.push_back(name);
    return S_OK;
  }
  HRESULT Input(const std::string& what) {
    input.push_back(what);
    return S_OK;
  }
  static std::string Point(i32 x, i32 y) { return std::to_string(x) + "," + std::to_string(y); }
  static std::string Button(MouseButton b) { return " b" + std::to_string(static_cast<int>(b)); }
};
