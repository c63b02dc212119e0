/*
 * Tests the window layer against the rules a message loop relies on. These include the messages
 * that create, destroy, minimise and update send before returning, and the order in which
 * PeekMessageW hands out quit, posted, input and paint messages. They also cover which keys
 * TranslateMessage turns into characters and how a fake clock moves while waiting. Further tests
 * find and raise a window from a second process through the single-instance name, check screen
 * metrics and framebuffer addresses, and handle stop requests. Every message that reaches a test
 * window goes through CALLBACK_Record into g_seen, which SetUp clears before each test and Make
 * clears after creation.
 */
#include "platform/window.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/instance_channel.h"
#include "platform/last_error.h"
#include "platform/stop_signal.h"
#include "platform/window_records.h"
#include "support/window_fixture.h"

namespace {

// One message as CALLBACK_Record received it, kept in arrival order in g_seen.
struct Seen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Seen> g_seen;
void* g_createParam = nullptr;

// Window procedure for every test class. It records the message, keeps the WM_CREATE parameter for
// checking, and leaves all handling to DefWindowProcW, so a dispatched paint still validates the
// window.
LRESULT CALLBACK_Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  g_seen.push_back({message, wParam, lParam});
  if (message == WM_CREATE) g_createParam = reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class Windows : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_seen.clear();
    g_createParam = nullptr;
  }
  // Registers the class, ignoring the result because the class may already exist. It then creates
  // a visible 240x320 window whose create parameter is m_marker. Clearing g_seen afterwards leaves
  // only the messages sent after creation.
  HWND Make(const wchar_t* cls = L"Test WndCls", const wchar_t* title = L"Test") {
    WNDCLASSW wc{};
    wc.lpfnWndProc = CALLBACK_Record;
    wc.lpszClassName = cls;
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, cls, title, WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, &m_marker);
    g_seen.clear();
    return hwnd;
  }
  // Removes and dispatches every message for hwnd and returns their ids in order. WM_QUIT is
  // recorded but ends the loop without being dispatched. A pending paint comes back on every peek,
  // and only dispatching it to DefWindowProcW validates the window and lets the loop end.
  std::vector<UINT> Pump(HWND hwnd) {
    std::vector<UINT> order;
    MSG msg;
    while (PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE)) {
      order.push_back(msg.message);
      if (msg.message == WM_QUIT) break;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    return order;
  }
  int m_marker = 0;
};

TEST_F(Windows, CreateSendsOnlyCreateBeforeReturningWithTheParameter) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = CALLBACK_Record;
  wc.lpszClassName = L"Test WndCls";
  ASSERT_NE(RegisterClassW(&wc), 0);
  // The class is found ignoring case: it was registered as "Test WndCls".
  HWND hwnd = CreateWindowExW(WS_EX_TOPMOST, L"test wndcls", L"Test", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr,
                              nullptr, &m_marker);
  ASSERT_NE(hwnd, nullptr);
  // Handles come with bit zero clear. Later tests pass handles with that bit set to
  // SetForegroundWindow.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(hwnd) & 1, 0u);
  // Creation sends WM_CREATE and nothing else before it returns.
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].message, WM_CREATE);
  EXPECT_EQ(g_createParam, &m_marker);
  EXPECT_EQ(CreateWindowExW(0, L"Unknown", L"x", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(Windows, ClassRegistersAgainOnlyOnceItsWindowIsGone) {
  HWND hwnd = Make();
  WNDCLASSW wc{};
  wc.lpfnWndProc = CALLBACK_Record;
  wc.lpszClassName = L"Test WndCls";
  // A second registration fails while a window of the class exists.
  EXPECT_EQ(RegisterClassW(&wc), 0);
  EXPECT_TRUE(DestroyWindow(hwnd));
  EXPECT_NE(RegisterClassW(&wc), 0);
}

TEST_F(Windows, PeekTakesPostedThenInputThenPaintUntilValidated) {
  HWND hwnd = Make();
  // Input is queued before the posted message, yet the posted one comes out first.
  plat::QueueInputMessage(hwnd, WM_KEYDOWN, 'A', 0);
  PostMessageW(hwnd, WM_USER + 1, 0, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1);
  ASSERT_TRUE(PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_KEYDOWN);
  // A new window is invalid: WM_PAINT comes while nothing else waits, and
  // again until someone validates.
  ASSERT_TRUE(PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_PAINT);
  ASSERT_TRUE(PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_PAINT);
  DispatchMessageW(&msg);  // the recorder passes it to DefWindowProcW
  EXPECT_FALSE(PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE));
  ASSERT_EQ(plat::DefWindowProcCalls().size(), 2u);  // WM_CREATE, WM_PAINT
}

TEST_F(Windows, QuitEndsTheLoopWhateverTheWindowFilter) {
  HWND hwnd = Make();
  PostMessageW(hwnd, WM_USER, 0, 0);
  PostQuitMessage(3);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE));
  // WM_QUIT is taken first although it was posted after WM_USER, and the hwnd filter does not hold
  // it back. Its wParam is the code given to PostQuitMessage.
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
  ASSERT_TRUE(PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER);
}

