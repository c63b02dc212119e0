// One headless run of the real SDL backend (SDL's dummy video driver): the
// window opens, pushed desktop events arrive as the right messages, and a
// flushed frame can be read back from the window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/input_script.h"
#include "platform/keys.h"
#include "platform/sdl_keys.h"
#include "platform/shell.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"

namespace {

struct Seen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Seen> g_seen;

LRESULT Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) g_seen.push_back({message, wParam, lParam});
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class SdlBackend : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    plat::SelectBackend(plat::BackendKind::Sdl);
    plat::OverrideSetting(plat::Setting::Zoom, "2");
    WNDCLASSW wc{};
    wc.lpfnWndProc = Record;
    wc.lpszClassName = L"Sdl WndCls";
    ASSERT_NE(RegisterClassW(&wc), 0);
    m_hwnd = CreateWindowExW(0, L"Sdl WndCls", L"Sdl", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_hwnd, nullptr);
    m_window = static_cast<SDL_Window*>(plat::SdlWindowOf(plat::OpenBackend()));
    ASSERT_NE(m_window, nullptr);
    Drain();
    g_seen.clear();
  }
  void Drain() {
    MSG msg;
    while (PeekMessageW(&msg, m_hwnd, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  void Key(SDL_Keycode sym, bool down, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
  }
  void Button(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }
  // The red, green and blue of a pixel of the window's surface.
  static std::vector<int> WindowPixel(const SDL_Surface* surface, int x, int y) {
    Uint32 value = 0;
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return std::vector<int>{r, g, b};
  }
  // Where the picture lies in the window (window pixels).
  struct PictureFit {
    int x, y, w, h;
  };
  // The 240 x 320 screen on the whole desktop.
  static PictureFit DesktopFit() {
    SDL_DisplayMode desktop;
    EXPECT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    const int zoom = std::max(1, std::min(desktop.w / 240, desktop.h / 320));
    return PictureFit{(desktop.w - 240 * zoom) / 2, (desktop.h - 320 * zoom) / 2, 240 * zoom, 320 * zoom};
  }
  // A blue screen with one red pixel at (7, 10), flushed: the window shows
  // it at `fit` on black, and clicks on it come back as screen pixels.
  void ExpectPictureAt(const PictureFit& fit) {
    const int x = fit.x, y = fit.y, w = fit.w, h = fit.h;
    u16* screen = plat::ScreenPixels();
    for (int i = 0; i < 240 * 320; ++i) screen[i] = 0x001F;  // blue
    screen[10 * 240 + 7] = 0xF800;                           // red
    Drain();
    plat::FlushScreen();
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    ASSERT_NE(surface, nullptr);
    auto pixel = [&](int px, int py) { return WindowPixel(surface, px, py); };
    const std::vector<int> black{0, 0, 0}, blue{0, 0, 255}, red{255, 0, 0};
    if (x > 0) {
      EXPECT_EQ(pixel(x - 1, y + h / 2), black);
    }
    if (y > 0) {
      EXPECT_EQ(pixel(x + w / 2, y - 1), black);
    }
    EXPECT_EQ(pixel(x, y), blue);
    EXPECT_EQ(pixel(x + w - 1, y + h - 1), blue);
    if (w < 240) return;  // scaled down: a pixel may fall between window pixels
    // The red pixel's middle, and a click there.
    const int rx = x + (7 * 2 + 1) * w / 480, ry = y + (10 * 2 + 1) * h / 640;
    EXPECT_EQ(pixel(rx, ry), red);
    g_seen.clear();
    Button(SDL_BUTTON_LEFT, true, rx, ry);
    Button(SDL_BUTTON_LEFT, false, x + w - 1, y + h - 1);
    Drain();
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].lParam, MAKELPARAM(7, 10));
    EXPECT_EQ(g_seen[1].lParam, MAKELPARAM(239, 319));
  }
  HWND m_hwnd = nullptr;
  SDL_Window* m_window = nullptr;
};

