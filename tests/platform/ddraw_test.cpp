/*
 * Checks the DirectDraw emulation inside the WindowTest fixture. A primary surface created through
 * the usual calls locks straight onto the platform screen buffer, and lock state and the number of
 * live objects are tracked. Faults set through SetDirectDrawFaults make creation, QueryInterface
 * or locking fail on demand, and releasing a surface while it is locked drops the lock.
 */
#include "platform/ddraw.h"

#include <gtest/gtest.h>

#include "support/window_fixture.h"

namespace {

class DirectDraw : public testing_support::WindowTest {};

TEST_F(DirectDraw, PrimarySurfaceLocksOntoTheEmulatedScreen) {
  IDirectDraw* first = nullptr;
  ASSERT_EQ(DirectDrawCreate(nullptr, &first, nullptr), DD_OK);
  IDirectDraw* dd = nullptr;
  ASSERT_EQ(first->QueryInterface(IID_IDirectDraw, reinterpret_cast<void**>(&dd)), DD_OK);
  // dd stays usable after first is released, so QueryInterface gave it a reference of its own; the
  // count of 2 below is the DirectDraw object and the surface.
  first->Release();
  EXPECT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
  DDSURFACEDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  IDirectDrawSurface* surface = nullptr;
  ASSERT_EQ(dd->CreateSurface(&desc, &surface, nullptr), DD_OK);
  ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  EXPECT_EQ(desc.lpSurface, plat::ScreenPixels());
  // A pitch of 480 bytes is 240 pixels x 2 bytes, a 16-bit format whose red mask is the top five
  // bits.
  EXPECT_EQ(desc.lPitch, 480);
  EXPECT_EQ(desc.dwWidth, 240u);
  EXPECT_EQ(desc.dwHeight, 320u);
  EXPECT_EQ(desc.ddpfPixelFormat.dwRBitMask, 0xF800u);
  EXPECT_TRUE(plat::PrimarySurfaceLocked());
  EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
  EXPECT_EQ(surface->Unlock(nullptr), DD_OK);
  EXPECT_EQ(surface->Unlock(nullptr), DDERR_NOTLOCKED);
  EXPECT_EQ(plat::LiveDirectDrawObjects(), 2);
  surface->Release();
  dd->Release();
  EXPECT_EQ(plat::LiveDirectDrawObjects(), 0);
}

TEST_F(DirectDraw, InjectedFaults) {
  plat::DirectDrawFaults f;
  f.createFails = true;
  plat::SetDirectDrawFaults(f);
  IDirectDraw* dd = nullptr;
  EXPECT_LT(DirectDrawCreate(nullptr, &dd, nullptr), 0);
  // A failed create leaves the out pointer null.
  EXPECT_EQ(dd, nullptr);

  f = {};
  f.queryFails = true;
  plat::SetDirectDrawFaults(f);
  ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
  void* other = nullptr;
  EXPECT_LT(dd->QueryInterface(IID_IDirectDraw, &other), 0);

  f = {};
  // Two losses are queued: each Lock that meets one fails, and the surface then stays lost until
  // Restore, so a lock between a loss and its Restore also fails; once both are used up, the lock
  // succeeds.
  f.lostLocks = 2;
  plat::SetDirectDrawFaults(f);
  DDSURFACEDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  IDirectDrawSurface* surface = nullptr;
  ASSERT_EQ(dd->CreateSurface(&desc, &surface, nullptr), DD_OK);
  EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
  EXPECT_EQ(surface->Restore(), DD_OK);
  EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
  EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);  // not restored yet
  EXPECT_EQ(surface->Restore(), DD_OK);
  EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  surface->Release();  // released while locked: the lock goes with it
  EXPECT_FALSE(plat::PrimarySurfaceLocked());
  dd->Release();
  EXPECT_EQ(plat::LiveDirectDrawObjects(), 0);
}

}  // namespace