TEST_F(Windows, TranslateMakesCharactersOnlyForBackspaceEnterAndEscape) {
  struct Case {
    WPARAM key;
    bool gives;
  } cases[] = {{8, true}, {13, true}, {27, true}, {'A', false}, {32, false}, {9, false}};
  for (const Case& c : cases) {
    HWND hwnd = Make();
    // Validating first keeps WM_PAINT out of the recorded messages.
    ValidateRect(hwnd, nullptr);
    plat::QueueInputMessage(hwnd, WM_KEYDOWN, c.key, 1);
    Pump(hwnd);
    std::vector<Seen> chars;
    for (const Seen& s : g_seen)
      if (s.message == WM_CHAR) chars.push_back(s);
    ASSERT_EQ(chars.size(), c.gives ? 1u : 0u) << c.key;
    if (c.gives) {
      // The WM_CHAR follows the key-down it was made from and carries the same key code.
      EXPECT_EQ(g_seen[0].message, WM_KEYDOWN);
      EXPECT_EQ(chars[0].wParam, c.key);
    }
    // Destroying each window lets Make register the class again on the next pass.
    DestroyWindow(hwnd);
    g_seen.clear();
  }
}

TEST_F(Windows, DestroySendsDestroyAndDropsQueuedMessages) {
  HWND hwnd = Make();
  PostMessageW(hwnd, WM_USER, 0, 0);
  plat::QueueInputMessage(hwnd, WM_KEYDOWN, 'A', 0);
  ASSERT_TRUE(DestroyWindow(hwnd));
  // Destruction sends WM_DESTROY alone. The posted and queued input messages are dropped, so even
  // an unfiltered peek finds none.
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].message, WM_DESTROY);
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(IsWindow(hwnd));
  // A handle that is already destroyed is refused.
  EXPECT_FALSE(DestroyWindow(hwnd));
}

TEST_F(Windows, MinimiseSendsSizeMinimisedBeforeReturning) {
  HWND hwnd = Make();
  ShowWindow(hwnd, SW_MINIMIZE);
  // Minimising sends WM_SIZE with SIZE_MINIMIZED before ShowWindow returns.
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].message, WM_SIZE);
  EXPECT_EQ(g_seen[0].wParam, SIZE_MINIMIZED);
  EXPECT_TRUE(plat::IsMinimized(hwnd));
  ShowWindow(hwnd, SW_MINIMIZE);  // already minimised: nothing more
  EXPECT_EQ(g_seen.size(), 1u);
}

