// The project's gx library, loaded the way the program loads it, over the
// platform's DirectDraw and emulated screen.
#include <gtest/gtest.h>

#include <cstring>

#include "gx/gx_api.h"
#include "platform/backend.h"
#include "platform/win32.h"
#include "support/window_fixture.h"

namespace {

class GxLibrary : public testing_support::WindowTest {
 protected:
  // Points the program directory at the build's gx folder before loading, so the library resolves
  // its surroundings as it does in the program; the five calls every test needs are then bound
  // once here.
  void SetUp() override {
    WindowTest::SetUp();
    plat::OverrideSetting(plat::Setting::ProgramDir, GX_LIBRARY_DIR);
    m_lib = LoadLibraryW(L"gx.dll");
    ASSERT_NE(m_lib, nullptr) << plat::LastModuleErrorText();
    Bind(L"?GXOpenDisplay@@YAHPAUHWND__@@K@Z", &open);
    Bind(L"?GXCloseDisplay@@YAHXZ", &close);
    Bind(L"?GXBeginDraw@@YAPAXXZ", &begin);
    Bind(L"?GXGetDisplayProperties@@YA?AUGXDisplayProperties@@XZ", &properties);
    Bind(L"?GXGetDefaultKeys@@YA?AUGXKeyList@@H@Z", &keys);
  }
  void TearDown() override {
    // close stays null when SetUp stopped before binding it; calling it otherwise releases any
    // display a test left open before the library is unloaded.
    if (close) close();
    FreeLibrary(m_lib);
    WindowTest::TearDown();
  }
  template <class Fn>
  void Bind(const wchar_t* name, Fn* out) {
    // Looks the export up by its exact decorated name, so a name with a different signature
    // encoding fails here rather than resolving.
    FARPROC p = GetProcAddressW(m_lib, name);
    ASSERT_NE(p, nullptr) << plat::Narrow(name);
    // Copies the address bits into the typed pointer, since FARPROC does not convert to the
    // caller's function type; an assertion failure returns only from Bind, so callers that go on
    // check the pointer again.
    std::memcpy(out, &p, sizeof p);
  }
  HMODULE m_lib = nullptr;
  GxOpenDisplayFn open = nullptr;
  GxIntFn close = nullptr;
  GxBeginDrawFn begin = nullptr;
  GxGetDisplayPropertiesFn properties = nullptr;
  GxGetDefaultKeysFn keys = nullptr;
};

// Five names bound in SetUp, the six here and GXSetViewport make twelve; each of the six
// no-argument calls must return 1.
TEST_F(GxLibrary, AllTwelveDecoratedNamesResolveAndTheOthersAnswerOne) {
  const wchar_t* ones[] = {L"?GXEndDraw@@YAHXZ", L"?GXOpenInput@@YAHXZ", L"?GXCloseInput@@YAHXZ",
                           L"?GXSuspend@@YAHXZ", L"?GXResume@@YAHXZ",    L"?GXIsDisplayDRAMBuffer@@YAHXZ"};
  for (const wchar_t* name : ones) {
    GxIntFn fn = nullptr;
    Bind(name, &fn);
    ASSERT_NE(fn, nullptr);
    EXPECT_EQ(fn(), 1) << plat::Narrow(name);
  }
  GxSetViewportFn viewport = nullptr;
  Bind(L"?GXSetViewport@@YAHKKKK@Z", &viewport);
  EXPECT_EQ(viewport(0, 320, 0, 0), 1);
  EXPECT_EQ(close(), 1);
}

TEST_F(GxLibrary, PropertiesFollowTheScreen) {
  GXDisplayProperties p = properties();
  // On the default 240x320 screen at 16 bits a pixel takes 2 bytes, so a row is 240 * 2 = 480
  // bytes.
  EXPECT_EQ(p.cxWidth, 240u);
  EXPECT_EQ(p.cyHeight, 320u);
  EXPECT_EQ(p.cbxPitch, 2);
  EXPECT_EQ(p.cbyPitch, 480);
  EXPECT_EQ(p.cBPP, 16);
  EXPECT_EQ(p.ffFormat, 0xA0u);
  plat::SetScreenSize(320, 240);
  // The properties are read from the current screen on each call: at 320 wide a row becomes 320 *
  // 2 = 640 bytes.
  EXPECT_EQ(properties().cbyPitch, 640);
}

TEST_F(GxLibrary, DefaultKeysIgnoreTheirArgument) {
  // Three different option values must give the same eight keys.
  for (int options : {0, 2, 3}) {
    const GXKeyList k = keys(options);
    const u16 got[8] = {k.vkUp, k.vkDown, k.vkLeft, k.vkRight, k.vkA, k.vkB, k.vkC, k.vkStart};
    const u16 want[8] = {38, 40, 37, 39, 114, 113, 27, 9};
    EXPECT_EQ(std::memcmp(got, want, sizeof got), 0) << options;
    EXPECT_EQ(k.ptUp.x, 0);
  }
}

TEST_F(GxLibrary, FrameBufferIsTheLockedScreenOnlyWhileOpen) {
  // Before a display is open there is no frame buffer to hand out.
  EXPECT_EQ(begin(), nullptr);
  ASSERT_EQ(open(nullptr, GX_FULLSCREEN), 1);
  EXPECT_EQ(begin(), plat::ScreenPixels());
  EXPECT_TRUE(plat::PrimarySurfaceLocked());
  EXPECT_EQ(plat::LiveDirectDrawObjects(), 2);  // the queried interface and the surface
  EXPECT_EQ(close(), 1);
  EXPECT_EQ(begin(), nullptr);
  EXPECT_FALSE(plat::PrimarySurfaceLocked());
  EXPECT_EQ(plat::LiveDirectDrawObjects(), 0);
}

// A frame written between GXBeginDraw and GXEndDraw is on the desktop when
// GXEndDraw returns, as on the handheld's own display, not only at the
// program's next idle pass: a "please wait" box presented just before a
// blocking call must be seen while it blocks.
TEST_F(GxLibrary, EndDrawPutsTheFrameOnTheDesktop) {
  // A visible window of the screen's size gives GXOpenDisplay a real owner to present into.
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"Gx WndCls";
  ASSERT_NE(RegisterClassW(&wc), 0);
  HWND hwnd = CreateWindowExW(0, L"Gx WndCls", L"Gx", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  GxIntFn end = nullptr;
  Bind(L"?GXEndDraw@@YAHXZ", &end);
  ASSERT_EQ(open(hwnd, GX_FULLSCREEN), 1);
  auto* frame = static_cast<u16*>(begin());
  ASSERT_NE(frame, nullptr);
  // Pixel i holds i * 5 + 1 truncated to 16 bits, for example pixel 331 holds 1656; sampling every
  // 331st pixel then checks positions across the whole frame.
  for (int i = 0; i < 240 * 320; ++i) frame[i] = static_cast<u16>(i * 5 + 1);
  EXPECT_EQ(end(), 1);
  const std::vector<u16>& shown = plat::NullBackendShownFrame();
  ASSERT_EQ(shown.size(), 240u * 320u);
  for (int i = 0; i < 240 * 320; i += 331) EXPECT_EQ(shown[i], static_cast<u16>(i * 5 + 1)) << i;
}

TEST_F(GxLibrary, DirectDrawFailuresReleaseEverything) {
  // Each case arms one DirectDraw fault and states what GXOpenDisplay must return; only a single
  // lost lock that restores cleanly still opens.
  struct Case {
    const char* name;
    plat::DirectDrawFaults faults;
    int opens;
  } cases[] = {
      {"create", {.createFails = true}, 0},
      {"query", {.queryFails = true}, 0},
      {"surface", {.createSurfaceFails = true}, 0},
      {"lock", {.lockFails = true}, 0},
      {"lost once", {.lostLocks = 1}, 1},
      {"lost forever", {.lostLocks = -1}, 0},
      {"restore fails", {.lostLocks = 1, .restoreFails = true}, 0},
      {"padded rows", {.extraPitchBytes = 8}, 0},
  };
  for (const Case& c : cases) {
    plat::SetDirectDrawFaults(c.faults);
    EXPECT_EQ(open(nullptr, GX_FULLSCREEN), c.opens) << c.name;
    if (c.opens) {
      EXPECT_EQ(begin(), plat::ScreenPixels()) << c.name;
      close();
    } else {
      EXPECT_EQ(begin(), nullptr) << c.name;
    }
    // Whether or not the open succeeded, every DirectDraw object it made must be released and the
    // surface left unlocked before the next case arms its fault.
    EXPECT_EQ(plat::LiveDirectDrawObjects(), 0) << c.name;
    EXPECT_FALSE(plat::PrimarySurfaceLocked()) << c.name;
  }
}

}  // namespace