TEST_F(SdlBackend, KeysBecomeVirtualKeyMessagesWithCharacters) {
  Key(SDLK_a, true);
  Key(SDLK_a, true, 0, 1);  // auto-repeat is passed on
  Key(SDLK_a, false);
  Key(SDLK_RETURN, true);
  Key(SDLK_F10, true);
  Key(SDLK_x, true, KMOD_LALT);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "a\xC3\xA9\xE2\x82\xAC");  // a, e-acute, euro (not Latin-1: dropped)
  SDL_PushEvent(&text);
  Drain();
  const std::vector<Seen> expected = {
      {WM_KEYDOWN, 'A', 1}, {WM_KEYDOWN, 'A', 1 | (1 << 30)}, {WM_KEYUP, 'A', static_cast<LPARAM>(0xC0000001u)},
      {WM_KEYDOWN, VK_RETURN, 1}, {WM_CHAR, 13, 1}, {WM_SYSKEYDOWN, VK_F10, 1}, {WM_SYSKEYDOWN, 'X', 1},
      {WM_CHAR, 'a', 1}, {WM_CHAR, 0xE9, 1},
  };
  ASSERT_EQ(g_seen.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(g_seen[i].message, expected[i].message) << i;
    EXPECT_EQ(g_seen[i].wParam, expected[i].wParam) << i;
    EXPECT_EQ(g_seen[i].lParam & 0xC000FFFF, expected[i].lParam) << i;
  }
}

TEST_F(SdlBackend, LeftButtonIsAStylusScaledAndClampedToTheScreen) {
  Motion(50, 50);  // hovering: nothing
  Button(SDL_BUTTON_LEFT, true, 20, 41);
  Motion(100, 200);
  Motion(-30, 5000);  // dragged outside the window
  Button(SDL_BUTTON_LEFT, false, 600, 10);
  Motion(60, 60);
  Button(SDL_BUTTON_RIGHT, true, 4, 4);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;
  SDL_PushEvent(&wheel);
  Drain();
  const std::vector<Seen> expected = {
      {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20)}, {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 100)},
      {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(0, 319)},   {WM_LBUTTONUP, 0, MAKELPARAM(239, 5)},
      {WM_RBUTTONDOWN, 0, MAKELPARAM(2, 2)},            {WM_MOUSEWHEEL, MAKEWPARAM(0, -240), MAKELPARAM(2, 2)},
  };
  ASSERT_EQ(g_seen.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(g_seen[i].message, expected[i].message) << i;
    EXPECT_EQ(g_seen[i].wParam, expected[i].wParam) << i;
    EXPECT_EQ(g_seen[i].lParam, expected[i].lParam) << i;
  }
}

// On a desktop the focus comes and goes without the game stopping: only a
// minimised window is inactive, and restoring it makes it active again.
TEST_F(SdlBackend, OnlyMinimisingDeactivatesAndQuitBecomesClose) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&e);
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  SDL_PushEvent(&e);
  e.window.event = SDL_WINDOWEVENT_RESTORED;
  SDL_PushEvent(&e);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Drain();
  std::vector<std::pair<UINT, WPARAM>> got;
  for (const Seen& s : g_seen) got.emplace_back(s.message, s.wParam);
  const std::vector<std::pair<UINT, WPARAM>> expected = {
      {WM_ACTIVATE, WA_INACTIVE}, {WM_SIZE, SIZE_MINIMIZED}, {WM_SIZE, SIZE_RESTORED},
      {WM_ACTIVATE, WA_ACTIVE},   {WM_CLOSE, 0},
  };
  EXPECT_EQ(got, expected);
  EXPECT_FALSE(plat::IsMinimized(m_hwnd));
}