TEST_F(Windows, UpdateWindowPaintsOnlyAnInvalidWindow) {
  HWND hwnd = Make();
  RECT r;
  // A new window's update region is its whole client area, 240 by 320.
  EXPECT_TRUE(GetUpdateRect(hwnd, &r, FALSE));
  EXPECT_EQ(r.right, 240);
  EXPECT_EQ(r.bottom, 320);
  UpdateWindow(hwnd);
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].message, WM_PAINT);
  // The first WM_PAINT reached DefWindowProcW and validated the window, so this call sends
  // nothing.
  UpdateWindow(hwnd);
  EXPECT_EQ(g_seen.size(), 1u);
  const RECT a{10, 20, 30, 40}, b{50, 5, 60, 25};
  InvalidateRect(hwnd, &a, FALSE);
  InvalidateRect(hwnd, &b, FALSE);
  // The update rect is the bounding box of both: left 10 and bottom 40 come from a, top 5 and
  // right 60 from b.
  ASSERT_TRUE(GetUpdateRect(hwnd, &r, FALSE));
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 5);
  EXPECT_EQ(r.right, 60);
  EXPECT_EQ(r.bottom, 40);
  // Invalidating changes only the update region; the client rect stays 240 wide.
  ASSERT_TRUE(GetClientRect(hwnd, &r));
  EXPECT_EQ(r.right, 240);
}

TEST_F(Windows, WaitAdvancesTheClockOnlyWhenNothingWaits) {
  HWND hwnd = Make();
  DWORD before = GetTickCount();
  // With no message waiting, the wait times out and the fake clock jumps by exactly the 250 ms
  // timeout.
  EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, 250, QS_ALLINPUT, 0), WAIT_TIMEOUT);
  EXPECT_EQ(GetTickCount() - before, 250u);
  PostMessageW(hwnd, WM_USER, 0, 0);
  before = GetTickCount();
  // A posted message ends the wait at once, and the clock does not move.
  EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, 250, QS_ALLINPUT, 0), WAIT_OBJECT_0);
  EXPECT_EQ(GetTickCount(), before);
}

TEST_F(Windows, FindWindowFindsOwnWindowsAndForegroundIgnoresBitZero) {
  HWND hwnd = Make(L"Barrowgun WndCls", L"Barrowgun");
  // The class name matches ignoring case, but the title must match exactly. A class with no window
  // gives null.
  EXPECT_EQ(FindWindowW(L"barrowgun wndcls", L"Barrowgun"), hwnd);
  EXPECT_EQ(FindWindowW(L"Barrowgun WndCls", L"Other"), nullptr);
  EXPECT_EQ(FindWindowW(L"HHTaskbar", nullptr), nullptr);
  // Bit zero set on the handle is ignored: the raise is counted once on hwnd.
  EXPECT_TRUE(SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(hwnd) | 1)));
  EXPECT_EQ(plat::RaiseCount(hwnd), 1);
}

