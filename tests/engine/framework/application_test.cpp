#include "engine/framework/application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/framework/test_app.h"
#include "platform/instance_channel.h"
#include "platform/message_box_records.h"
#include "platform/stop_signal.h"
#include "platform/window_records.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"

namespace {

using Calls = std::vector<std::string>;

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class ApplicationRun : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // No gx library anywhere: GDI unless a test points somewhere.
    plat::OverrideSetting(plat::Setting::ProgramDir, "/nonexistent-barrowgun-dir");
    // Capture starts here and TearDown ends it. Stderr restarts it, so each later check sees only
    // new output.
    testing::internal::CaptureStderr();
  }
  void TearDown() override {
    m_stderr = testing::internal::GetCapturedStderr();
    WindowTest::TearDown();
  }
  // Returns the stderr written since capture last started and then starts a new capture, so each
  // call sees only what came after the previous one.
  std::string Stderr() {
    m_stderr = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    return m_stderr;
  }
  void UseRealGx() { plat::OverrideSetting(plat::Setting::ProgramDir, GX_LIBRARY_DIR); }
  std::string m_stderr;
};

TEST_F(ApplicationRun, HooksRunInLifecycleOrder) {
  TestApp app;
  app.quitAfter = 3;
  EXPECT_EQ(app.Run(TestApp::Config()), S_OK);
  // Each frame counted by quitAfter is one DrawFrame between InitInstance and ExitInstance.
  // OnOrientationChanged comes before InitInstance. Window() returning null afterwards shows the
  // window is gone by the end of Run.
  const Calls expected = {"OnStartup",  "PreCreateWindow", "OnOrientationChanged", "InitInstance",   "DrawFrame",
                          "DrawFrame",  "DrawFrame",       "ExitInstance",         "PreDestroyWindow", "OnDestroy"};
  EXPECT_EQ(app.calls, expected);
  EXPECT_EQ(app.Window(), nullptr);
  EXPECT_TRUE(plat::MessageBoxRecords().empty());
  // A second run in the same process registers the class again.
  TestApp again;
  EXPECT_EQ(again.Run(TestApp::Config()), S_OK);
  // With quitAfter left unset, the run draws exactly one frame.
  EXPECT_EQ(again.frames, 1);
}

// The object outlives Run: a second Run on it paints nothing before its
// display is open and InitInstance has run, as the first one did.
TEST_F(ApplicationRun, SecondRunOfTheSameObjectDrawsOnlyInItsLoop) {
  TestApp app;
  app.quitAfter = 2;
  ASSERT_EQ(app.Run(TestApp::Config()), S_OK);
  // Both records are cleared so the expected list and frame count cover only the second Run.
  app.calls.clear();
  app.frames = 0;
  EXPECT_EQ(app.Run(TestApp::Config()), S_OK);
  const Calls expected = {"OnStartup",  "PreCreateWindow", "OnOrientationChanged", "InitInstance",
                          "DrawFrame",  "DrawFrame",       "ExitInstance",         "PreDestroyWindow", "OnDestroy"};
  EXPECT_EQ(app.calls, expected);
}

