// The gx library: the twelve GAPI display functions over DirectDraw, for
// devices without a GAPI library of their own.
//
// GXOpenDisplay locks the primary surface once for the whole session and
// hands out its pixel pointer as the frame buffer until GXCloseDisplay.
// DirectDraw, the screen metrics and the window calls come from the program
// that loads the library (it exports them); the library keeps no copy of
// the platform layer, so it draws on the program's own screen.
#include <initializer_list>

#include "gx/gx_api.h"
#include "platform/ddraw.h"
#include "platform/gdi.h"
#include "platform/screen.h"
#include "platform/window.h"

namespace {

// A surface that stays lost after this many restores is given up on.
constexpr int kMaxLockAttempts = 100;

IDirectDraw* g_directDraw = nullptr;
IDirectDrawSurface* g_surface = nullptr;
void* g_frameBuffer = nullptr;

void ShowTaskBars(int command) {
  for (const wchar_t* name : {L"HHTaskbar", L"Tray"})
    if (HWND bar = FindWindowW(name, nullptr)) ShowWindow(bar, command);
}

void ReleaseSurface() {
  if (g_surface) g_surface->Release();
  g_surface = nullptr;
  g_frameBuffer = nullptr;
}

void ReleaseDirectDraw() {
  if (g_directDraw) g_directDraw->Release();
  g_directDraw = nullptr;
}

// Locks the surface, restoring it while it reports being lost.
bool LockSurface() {
  DDSURFACEDESC desc{};
  desc.dwSize = sizeof desc;
  HRESULT hr = g_surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
  for (int attempt = 1; hr == DDERR_SURFACELOST && attempt < kMaxLockAttempts; ++attempt) {
    if (FAILED(g_surface->Restore())) break;
    hr = g_surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
  }
  if (FAILED(hr)) return false;
  // Rows padded beyond 2 x width would be drawn skewed: refuse them.
  if (desc.lPitch != 2 * GetSystemMetrics(SM_CXSCREEN) || !desc.lpSurface) {
    g_surface->Unlock(nullptr);
    return false;
  }
  g_frameBuffer = desc.lpSurface;
  return true;
}

}  // namespace

extern "C" {

int GxOpenDisplay(HWND, u32) {
  if (g_directDraw) return 0;  // already open
  IDirectDraw* first = nullptr;
  if (FAILED(DirectDrawCreate(nullptr, &first, nullptr)) || !first) return 0;
  void* queried = nullptr;
  const HRESULT hr = first->QueryInterface(IID_IDirectDraw, &queried);
  first->Release();  // the queried interface holds its own reference
  if (FAILED(hr) || !queried) return 0;
  g_directDraw = static_cast<IDirectDraw*>(queried);
  g_directDraw->SetCooperativeLevel(nullptr, DDSCL_NORMAL);

  DDSURFACEDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  if (SUCCEEDED(g_directDraw->CreateSurface(&desc, &g_surface, nullptr)) && g_surface) {
    if (LockSurface()) {
      ShowTaskBars(SW_HIDE);
      return 1;
    }
    ReleaseSurface();
  }
  g_surface = nullptr;
  ReleaseDirectDraw();
  return 0;
}

int GxCloseDisplay() {
  if (g_surface) {
    g_surface->Unlock(nullptr);
    ReleaseSurface();
  }
  ReleaseDirectDraw();
  ShowTaskBars(SW_SHOWNA);
  return 1;
}

void* GxBeginDraw() { return g_frameBuffer; }

// The surface stays locked, so there is nothing to end; but the frame written
// into it is put on the desktop now, as it would be on the handheld's own
// display, rather than at the program's next idle pass.
int GxEndDraw() {
  GdiFlush();
  return 1;
}
int GxOpenInput() { return 1; }
int GxCloseInput() { return 1; }
int GxSuspend() { return 1; }
int GxResume() { return 1; }
int GxIsDisplayDRAMBuffer() { return 1; }
int GxSetViewport(u32, u32, u32, u32) { return 1; }

GXDisplayProperties GxGetDisplayProperties() {
  GXDisplayProperties p{};
  p.cxWidth = static_cast<u32>(GetSystemMetrics(SM_CXSCREEN));
  p.cyHeight = static_cast<u32>(GetSystemMetrics(SM_CYSCREEN));
  p.cbxPitch = 2;
  p.cbyPitch = 2 * static_cast<i32>(p.cxWidth);
  p.cBPP = 16;
  p.ffFormat = kfDirect | kfDirect565;
  return p;
}

GXKeyList GxGetDefaultKeys(int) {
  GXKeyList keys{};
  keys.vkUp = 38;
  keys.vkDown = 40;
  keys.vkLeft = 37;
  keys.vkRight = 39;
  keys.vkA = 114;  // F3
  keys.vkB = 113;  // F2
  keys.vkC = 27;   // Esc
  keys.vkStart = 9;  // Tab
  return keys;
}

// The library's entry function on the handheld; nothing calls it here.
BOOL DllMain(void*, DWORD, void*) { return TRUE; }

}  // extern "C"

// The exports: the handheld's decorated names, '$' for each '@'.
#define GX_EXPORT(decorated, function) \
  asm(".globl \"" decorated "\"\n.set \"" decorated "\", " #function "\n")
GX_EXPORT("?GXOpenDisplay$$YAHPAUHWND__$$K$Z", GxOpenDisplay);
GX_EXPORT("?GXCloseDisplay$$YAHXZ", GxCloseDisplay);
GX_EXPORT("?GXBeginDraw$$YAPAXXZ", GxBeginDraw);
GX_EXPORT("?GXEndDraw$$YAHXZ", GxEndDraw);
GX_EXPORT("?GXOpenInput$$YAHXZ", GxOpenInput);
GX_EXPORT("?GXCloseInput$$YAHXZ", GxCloseInput);
GX_EXPORT("?GXGetDisplayProperties$$YA?AUGXDisplayProperties$$XZ", GxGetDisplayProperties);
GX_EXPORT("?GXGetDefaultKeys$$YA?AUGXKeyList$$H$Z", GxGetDefaultKeys);
GX_EXPORT("?GXSuspend$$YAHXZ", GxSuspend);
GX_EXPORT("?GXResume$$YAHXZ", GxResume);
GX_EXPORT("?GXSetViewport$$YAHKKKK$Z", GxSetViewport);
GX_EXPORT("?GXIsDisplayDRAMBuffer$$YAHXZ", GxIsDisplayDRAMBuffer);