TEST_F(Windows, SecondProcessFindsTheFirstAndRaisesIt) {
  // The child acts as the first instance and the parent as the second. Each side polls up to 1000
  // times at 10 ms, about ten seconds, before giving up.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The first instance: a window that waits to be raised.
    plat::RemoveFakeClock();
    HWND hwnd = Make(L"Barrowgun WndCls", L"Barrowgun");
    // Keeps pumping messages while waiting for the raise count to move from zero.
    for (int i = 0; i < 1000 && plat::RaiseCount(hwnd) == 0; ++i) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      usleep(10000);
    }
    // _exit skips the atexit handlers and stdio flushes that the child inherited from the parent's
    // test runner. The exit code reports success only for exactly one raise.
    _exit(plat::RaiseCount(hwnd) == 1 ? 0 : 1);
  }
  HWND found = nullptr;
  for (int i = 0; i < 1000 && !found; ++i) {
    found = FindWindowW(L"Barrowgun WndCls", L"Barrowgun");
    if (!found) usleep(10000);
  }
  ASSERT_NE(found, nullptr);
  EXPECT_FALSE(IsWindow(found));  // a stand-in for the other process's window
  // A different title does not find the child's window.
  EXPECT_EQ(FindWindowW(L"Barrowgun WndCls", L"Barrowgun!"), nullptr);
  plat::OverrideSetting(plat::Setting::InstanceNamespace, "some-other-namespace");
  // Under another instance namespace the same names find nothing.
  EXPECT_EQ(FindWindowW(L"Barrowgun WndCls", L"Barrowgun"), nullptr);
  // The namespace override is still set, yet the child must count this raise, so the found handle
  // alone is enough to reach it.
  EXPECT_TRUE(SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(found) | 1)));
  int status = 0;
  // Exit status 0 means the child saw exactly one raise.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(Windows, ScreenMetricsFollowTheScreenAndRefuseBadSizes) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 240);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 320);
  // A zero or oversized dimension is refused and leaves the 240 by 320 screen unchanged.
  EXPECT_FALSE(plat::SetScreenSize(0, 320));
  EXPECT_FALSE(plat::SetScreenSize(240, 5000));
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 240);
  // The setting is read as width x height and takes effect on ResetScreen.
  plat::OverrideSetting(plat::Setting::ScreenSize, "320x240");
  plat::ResetScreen();
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);
  plat::OverrideSetting(plat::Setting::ScreenSize, "banana");
  // Whatever the reset prints about the unparsable value is captured and dropped. The screen then
  // falls back to 640 by 480.
  testing::internal::CaptureStderr();
  plat::ResetScreen();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
}

TEST_F(Windows, PhysicalAddressesResolveOnlyInsideTheBackedWindow) {
  // With 2-byte steps, the 320 by 240 screen spans 153600 bytes from its start.
  plat::SetScreenSize(320, 240);
  const u32 base = 0xAC050020;
  auto* screen = reinterpret_cast<u8*>(plat::ScreenPixels());
  struct Case {
    u32 window, address, width, height;
    i32 xPitch, yPitch;
    ptrdiff_t offset;  // -1: null
  } cases[] = {
      {0, base, 240, 320, 2, 480, -1},                  // nothing backed
      {base, base, 320, 240, 2, 640, 0},                // the whole window
      {base, 0xAC0755A0, 240, 320, -640, 2, 0x25580},   // the handheld's turned panel
      {base, 0xAC0755A2, 240, 320, -640, 2, -1},        // one pixel too far
      {base, base + 1, 2, 2, 2, 640, -1},               // odd
      {base, base - 2, 1, 1, 2, 2, -1},                 // below
  };
  // For the turned panel, 0xAC0755A0 - base = 0x25580 = 152960 = 239 * 640. Pixel x = 239 steps
  // back to offset 0, and y = 319 reaches 152960 + 638, the last pixel. Starting 2 bytes later
  // overruns by one pixel. An odd address and one below base are refused too.
  for (const Case& c : cases) {
    plat::SetPhysicalFrameBufferWindow(c.window);
    void* p = plat::ResolveFrameBufferAddress(c.address, c.width, c.height, c.xPitch, c.yPitch);
    if (c.offset < 0) {
      EXPECT_EQ(p, nullptr) << std::hex << c.address;
    } else {
      EXPECT_EQ(p, screen + c.offset) << std::hex << c.address;
    }
  }
}