TEST_F(ApplicationRun, FailingStagesWriteTheirLineAndShowTheErrorBox) {
  TestApp pcw;
  // When PreCreateWindow fails, Run returns its HRESULT. PreDestroyWindow still runs as the last
  // hook, but OnDestroy never does.
  pcw.preCreateResult = E_INVALIDARG;
  EXPECT_EQ(pcw.Run(TestApp::Config()), E_INVALIDARG);
  EXPECT_NE(Stderr().find("PCW FAILED\n"), std::string::npos);
  EXPECT_EQ(std::find(pcw.calls.begin(), pcw.calls.end(), "OnDestroy"), pcw.calls.end());  // no window was made
  EXPECT_EQ(pcw.calls.back(), "PreDestroyWindow");

  // When InitInstance fails, Run still returns S_OK and draws no frame. It shows the text that
  // SetError stored in a single error box, captioned with the title followed by Error.
  TestApp ii;
  ii.initResult = E_FAIL;
  ii.onInit = [](TestApp& a) { a.SetError(L"Splash missing.", 0x80004005); };
  EXPECT_EQ(ii.Run(TestApp::Config()), S_OK);
  EXPECT_NE(Stderr().find("II FAILED\n"), std::string::npos);
  EXPECT_EQ(ii.frames, 0);
  ASSERT_EQ(plat::MessageBoxRecords().size(), 1u);
  EXPECT_EQ(plat::MessageBoxRecords()[0].text, L"Splash missing.\nError code: 0x80004005.");
  EXPECT_EQ(plat::MessageBoxRecords()[0].caption, L"Test Error");
  EXPECT_EQ(plat::MessageBoxRecords()[0].type, MB_ICONHAND | MB_SETFOREGROUND);
  plat::ResetMessageBoxes();

  // Orientation 0 means no display mode is set, so opening the display fails with E_FAIL and its
  // own message.
  TestApp od;
  AppConfig noMode = TestApp::Config();
  noMode.m_orientation = 0;
  EXPECT_EQ(od.Run(noMode), E_FAIL);
  EXPECT_NE(Stderr().find("OD FAILED\n"), std::string::npos);
  ASSERT_EQ(plat::MessageBoxRecords().size(), 1u);
  EXPECT_EQ(plat::MessageBoxRecords()[0].text, L"Display mode not set.\nError code: 0x80004005.");

  // A null instance makes Run fail at once with its own error text.
  TestApp noInstance;
  AppConfig config = TestApp::Config();
  config.m_instance = nullptr;
  EXPECT_EQ(noInstance.Run(config), E_FAIL);
  EXPECT_EQ(std::wstring(noInstance.ErrorText()), L"Invalid hinstance or title.");
}

TEST_F(ApplicationRun, StageLinesReachTheFrameworkLogOnceItHasAPath) {
  testing_support::TempDir dir;
  const std::string path = dir.Host("framework.txt");
  TestApp app;
  // Once the framework log has a path, stage failure lines are written to that file as well as to
  // stderr.
  app.Log().SetPath(path.c_str());
  app.preCreateResult = E_FAIL;
  app.Run(TestApp::Config());
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("PCW FAILED\n"), std::string::npos);
}

TEST_F(ApplicationRun, SecondInstanceRaisesTheFirstAndStopsBeforePreCreate) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = PlainProc;
  wc.lpszClassName = L"Test WndCls";
  RegisterClassW(&wc);
  // A visible window with TestApp's class name and title means another instance is already
  // running. The second Run then stops after OnStartup with S_OK and raises that window exactly
  // once.
  HWND first = CreateWindowExW(0, L"Test WndCls", L"Test", WS_VISIBLE, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(first, nullptr);
  TestApp second;
  EXPECT_EQ(second.Run(TestApp::Config()), S_OK);
  EXPECT_EQ(second.calls, Calls{"OnStartup"});
  EXPECT_EQ(plat::RaiseCount(first), 1);
}

// Another process that holds the name but has no window yet (it is still
// starting): this start stops at once and asks it to come forward; its
// request waits for that window.
TEST_F(ApplicationRun, ASecondStartWhileTheFirstIsStillStartingStopsBeforePreCreate) {
  // The listener holds the channel name built from class and title, and no window exists.
  plat::InstanceListener first;
  ASSERT_TRUE(first.Listen(plat::InstanceChannelName(L"Test WndCls", L"Test")));
  TestApp second;
  testing::internal::CaptureStdout();
  EXPECT_EQ(second.Run(TestApp::Config()), S_OK);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Test is already running; asked its window to come forward.\n");
  EXPECT_EQ(second.calls, Calls{"OnStartup"});
  // Poll returning 1 shows that one request to come forward arrived.
  EXPECT_EQ(first.Poll(), 1);
}

