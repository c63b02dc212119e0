/*
 * Implements the DirectDraw object and its primary surface as reference-counted heap objects that
 * delete themselves in Release when their count reaches zero. Both share one never-destroyed state
 * that holds the injected faults, a live object count and a count of locked surfaces; the plat
 * test hooks set and read that state. DirectDrawCreate makes the DirectDraw object and its
 * CreateSurface makes surfaces. A surface's Lock hands out the emulated screen's pixels and
 * format, and every call is checked against the faults.
 */
#include "platform/ddraw.h"

#include <cstring>

#include "platform/screen.h"

namespace {

struct DirectDrawState {
  plat::DirectDrawFaults faults;
  int live = 0;
  int lockedSurfaces = 0;
};

// Allocated once and never deleted, so the counts can still be read from static destructors and
// after the last Release.
DirectDrawState& D() {
  static DirectDrawState* state = new DirectDrawState;
  return *state;
}

class PrimarySurface final : public IDirectDrawSurface {
 public:
  PrimarySurface() { ++D().live; }

  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (!out) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (!(iid == IID_IDirectDrawSurface)) return DDERR_NOINTERFACE;
    AddRef();
    *out = static_cast<IDirectDrawSurface*>(this);
    return DD_OK;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) {
      // A surface released while still locked leaves the locked count, so PrimarySurfaceLocked
      // does not go on reporting it.
      if (m_locked) --D().lockedSurfaces;
      --D().live;
      delete this;
    }
    return left;
  }

  HRESULT Lock(RECT* rect, DDSURFACEDESC* desc, DWORD, HANDLE) override {
    if (rect || !desc) return DDERR_INVALIDPARAMS;
    plat::DirectDrawFaults& f = D().faults;
    // Lost-lock faults come first. A positive count is used up one lock at a time, and -1 never
    // runs out. Each such lock marks this surface lost until Restore succeeds. Example: lostLocks
    // 2 fails two locks, and the third lock meets m_lost and still fails.
    if (f.lostLocks != 0) {
      if (f.lostLocks > 0) --f.lostLocks;
      m_lost = true;
      return DDERR_SURFACELOST;
    }
    if (m_lost) return DDERR_SURFACELOST;
    if (f.lockFails) return DDERR_GENERIC;
    if (m_locked) return DDERR_SURFACEBUSY;
    m_locked = true;
    ++D().lockedSurfaces;
    // The caller's dwSize is kept across the clearing of the descriptor.
    const DWORD size = desc->dwSize;
    std::memset(desc, 0, sizeof *desc);
    desc->dwSize = size;
    desc->dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_LPSURFACE;
    desc->dwWidth = static_cast<DWORD>(plat::ScreenWidth());
    desc->dwHeight = static_cast<DWORD>(plat::ScreenHeight());
    // Each 16-bit pixel takes two bytes. For example, width 240 with extraPitchBytes 16 gives a
    // pitch of 496.
    desc->lPitch = 2 * plat::ScreenWidth() + f.extraPitchBytes;
    desc->lpSurface = plat::ScreenPixels();
    desc->ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    desc->ddpfPixelFormat.dwFlags = DDPF_RGB;
    desc->ddpfPixelFormat.dwRGBBitCount = 16;
    desc->ddpfPixelFormat.dwRBitMask = 0xF800;
    desc->ddpfPixelFormat.dwGBitMask = 0x07E0;
    desc->ddpfPixelFormat.dwBBitMask = 0x001F;
    desc->ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    return DD_OK;
  }
  HRESULT Unlock(RECT*) override {
    if (!m_locked) return DDERR_NOTLOCKED;
    m_locked = false;
    --D().lockedSurfaces;
    return DD_OK;
  }
  HRESULT Restore() override {
    if (D().faults.restoreFails) return DDERR_GENERIC;
    m_lost = false;
    return DD_OK;
  }

 private:
  ~PrimarySurface() = default;
  ULONG m_refs = 1;
  bool m_locked = false;
  bool m_lost = false;
};

class DirectDraw final : public IDirectDraw {
 public:
  DirectDraw() { ++D().live; }

  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (!out) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (D().faults.queryFails || !(iid == IID_IDirectDraw)) return DDERR_NOINTERFACE;
    AddRef();
    *out = static_cast<IDirectDraw*>(this);
    return DD_OK;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) {
      --D().live;
      delete this;
    }
    return left;
  }
  HRESULT SetCooperativeLevel(HWND, DWORD) override { return DD_OK; }
  HRESULT CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** surface, void* outer) override {
    if (!surface) return DDERR_INVALIDPARAMS;
    *surface = nullptr;
    // Only a descriptor whose caps include the primary surface is accepted; any other request gets
    // no surface.
    if (!desc || outer || !(desc->dwFlags & DDSD_CAPS) || !(desc->ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE))
      return DDERR_INVALIDPARAMS;
    if (D().faults.createSurfaceFails) return DDERR_GENERIC;
    *surface = new PrimarySurface;
    return DD_OK;
  }

 private:
  ~DirectDraw() = default;
  ULONG m_refs = 1;
};

}  // namespace

HRESULT DirectDrawCreate(GUID* driver, IDirectDraw** out, void* outer) {
  if (!out) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  if (driver || outer) return DDERR_INVALIDPARAMS;
  if (D().faults.createFails) return DDERR_GENERIC;
  *out = new DirectDraw;
  return DD_OK;
}

namespace plat {

void SetDirectDrawFaults(const DirectDrawFaults& faults) { D().faults = faults; }
int LiveDirectDrawObjects() { return D().live; }
bool PrimarySurfaceLocked() { return D().lockedSurfaces > 0; }

}  // namespace plat