TEST_F(SdlBackend, FlushedFrameReachesTheWindowScaled) {
  u16* screen = plat::ScreenPixels();
  for (int i = 0; i < 240 * 320; ++i) screen[i] = 0x001F;  // blue
  screen[10 * 240 + 7] = 0xF800;                           // one red pixel
  plat::FlushScreen();
  SDL_Surface* surface = SDL_GetWindowSurface(m_window);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->w, 480);
  ASSERT_EQ(surface->h, 640);
  auto pixel = [&](int x, int y) { return WindowPixel(surface, x, y); };
  EXPECT_EQ(pixel(14, 20), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(pixel(15, 21), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(pixel(16, 20), (std::vector<int>{0, 0, 255}));
  EXPECT_EQ(pixel(479, 639), (std::vector<int>{0, 0, 255}));
}

// The window may be resized and made full screen: the picture is scaled by
// the largest whole number that fits (down to fit a small window), centred
// on black, and a click lands on the screen pixel shown under it.
TEST_F(SdlBackend, AResizedWindowShowsThePictureCentredAndMapsClicksThroughIt) {
  EXPECT_TRUE(SDL_GetWindowFlags(m_window) & SDL_WINDOW_RESIZABLE);
  const struct {
    const char* name;
    int width, height;  // 0: full screen on the desktop
    int x, y, w, h;     // where the picture lies
  } cases[] = {
      {"wider", 1000, 700, 260, 30, 480, 640},
      {"three times", 760, 980, 20, 10, 720, 960},
      {"smaller than the screen", 120, 320, 0, 80, 120, 160},
      {"full screen", 0, 0, -1, -1, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PictureFit fit{c.x, c.y, c.w, c.h};
    if (c.width == 0) {
      plat::OverrideSetting(plat::Setting::FullScreen, "1");  // PLAT_FULLSCREEN=1
      SHFullScreen(m_hwnd, SHFS_HIDETASKBAR);
      ASSERT_TRUE(SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
      fit = DesktopFit();
    } else {
      SDL_SetWindowSize(m_window, c.width, c.height);
    }
    ExpectPictureAt(fit);
  }
}

// The desktop's full-screen switch (the game's F11) covers the display and
// goes back to the size the window last had, the picture fitted and clicks
// mapped through it each time.
TEST_F(SdlBackend, TheFullScreenSwitchGoesBackToTheLastWindowedSize) {
  SDL_SetWindowSize(m_window, 1000, 700);
  Drain();
  EXPECT_FALSE(plat::IsDesktopFullScreen(m_hwnd));
  ASSERT_TRUE(plat::ToggleDesktopFullScreen(m_hwnd));
  EXPECT_TRUE(plat::IsDesktopFullScreen(m_hwnd));
  EXPECT_TRUE(SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  ExpectPictureAt(DesktopFit());
  ASSERT_TRUE(plat::ToggleDesktopFullScreen(m_hwnd));
  EXPECT_FALSE(plat::IsDesktopFullScreen(m_hwnd));
  int w = 0, h = 0;
  SDL_GetWindowSize(m_window, &w, &h);
  EXPECT_EQ(w, 1000);
  EXPECT_EQ(h, 700);
  ExpectPictureAt(PictureFit{260, 30, 480, 640});
  EXPECT_FALSE(plat::ToggleDesktopFullScreen(nullptr)) << "no window";
}

// The whole-number zoom's own conversion and scaling, on random pictures:
// every window pixel shows the screen pixel under it, in SDL's own
// expansion of 5-6-5 colours.
TEST_F(SdlBackend, TheZoomedPresentShowsEachPixelAsSdlExpandsIt) {
  std::srand(36);
  SDL_PixelFormat* rgb565 = SDL_AllocFormat(SDL_PIXELFORMAT_RGB565);
  ASSERT_NE(rgb565, nullptr);
  for (const int zoom : {1, 2, 3}) {
    SCOPED_TRACE(zoom);
    SDL_SetWindowSize(m_window, 240 * zoom, 320 * zoom);
    Drain();
    u16* screen = plat::ScreenPixels();
    for (int i = 0; i < 240 * 320; ++i) screen[i] = static_cast<u16>(std::rand());
    plat::FlushScreen();
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->w, 240 * zoom);
    int differing = 0;
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x) {
        Uint8 r, g, b;
        SDL_GetRGB(screen[(y / zoom) * 240 + x / zoom], rgb565, &r, &g, &b);
        differing += WindowPixel(surface, x, y) != std::vector<int>{r, g, b};
      }
    EXPECT_EQ(differing, 0);
  }
  SDL_FreeFormat(rgb565);
}

// The wait of a paced frame ends when input arrives, and only then: the
// pointer moving over the window gives no message and waits on.
TEST_F(SdlBackend, TheWaitForInputEndsAtAKeyButNotAtAHover) {
  plat::RemoveFakeClock();  // real time: the events come from another thread
  const struct {
    const char* name;
    bool key;
    DWORD expect;
  } cases[] = {{"hover", false, WAIT_TIMEOUT}, {"key", true, WAIT_OBJECT_0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Drain();
    std::thread sender([&c] {
      SDL_Delay(30);
      SDL_Event motion{};
      motion.type = SDL_MOUSEMOTION;
      motion.motion.x = motion.motion.y = 5;
      SDL_PushEvent(&motion);
      if (!c.key) return;
      SDL_Delay(30);
      SDL_Event key{};
      key.type = SDL_KEYDOWN;
      key.key.keysym.sym = SDLK_a;
      SDL_PushEvent(&key);
    });
    const Uint64 start = SDL_GetTicks64();
    const DWORD result = MsgWaitForMultipleObjectsEx(0, nullptr, 800, QS_ALLINPUT, 0);
    const Uint64 took = SDL_GetTicks64() - start;
    sender.join();
    EXPECT_EQ(result, c.expect);
    if (c.key) {
      EXPECT_GE(took, 50u);
      EXPECT_LT(took, 600u) << "the key ended the wait";
    } else {
      EXPECT_GE(took, 790u) << "the hover did not";
    }
  }
}

// An input script the program takes part in: "until" holds the script
// until the program says a frame drew the text (or the frames run out), and
// "taptext" taps where the program says the text lies; a saved picture is
// told to the program.
class ScriptObserverFake : public plat::ScriptObserver {
 public:
  void ShotSaved(const char* path) override { saved.push_back(path); }
  bool FindText(const std::string& text, i32& x, i32& y) override {
    asked.push_back(text);
    if (text == "Ready" && !ready) return false;
    if (text != "Ready" && text != "Go") return false;
    x = 7;
    y = 9;
    return true;
  }
  bool ready = false;
  std::vector<std::string> asked;
  std::vector<std::string> saved;
};

class SdlScript : public testing_support::WindowTest {
 protected:
  void Open(const std::string& script) {
    plat::SelectBackend(plat::BackendKind::Sdl);
    plat::OverrideSetting(plat::Setting::Zoom, "2");
    std::ofstream(m_dir.Host("script.txt")) << script;
    plat::OverrideSetting(plat::Setting::InputScript, m_dir.Host("script.txt").c_str());
    plat::SetScriptObserver(&m_observer);
    WNDCLASSW wc{};
    wc.lpfnWndProc = Record;
    wc.lpszClassName = L"Script WndCls";
    ASSERT_NE(RegisterClassW(&wc), 0);
    m_hwnd = CreateWindowExW(0, L"Script WndCls", L"Script", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(m_hwnd, nullptr);
    ASSERT_NE(plat::SdlWindowOf(plat::OpenBackend()), nullptr);
    g_seen.clear();
  }
  void TearDown() override {
    plat::SetScriptObserver(nullptr);
    WindowTest::TearDown();
  }
  // One frame shown, then the input it lets through.
  void Frame() {
    plat::FlushScreen();
    MSG msg;
    while (PeekMessageW(&msg, m_hwnd, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  int Taps() const {
    int n = 0;
    for (const Seen& s : g_seen) n += s.message == WM_LBUTTONDOWN && s.lParam == MAKELPARAM(7, 9);
    return n;
  }
  testing_support::TempDir m_dir;
  ScriptObserverFake m_observer;
  HWND m_hwnd = nullptr;
};

TEST_F(SdlScript, UntilWaitsForTheTextAndTapTextTapsWhereItLies) {
  Open("until 100 Ready\ntaptext Go\nshot " + m_dir.Host("shot.bmp") + "\n");
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Taps(), 0) << "held while no frame drew \"Ready\"";
  m_observer.ready = true;
  Frame();
  Frame();
  EXPECT_EQ(Taps(), 1) << "the tap at the text's middle, in screen pixels";
  for (int i = 0; i < 4; ++i) Frame();
  ASSERT_EQ(m_observer.saved.size(), 1u);
  EXPECT_EQ(m_observer.saved[0], m_dir.Host("shot.bmp"));
  EXPECT_TRUE(std::filesystem::exists(m_dir.Host("shot.bmp")));
}

TEST_F(SdlScript, UntilGivesUpAfterItsFramesAndAMissingTextTapsNothing) {
  Open("until 3 Never\ntaptext Nowhere\ntaptext Go\n");
  Frame();
  Frame();
  EXPECT_EQ(Taps(), 0);
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(Taps(), 1) << "\"Nowhere\" was not drawn: only \"Go\" was tapped";
  EXPECT_NE(std::find(m_observer.asked.begin(), m_observer.asked.end(), "Nowhere"), m_observer.asked.end());
}

TEST_F(SdlScript, GoneWaitsForTheTextToGoAndGivesUpAfterItsFrames) {
  m_observer.ready = true;
  Open("gone 100 Ready\ntaptext Go\ngone 3 Go\ntaptext Go\n");
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Taps(), 0) << "held while every frame drew \"Ready\"";
  m_observer.ready = false;
  Frame();
  Frame();
  EXPECT_EQ(Taps(), 1);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Taps(), 2) << "\"Go\" never went: the wait ended after its frames";
}

// On the frame clock a wait for a text ends with the clock at its start plus
// its frames' time, however many frames the text took to come or go: what
// the program waits on may lie outside it, and the frames after the wait
// must see the same clock in every run.
TEST_F(SdlScript, OnTheFrameClockAWaitForATextEndsAtItsFramesTime) {
  const plat::ScopedFrameClock frameClock(33);
  Open("until 100 Ready\ntaptext Go\ngone 100 Ready\ntaptext Go\nuntil 100 Ready\ntaptext Go\n"
       "gone 3 Ready\ntaptext Go\n");
  // `frames` frames, then "Ready" drawn or not, then frames until the
  // script taps for the `taps`-th time: the clock at that tap.
  const auto tickAtTap = [&](int taps, int frames, bool ready) {
    for (int i = 0; i < frames; ++i) Frame();
    m_observer.ready = ready;
    for (int i = 0; i < 10 && Taps() < taps; ++i) Frame();
    EXPECT_EQ(Taps(), taps);
    return GetTickCount();
  };
  const DWORD first = tickAtTap(1, 2, true);
  const DWORD afterLong = tickAtTap(2, 6, false);
  EXPECT_EQ(afterLong - first, 100u * 33) << "\"Ready\" went after 7 frames";
  const DWORD afterShort = tickAtTap(3, 0, true);
  EXPECT_EQ(afterShort - afterLong, 100u * 33) << "\"Ready\" came after 1 frame";
  // A wait whose frames took longer than its time (the program slept
  // between them) leaves the clock where it is.
  Sleep(200);
  EXPECT_EQ(tickAtTap(4, 0, false) - afterShort, 200u + 33);
}

// On the frame clock a script's "wait" counts the program's time, not the
// real time a run happens to take: it ends at the same frame every run.
TEST_F(SdlScript, OnTheFrameClockAWaitCountsTheFramesTime) {
  const plat::ScopedFrameClock frameClock(33);
  Open("wait 1000\ntaptext Go\n");
  m_observer.ready = true;
  Frame();
  const DWORD start = GetTickCount();
  int frames = 0;
  while (Taps() == 0 && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(Taps(), 1);
  EXPECT_GE(GetTickCount() - start, 1000u);
  EXPECT_LE(GetTickCount() - start, 1000u + 2 * 33) << "the tap came " << frames << " frames later";
}

TEST(SdlKeys, VirtualKeyTable) {
  struct Case {
    SDL_Keycode sdl;
    WORD vk;
  } cases[] = {
      {SDLK_a, 65},      {SDLK_z, 90},        {SDLK_0, 48},      {SDLK_9, 57},      {SDLK_LEFT, 37},
      {SDLK_UP, 38},     {SDLK_RIGHT, 39},    {SDLK_DOWN, 40},   {SDLK_F1, 112},    {SDLK_F12, 123},
      {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_ESCAPE, 27}, {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9},
      {SDLK_SPACE, 32},  {SDLK_DELETE, 46},   {SDLK_PAGEDOWN, 34}, {SDLK_CAPSLOCK, 20}, {SDLK_LSHIFT, 16},
      {SDLK_RCTRL, 17},  {SDLK_KP_0, 96},     {SDLK_KP_9, 105},  {SDLK_LGUI, 0x5B}, {SDLK_APPLICATION, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::VirtualKeyFromSdl(c.sdl), c.vk) << c.sdl;
}

}  // namespace