// A run holds the name from its check to its end; then the next may start.
TEST_F(ApplicationRun, TheInstanceNameIsHeldFromTheCheckToTheEnd) {
  TestApp app;
  bool heldBeforeTheWindow = false;
  // A second listener fails to take the name inside PreCreateWindow, which shows the run holds it
  // before its window exists. The listener after Run succeeds, which shows the name is released at
  // the end.
  app.onPreCreate = [&](TestApp&) {
    plat::InstanceListener other;
    heldBeforeTheWindow = !other.Listen(plat::InstanceChannelName(L"Test WndCls", L"Test"));
  };
  app.quitAfter = 1;
  EXPECT_EQ(app.Run(TestApp::Config()), S_OK);
  EXPECT_TRUE(heldBeforeTheWindow);
  plat::InstanceListener next;
  EXPECT_TRUE(next.Listen(plat::InstanceChannelName(L"Test WndCls", L"Test")));
}

// A stop that came before the profile is touched ends the start with
// nothing begun; one that comes during the start closes the window once it
// is there, so the program ends through its quit path.
TEST_F(ApplicationRun, AStopEndsTheStartBeforeAnythingOrClosesTheWindow) {
  // The stop request is global, so it is cleared after each use to keep it from stopping later
  // runs.
  plat::RequestStop();
  TestApp early;
  EXPECT_EQ(early.Run(TestApp::Config()), S_OK);
  EXPECT_EQ(early.calls, Calls{"OnStartup"});
  plat::ClearStopRequest();

  TestApp during;
  // A stop requested from PreCreateWindow turns into WM_CLOSE once the window exists. The handler
  // quits there, so far fewer than 1000 frames run and ExitInstance still happens.
  during.onPreCreate = [](TestApp&) { plat::RequestStop(); };
  bool closed = false;
  during.onMessage = [&](TestApp& a, UINT message) {
    if (message == WM_CLOSE) {
      closed = true;
      a.Quit();
    }
  };
  during.quitAfter = 1000;
  EXPECT_EQ(during.Run(TestApp::Config()), S_OK);
  plat::ClearStopRequest();
  EXPECT_TRUE(closed);
  EXPECT_LT(during.frames, 1000);
  EXPECT_NE(std::find(during.calls.begin(), during.calls.end(), "ExitInstance"), during.calls.end());
}

TEST_F(ApplicationRun, NullTitleGetsTheDefaultTitleAndClass) {
  TestApp app;
  HWND found = nullptr;
  app.onInit = [&](TestApp&) { found = FindWindowW(L"Marw Application WndCls", L"Marw Application"); };
  // Config(0, nullptr) gives no flags and no title. The window then gets the default title and
  // class name, and FindWindowW finds it during InitInstance.
  app.Run(TestApp::Config(0, nullptr));
  EXPECT_NE(found, nullptr);
  EXPECT_EQ(std::wstring(app.ClassName()), L"Marw Application WndCls");
}

TEST_F(ApplicationRun, DeviceTextsSetSmartphoneAndRotationClass) {
  // The platform text marks a smartphone and the OEM text picks rotation class 1. The match is
  // case-sensitive, since the lower-case form gives class 0.
  plat::OverrideSetting(plat::Setting::PlatformType, "SmartPhone");
  plat::OverrideSetting(plat::Setting::OemInfo, "MotoQ");
  TestApp app;
  app.Run(TestApp::Config());
  EXPECT_EQ(app.Smartphone(), 1u);
  EXPECT_EQ(app.RotationClassOf(), 1u);
  plat::OverrideSetting(plat::Setting::OemInfo, "motoq");
  TestApp other;
  other.Run(TestApp::Config());
  EXPECT_EQ(other.RotationClassOf(), 0u);
}

