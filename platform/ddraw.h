// A DirectDraw subset over the emulated screen: the DirectDraw object, its
// primary surface, and Lock/Unlock/Restore/Release on it. The primary
// surface is the emulated screen itself (16-bit 5-6-5, pitch 2 x width).
//
// The interfaces are our own, shaped like the handheld's: reference counted,
// QueryInterface by GUID. DirectDrawCreate is a C function so that a display
// library loaded at run time can reach it in the program.
//
// Tests inject faults (create, query, surface creation, lock, a surface lost
// a number of times, restore) and read the live object count.
#pragma once

#include "platform/types.h"

extern "C" {

struct GUID {
  u32 Data1;
  u16 Data2;
  u16 Data3;
  u8 Data4[8];
};
using IID = GUID;

struct DDSCAPS {
  DWORD dwCaps;
};

struct DDPIXELFORMAT {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwFourCC;
  DWORD dwRGBBitCount;
  DWORD dwRBitMask;
  DWORD dwGBitMask;
  DWORD dwBBitMask;
  DWORD dwRGBAlphaBitMask;
};

// dwSize is sizeof(DDSURFACEDESC) here (the pointer makes it differ from
// the handheld's 108 bytes).
struct DDSURFACEDESC {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwHeight;
  DWORD dwWidth;
  LONG lPitch;
  DWORD dwBackBufferCount;
  DWORD dwRefreshRate;
  DWORD dwAlphaBitDepth;
  void* lpSurface;
  DDPIXELFORMAT ddpfPixelFormat;
  DDSCAPS ddsCaps;
};

}  // extern "C"

inline bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}

inline constexpr IID IID_IDirectDraw = {0x6C14DB80, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
inline constexpr IID IID_IDirectDrawSurface = {0x6C14DB81, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};

constexpr HRESULT DD_OK = 0;
constexpr HRESULT DDERR_GENERIC = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT DDERR_INVALIDPARAMS = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DDERR_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT DDERR_SURFACELOST = static_cast<HRESULT>(0x887601C2u);
constexpr HRESULT DDERR_SURFACEBUSY = static_cast<HRESULT>(0x887601CEu);
constexpr HRESULT DDERR_NOTLOCKED = static_cast<HRESULT>(0x887602E6u);
constexpr DWORD DDSD_CAPS = 0x1;
constexpr DWORD DDSD_HEIGHT = 0x2;
constexpr DWORD DDSD_WIDTH = 0x4;
constexpr DWORD DDSD_PITCH = 0x8;
constexpr DWORD DDSD_PIXELFORMAT = 0x1000;
constexpr DWORD DDSD_LPSURFACE = 0x800;
constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x200;
constexpr DWORD DDLOCK_WAIT = 0x1;
constexpr DWORD DDSCL_NORMAL = 0x8;
constexpr DWORD DDPF_RGB = 0x40;

class IDirectDrawSurface {
 public:
  virtual HRESULT QueryInterface(const IID& iid, void** out) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // Whole surface only (rect null). Fills lpSurface, lPitch, size and format.
  virtual HRESULT Lock(RECT* rect, DDSURFACEDESC* desc, DWORD flags, HANDLE event) = 0;
  virtual HRESULT Unlock(RECT* rect) = 0;
  virtual HRESULT Restore() = 0;

 protected:
  ~IDirectDrawSurface() = default;
};

class IDirectDraw {
 public:
  virtual HRESULT QueryInterface(const IID& iid, void** out) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  virtual HRESULT SetCooperativeLevel(HWND hwnd, DWORD flags) = 0;
  // Only DDSCAPS_PRIMARYSURFACE surfaces; outer must be null.
  virtual HRESULT CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** surface, void* outer) = 0;

 protected:
  ~IDirectDraw() = default;
};

// Driver and outer must be null.
extern "C" HRESULT DirectDrawCreate(GUID* driver, IDirectDraw** out, void* outer);

namespace plat {

struct DirectDrawFaults {
  bool createFails = false;
  bool queryFails = false;
  bool createSurfaceFails = false;
  bool lockFails = false;      // a failure other than "lost"
  int lostLocks = 0;           // this many locks report a lost surface; -1: every one
  bool restoreFails = false;
  LONG extraPitchBytes = 0;    // pads the pitch a lock reports
};

void SetDirectDrawFaults(const DirectDrawFaults& faults);
// DirectDraw objects and surfaces not yet released.
int LiveDirectDrawObjects();
// Whether the primary surface is locked now.
bool PrimarySurfaceLocked();

}  // namespace plat