// The single-instance name is taken at the claim, before the window: a second
// process finds the program running from that moment, its raise request
// waits, and the window, once made, is raised by it.
TEST_F(Windows, AClaimHoldsTheNameBeforeTheWindowAndItsRaiseWaitsForIt) {
  // ready carries the child's claim result to the parent. go holds the child back from opening its
  // window until the parent has claimed, looked up and raised.
  int ready[2];
  int go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The first instance: it claims, and opens its window only later.
    plat::RemoveFakeClock();
    // The child claims the name before any window exists.
    const bool claimed = plat::ClaimInstance(L"Barrowgun WndCls", L"Barrowgun") == plat::InstanceClaim::Claimed;
    // Its own claim is no other instance.
    const bool ownNotFound = FindWindowW(L"Barrowgun WndCls", L"Barrowgun") == nullptr;
    char c = claimed && ownNotFound ? 'y' : 'n';
    // Exit code 3 marks a failed pipe exchange.
    if (write(ready[1], &c, 1) != 1 || read(go[0], &c, 1) != 1) _exit(3);
    HWND hwnd = Make(L"Barrowgun WndCls", L"Barrowgun");
    for (int i = 0; i < 1000 && plat::RaiseCount(hwnd) == 0; ++i) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      usleep(10000);
    }
    _exit(claimed && ownNotFound && plat::RaiseCount(hwnd) == 1 ? 0 : 1);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  // The second start: the name is taken, though no window exists yet.
  EXPECT_EQ(plat::ClaimInstance(L"Barrowgun WndCls", L"Barrowgun"), plat::InstanceClaim::Running);
  HWND found = FindWindowW(L"Barrowgun WndCls", L"Barrowgun");
  ASSERT_NE(found, nullptr);
  // The raise is sent before the window exists and must still reach it: the child counts exactly
  // one once its window is open.
  EXPECT_TRUE(SetForegroundWindow(found));
  ASSERT_EQ(write(go[1], "g", 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
}

// The name is keyed on the profile: the program's folder, however it is
// written. Another folder is another instance; a claim released is free.
TEST_F(Windows, ClaimsAreKeyedOnTheProgramsFolder) {
  plat::OverrideSetting(plat::Setting::ProgramDir, "/tmp");
  EXPECT_EQ(plat::ClaimInstance(L"Barrowgun WndCls", L"Barrowgun"), plat::InstanceClaim::Claimed);
  // The channel name is derived from the class, the title and the program folder.
  const std::string name = plat::InstanceChannelName(L"Barrowgun WndCls", L"Barrowgun");
  plat::OverrideSetting(plat::Setting::ProgramDir, "/tmp/../tmp/");
  // "/tmp/../tmp/" resolves to the same folder as "/tmp", so the derived name is equal.
  EXPECT_EQ(plat::InstanceChannelName(L"Barrowgun WndCls", L"Barrowgun"), name) << "the same folder";
  plat::OverrideSetting(plat::Setting::ProgramDir, "/");
  EXPECT_NE(plat::InstanceChannelName(L"Barrowgun WndCls", L"Barrowgun"), name);
  // A claim under another folder succeeds although the /tmp claim still holds.
  EXPECT_EQ(plat::ClaimInstance(L"Barrowgun WndCls", L"Barrowgun"), plat::InstanceClaim::Claimed);
  // Another process of the first folder finds it taken.
  plat::OverrideSetting(plat::Setting::ProgramDir, "/tmp");
  plat::InstanceListener other;
  // Listening on the held name fails until the claim is released.
  EXPECT_FALSE(other.Listen(name));
  plat::ReleaseInstance(L"Barrowgun WndCls", L"Barrowgun");
  EXPECT_TRUE(other.Listen(name));
}

// A stop asked for from outside (SIGTERM, SIGINT) closes the program's
// window, once; asked before there is one, it waits for the window.
TEST_F(Windows, AStopRequestClosesTheWindowOnceEvenWhenItCameFirst) {
  // A stop requested while no window exists queues nothing, not even WM_QUIT.
  plat::RequestStop();
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  HWND hwnd = Make();
  const std::vector<UINT> first = Pump(hwnd);
  ASSERT_FALSE(first.empty());
  // Once a window exists, the pending stop becomes a single WM_CLOSE, ahead of everything else in
  // the first pump.
  EXPECT_EQ(first.front(), WM_CLOSE);
  EXPECT_EQ(std::count(first.begin(), first.end(), WM_CLOSE), 1);
  const std::vector<UINT> later = Pump(hwnd);
  // The request is used up: a second pump sees no WM_CLOSE.
  EXPECT_EQ(std::count(later.begin(), later.end(), WM_CLOSE), 0);
  // Clears the request so it cannot close a window in a later test.
  plat::ClearStopRequest();
}

}  // namespace