TEST_F(ApplicationRun, SmallOperations) {
  TestApp app;
  // A 300-character text is cut to 259 characters with no code suffix after it.
  std::wstring long300(300, L'x');
  EXPECT_EQ(app.SetError(long300.c_str(), 0x80004005), S_OK);
  EXPECT_EQ(std::wstring(app.ErrorText()), std::wstring(259, L'x'));
  app.SetError(L"abc", 0x80004005);
  EXPECT_EQ(std::wstring(app.ErrorText()), L"abc\nError code: 0x80004005.");
  EXPECT_EQ(app.SetError(nullptr, 0), E_FAIL);
  EXPECT_EQ(std::wstring(app.ErrorText()), L"Invalid error code description.");
  // Zero skip frames is refused, and a null place to put the back buffer gives E_POINTER.
  EXPECT_EQ(app.SetSkipFrames(0), E_FAIL);
  u16** none = nullptr;
  EXPECT_EQ(app.GetBackBuffer(none), E_POINTER);

  // With a 240x320 config, mode 32 swaps the logical size to 320x240 and calls
  // OnOrientationChanged once. The unknown mode 5 returns S_FALSE and leaves both the orientation
  // and the hook list unchanged.
  app.Cfg().m_width = 240;
  app.Cfg().m_height = 320;
  app.calls.clear();
  EXPECT_EQ(app.ApplyOrientation(32), S_OK);
  EXPECT_EQ(app.Cfg().m_logicalWidth, 320u);
  EXPECT_EQ(app.Cfg().m_logicalHeight, 240u);
  EXPECT_EQ(app.calls, Calls{"OnOrientationChanged"});
  EXPECT_EQ(app.ApplyOrientation(5), S_FALSE);
  EXPECT_EQ(app.Cfg().m_orientation, 32u);
  EXPECT_EQ(app.calls.size(), 1u);
}

TEST_F(ApplicationRun, SkipFramesSkipsExactlyThatManyIdlePasses) {
  TestApp app;
  app.quitAfter = 0;
  app.SetActive(true);
  EXPECT_EQ(app.SetSkipFrames(3), S_OK);
  for (int pass = 1; pass <= 3; ++pass) {
    EXPECT_EQ(app.IdleOnce(), S_OK);
    EXPECT_EQ(app.frames, 0) << pass;
  }
  app.IdleOnce();
  EXPECT_EQ(app.frames, 1);
}

TEST_F(ApplicationRun, GdiModeRefusesTurnedOrientations) {
  TestApp app;
  app.onInit = [](TestApp& a) {
    // In GDI mode the starting orientation is 16. Each turned mode (32, 64, 128) is refused and
    // leaves it unchanged, while applying 16 again succeeds.
    EXPECT_TRUE(a.Cfg().m_flags & kAppGdiActive);
    EXPECT_EQ(a.SetOrientation(32), E_FAIL);
    for (u32 mode : {32u, 64u, 128u}) EXPECT_EQ(a.ApplyOrientation(mode), E_FAIL) << mode;
    EXPECT_EQ(a.Cfg().m_orientation, 16u);
    EXPECT_EQ(a.ApplyOrientation(16), S_OK);
  };
  app.Run(TestApp::Config());
}

TEST_F(ApplicationRun, MessagesBecomeHooks) {
  TestApp app;
  app.onFrame = [](TestApp& a) {
    HWND w = a.Window();
    // The framework answers WM_CLOSE with 0 and WM_ERASEBKGND with 1, and none of the key messages
    // below reach DefWindowProc.
    EXPECT_EQ(SendMessageW(w, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(SendMessageW(w, WM_ERASEBKGND, 0, 0), 1);
    const size_t defBefore = plat::DefWindowProcCalls().size();
    SendMessageW(w, WM_SYSKEYDOWN, 121, 0);        // F10: a hook, no key state
    SendMessageW(w, WM_SYSKEYDOWN, 'A', 0);        // swallowed
    SendMessageW(w, WM_KEYDOWN, 'Q', 0);
    SendMessageW(w, WM_KEYDOWN, 32, 0);            // filtered out
    SendMessageW(w, WM_KEYDOWN, 38, 0);            // up: the GDI key list holds it
    SendMessageW(w, WM_KEYUP, 'Q', 0);
    EXPECT_EQ(plat::DefWindowProcCalls().size(), defBefore);
    EXPECT_EQ(a.KeyState(121), 0);
    // Only the up arrow, which is in the GDI key list, leaves a key state. F10 is reported but
    // sets no state, and the key up clears Q again.
    EXPECT_EQ(a.KeyState(38), 1);
    EXPECT_EQ(a.KeyState('Q'), 0);
    // The wheel delta is divided by 120 and truncated, so -240 gives -2 and 119 gives 0.
    SendMessageW(w, WM_MOUSEWHEEL, MAKEWPARAM(0, -240), MAKELPARAM(5, 6));
    SendMessageW(w, WM_MOUSEWHEEL, MAKEWPARAM(0, 119), MAKELPARAM(5, 6));
    SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
    SendMessageW(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(11, 21));
    SendMessageW(w, WM_RBUTTONUP, 0, MAKELPARAM(1, 2));
    SendMessageW(w, WM_MBUTTONDBLCLK, 0, MAKELPARAM(3, 4));
    return S_OK;
  };
  app.Run(TestApp::Config());
  // Q appears as its code 81. Left, middle and right buttons are reported as b1, b2 and b3. Space
  // and the Alt+A message leave no record.
  const Calls expected = {"down 121", "down 81", "down 38", "up 81", "wheel 5,6 -2", "wheel 5,6 0",
                          "press 10,20 b1", "move 11,21", "release 1,2 b3", "double 3,4 b2"};
  EXPECT_EQ(app.input, expected);
}

TEST_F(ApplicationRun, PaintWhileInactiveInGdiModeDrawsAFrame) {
  TestApp app;
  app.quitAfter = 0;
  // The counter is static so the captureless frame lambda can reach it, and it is reset because a
  // static outlives the test.
  static int paints;
  paints = 0;
  app.onFrame = [](TestApp& a) {
    // Posting WM_USER + 1 on the first frame makes the app inactive. The wait hook then
    // invalidates the window, so the frame seen while inactive comes from a paint.
    if (a.frames == 1) PostMessageW(a.Window(), WM_USER + 1, 0, 0);
    if (!a.Active()) {
      ++paints;
      a.Quit();
    }
    return S_OK;
  };
  // The null backend calls this hook on each wait. It invalidates the whole window so that a
  // WM_PAINT follows.
  plat::SetNullBackendWaitHook([](DWORD, void*) { InvalidateRect(FindWindowW(L"Test WndCls", L"Test"), nullptr, 0); },
                               nullptr);
  app.Run(TestApp::Config());
  EXPECT_EQ(paints, 1);
}

// GX through the project's own gx library over the emulated screen.
class ApplicationGx : public ApplicationRun {
 protected:
  void SetUp() override {
    ApplicationRun::SetUp();
    UseRealGx();
  }
};

TEST_F(ApplicationGx, OpensGxAndPresentsOnTheScreen) {
  TestApp app;
  app.onFrame = [](TestApp& a) {
    // The back buffer handed out is the config's own buffer. A ramp written to it reaches the
    // emulated screen, sampled every 997 pixels. After Run the surface is unlocked and no
    // DirectDraw objects are left.
    EXPECT_TRUE(a.Gx().m_open);
    EXPECT_FALSE(a.Cfg().m_flags & kAppGdiActive);
    u16* back = nullptr;
    a.GetBackBuffer(&back);
    EXPECT_EQ(back, a.Cfg().m_backBuffer);
    for (int i = 0; i < 240 * 320; ++i) back[i] = static_cast<u16>(i);
    EXPECT_EQ(a.Present(), S_OK);
    return S_OK;
  };
  app.Run(TestApp::Config(kAppUseGx));
  EXPECT_EQ(app.frames, 1);
  const u16* screen = plat::ScreenPixels();
  for (int i = 0; i < 240 * 320; i += 997) EXPECT_EQ(screen[i], static_cast<u16>(i));
  EXPECT_FALSE(plat::PrimarySurfaceLocked());
  EXPECT_EQ(plat::LiveDirectDrawObjects(), 0);
}

TEST_F(ApplicationGx, QuarterTurnMapsPixelsAndStylus) {
  TestApp app;
  app.onFrame = [](TestApp& a) {
    EXPECT_EQ(a.Cfg().m_orientation, 32u);
    EXPECT_EQ(a.Cfg().m_logicalWidth, 320u);
    u16* back = a.Cfg().m_backBuffer;
    std::memset(back, 0, 320 * 240 * 2);
    // Logical pixel (5,7) in the 320-wide turned buffer must land at screen column 7, row 319-5.
    // The stylus at screen (10,20) is reported as (300,10).
    back[7 * 320 + 5] = 0xF800;
    a.Present();
    SendMessageW(a.Window(), WM_LBUTTONDOWN, 0, MAKELPARAM(10, 20));
    return S_OK;
  };
  app.Run(TestApp::Config(kAppUseGx | kAppGxOrientation32));
  EXPECT_EQ(plat::ScreenPixels()[(319 - 5) * 240 + 7], 0xF800);
  EXPECT_EQ(app.input, Calls{"press 300,10 b1"});
}

TEST_F(ApplicationGx, CompareCacheWritesOnlyChangesAndStaysRightAcrossNoCompareFrames) {
  // Static so that the captureless frame lambda can call them.
  static const auto fill = [](u16* p, u16 seed) {
    for (int i = 0; i < 240 * 320; ++i) p[i] = static_cast<u16>(i * 7 + seed);
  };
  static const auto screenIs = [](u16 seed) {
    const u16* s = plat::ScreenPixels();
    for (int i = 0; i < 240 * 320; ++i)
      if (s[i] != static_cast<u16>(i * 7 + seed)) return false;
    return true;
  };
  TestApp app;
  app.quitAfter = 5;
  app.onFrame = [](TestApp& a) {
    u16* back = a.Cfg().m_backBuffer;
    u16* screen = plat::ScreenPixels();
    switch (a.frames) {
      case 1:
        fill(back, 1);
        a.Present();
        EXPECT_TRUE(screenIs(1));
        break;
      case 2:  // the same frame again: nothing is written
        std::fill(screen, screen + 240 * 320, 0x1234);
        a.Present();
        EXPECT_EQ(std::count(screen, screen + 240 * 320, 0x1234), 240 * 320);
        break;
      case 3:  // a full refresh writes everything
        a.ForceFullRefresh();
        a.Present();
        EXPECT_TRUE(screenIs(1));
        break;
      case 4:  // cached drawing off: another picture goes out uncompared
        a.Cfg().m_flags |= kAppNoCompareCache;
        fill(back, 2);
        a.Present();
        EXPECT_TRUE(screenIs(2));
        break;
      case 5:  // and on again with the first picture: the cache must not trust itself
        a.Cfg().m_flags &= ~kAppNoCompareCache;
        fill(back, 1);
        // Frame 4 went out without updating the cache, so the cache may still hold picture 1 from
        // frame 3. If it were trusted, nothing would be written and the screen would stay on
        // picture 2.
        a.Present();
        EXPECT_TRUE(screenIs(1));
        break;
    }
    return S_OK;
  };
  app.Run(TestApp::Config(kAppUseGx));
  EXPECT_EQ(app.frames, 5);
}

TEST_F(ApplicationGx, DeactivationMinimisesSuspendsWaitsAndPaintsTheWindowColour) {
  // Points at the fake gx library, whose FakeGxCalls export returns the call counts read below.
  plat::OverrideSetting(plat::Setting::ProgramDir, FAKE_GX_DIR "/program");
  TestApp app;
  app.quitAfter = 2;
  static DWORD deactivatedAt;
  static int waits;
  waits = 0;
  // The first wait invalidates the rectangle (10,20)-(30,40) so the inactive window repaints only
  // that area. The second wait queues WM_ACTIVATE to bring the app back.
  plat::SetNullBackendWaitHook(
      [](DWORD, void*) {
        HWND w = FindWindowW(L"Test WndCls", L"Test");
        if (++waits == 1) {
          const RECT r{10, 20, 30, 40};
          InvalidateRect(w, &r, FALSE);
        } else {
          plat::QueueInputMessage(w, WM_ACTIVATE, WA_ACTIVE, 0);
        }
      },
      nullptr);
  int suspends = -1, resumes = -1;
  app.calls.clear();
  app.onInit = [&](TestApp& a) {
    auto counts = reinterpret_cast<int* (*)()>(GetProcAddressW(a.Gx().m_library, L"FakeGxCalls"));
    ASSERT_NE(counts, nullptr);
    // The frame hook is set from InitInstance so it can capture counts. Frame 1 posts the
    // deactivating message and records the time, and frame 2, after reactivation, reads the
    // counts.
    app.onFrame = [&, counts](TestApp& b) {
      if (b.frames == 1) {
        PostMessageW(b.Window(), WM_USER + 1, 0, 0);
        deactivatedAt = GetTickCount();
      } else {
        suspends = counts()[6];
        resumes = counts()[7];
      }
      return S_OK;
    };
  };
  std::fill(plat::ScreenPixels(), plat::ScreenPixels() + 240 * 320, 0);
  app.Run(TestApp::Config(kAppUseGx));
  EXPECT_EQ(app.frames, 2);
  EXPECT_EQ(suspends, 1);
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(waits, 2);
  EXPECT_EQ(GetTickCount() - deactivatedAt, 500u);  // two 250 ms waits, no frame between
  const u16* screen = plat::ScreenPixels();
  // The invalidated area is filled with the window colour 0xFFFF up to, but not including, its
  // bottom row 40.
  EXPECT_EQ(screen[20 * 240 + 10], 0xFFFF);
  EXPECT_EQ(screen[39 * 240 + 29], 0xFFFF);
  EXPECT_EQ(screen[40 * 240 + 29], 0);
  const auto minimized = std::find(app.calls.begin(), app.calls.end(), "OnMinimize");
  ASSERT_NE(minimized, app.calls.end());
  EXPECT_NE(std::find(minimized, app.calls.end(), "OnActivate"), app.calls.end());
}

TEST_F(ApplicationGx, RegistryForceGdiFallsBackToGdi) {
  // A nonzero forcegdi value under the engine's machine key turns GX off. The registry is reset
  // right after Run so that later tests do not see the value.
  plat::RegistrySetDword(HKEY_LOCAL_MACHINE, L"Software\\Marw\\Corvale Engine", L"forcegdi", 1);
  TestApp forced;
  forced.Run(TestApp::Config(kAppUseGx));
  plat::RegistryReset();
  EXPECT_TRUE(forced.Cfg().m_flags & kAppGdiActive);
  EXPECT_FALSE(forced.Cfg().m_flags & kAppUseGx);
  EXPECT_NE(Stderr().find("Registry setting forcing GDI\n"), std::string::npos);
}

// The object outlives Run, and a later Run may meet another screen and other
// flags: its buffers are made for that run, not left from the one before.
TEST_F(ApplicationGx, RunAgainOnALargerScreenWithoutCacheUsesFreshBuffers) {
  TestApp app;
  app.Run(TestApp::Config(kAppUseGx));
  // The first run, with the compare cache, creates one. The second run, on a 480x640 screen with
  // kAppNoCompareCache, must see no cache and a back buffer big enough for the new screen.
  ASSERT_NE(app.CompareCache(), nullptr);
  plat::SetScreenSize(480, 640);
  app.frames = 0;
  app.quitAfter = 0;
  app.onInit = [](TestApp& a) {
    a.onFrame = [](TestApp& b) {
      EXPECT_EQ(b.CompareCache(), nullptr);
      u16* back = b.Cfg().m_backBuffer;
      for (int i = 0; i < 480 * 640; ++i) back[i] = static_cast<u16>(i * 3);
      EXPECT_EQ(b.Present(), S_OK);
      return b.Quit();
    };
  };
  app.Run(TestApp::Config(kAppUseGx | kAppNoCompareCache));
  const u16* screen = plat::ScreenPixels();
  for (int i = 0; i < 480 * 640; i += 1013) EXPECT_EQ(screen[i], static_cast<u16>(i * 3)) << i;
}

// Its own process: once a library of that name is loaded, the system's search finds it.
TEST_F(ApplicationRun, MissingLibraryFallsBackToGdi) {
  TestApp missing;
  missing.Run(TestApp::Config(kAppUseGx));
  const std::string err = Stderr();
  // Both the failed library load and the failed open are written to stderr, and the run goes on in
  // GDI.
  EXPECT_NE(err.find("gx.init FAILED last error 126\n"), std::string::npos) << err;
  EXPECT_NE(err.find("gx.Open FAILED\n"), std::string::npos);
  EXPECT_TRUE(missing.Cfg().m_flags & kAppGdiActive);
}

}  // namespace
