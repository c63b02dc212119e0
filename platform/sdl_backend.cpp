// The SDL backend: one desktop window showing the emulated screen, and SDL's
// events turned into window messages.
//
// The window opens at a whole-number zoom of the screen and may be resized,
// maximised or made full screen: the picture is then scaled by the largest
// whole number that fits (scaled down to fit a window smaller than the
// screen), centred on black, and pointer positions go back through the same
// transform. A whole-number zoom converts each pixel once and writes it zoom
// times; any other scale converts the frame into the window's format, then
// scales within that format.
//
// On a desktop, losing the keyboard focus is no reason to stop: only a
// minimised window counts as inactive (the handheld's deactivation), and it
// is active again when restored.
//
// SDL starts only when the first window opens (never in static
// initialisation: the game's globals are built before main) and stops when
// that window closes. Under SDL's dummy or offscreen driver the same code
// runs headless.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/input_script.h"
#include "platform/keys.h"
#include "platform/message_box.h"
#include "platform/message_box_records.h"
#include "platform/screen.h"
#include "platform/sdl_keys.h"
#include "platform/settings.h"
#include "platform/text_convert.h"
#include "platform/window.h"

namespace plat {
namespace {

constexpr int kMaxZoom = 8;

int ChooseZoom(int width, int height) {
  if (const char* text = GetSetting(Setting::Zoom)) {
    const int zoom = std::atoi(text);
    if (zoom >= 1 && zoom <= kMaxZoom) return zoom;
  }
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0 || desktop.w <= 0 || desktop.h <= 0) return 1;
  int zoom = 1;
  // Leave room for the desktop's panels and the window frame.
  while (zoom < kMaxZoom && width * (zoom + 1) * 10 <= desktop.w * 9 && height * (zoom + 1) * 10 <= desktop.h * 9)
    ++zoom;
  return zoom;
}

// Where the picture lies in the window (window pixels).
struct PictureFit {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PictureFit& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

PictureFit FitPicture(int width, int height, int windowWidth, int windowHeight) {
  PictureFit fit;
  if (width <= 0 || height <= 0 || windowWidth <= 0 || windowHeight <= 0) return fit;
  const int zoom = std::min(windowWidth / width, windowHeight / height);
  if (zoom >= 1) {
    fit.w = width * zoom;
    fit.h = height * zoom;
  } else if (i64{windowWidth} * height <= i64{windowHeight} * width) {
    fit.w = windowWidth;
    fit.h = std::max(1, static_cast<int>(i64{height} * windowWidth / width));
  } else {
    fit.w = std::max(1, static_cast<int>(i64{width} * windowHeight / height));
    fit.h = windowHeight;
  }
  fit.x = (windowWidth - fit.w) / 2;
  fit.y = (windowHeight - fit.h) / 2;
  return fit;
}

// Wide text (UTF-32) in UTF-8 for SDL, and back for typed text.
std::string Utf8(const wchar_t* text) { return WideToUtf8(text ? text : L""); }

std::vector<SDL_MessageBoxButtonData> ButtonsFor(UINT type) {
  static const char* const kNames[] = {"", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};
  std::vector<SDL_MessageBoxButtonData> buttons;
  const int chosen = DefaultMessageBoxAnswer(type);
  for (int id : MessageBoxButtons(type)) {
    Uint32 flags = 0;
    if (id == chosen) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (id == IDCANCEL || (id == IDNO && type == MB_YESNO) || (id == IDOK && (type & 0xF) == MB_OK))
      flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons.push_back(SDL_MessageBoxButtonData{flags, id, kNames[id]});
  }
  return buttons;
}

int ShowBox(SDL_Window* parent, const wchar_t* text, const wchar_t* caption, UINT type) {
  const std::string message = Utf8(text), title = Utf8(caption);
  const std::vector<SDL_MessageBoxButtonData> buttons = ButtonsFor(type);
  const UINT icon = type & 0xF0;
  SDL_MessageBoxData data{};
  data.flags = icon == MB_ICONHAND ? SDL_MESSAGEBOX_ERROR
               : icon == MB_ICONEXCLAMATION ? SDL_MESSAGEBOX_WARNING
                                             : SDL_MESSAGEBOX_INFORMATION;
  data.window = parent;
  data.title = title.c_str();
  data.message = message.c_str();
  data.numbuttons = static_cast<int>(buttons.size());
  data.buttons = buttons.data();
  int answer = -1;
  if (SDL_ShowMessageBox(&data, &answer) != 0) return -1;
  return answer;
}

// Plays an input script (input_script.h) into SDL's event queue, as the
// desktop would deliver the events, and saves the frames it is asked for.
class ScriptPlayer {
 public:
  // Loads the script the setting names; without one, or with one that
  // cannot be read (reported on stderr), nothing is played.
  void Load() {
    const char* path = GetSetting(Setting::InputScript);
    if (!path) return;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::string error;
    if (!file || !ParseInputScript(text.str(), m_commands, error)) {
      const std::string why = file ? error : "cannot read input script " + std::string(path);
      std::fprintf(stderr, "platform: %s\n", why.c_str());
      m_commands.clear();
    }
  }

  // Pushes the events that are due. fit: where the picture lies in the window.
  void Pump(SDL_Window* window, const PictureFit& fit, int width, int height) {
    // A script's "wait" runs on the clock the program sees: on the frame
    // clock that is the fake one, so the wait ends at the same frame of
    // every run.
    const Uint32 now = FakeClockInstalled() ? static_cast<Uint32>(FakeNanoseconds() / 1000000) : SDL_GetTicks();
    while (m_next < m_commands.size()) {
      if (m_waitUntil && static_cast<Sint32>(now - m_waitUntil) < 0) return;
      if (m_framesLeft > 0 && !m_until.empty()) {
        // Without an observer neither wait can end early.
        ScriptObserver* observer = GetScriptObserver();
        i32 x = 0, y = 0;
        if (!observer || observer->FindText(m_until, x, y) == m_untilGone) return;
        // What the program waited on may lie outside it (another process,
        // the network) and take more frames in one run than in another: on
        // the frame clock the wait ends at its start plus its frames' time,
        // so that the frames after it see the same clock in every run. A
        // wait whose frames took longer (the program idled between them)
        // leaves the clock where it is: it never goes back.
        const u64 now = FakeNanoseconds();
        if (m_untilEnds > now) AdvanceFakeClock(m_untilEnds - now);
        m_framesLeft = 0;
      }
      if (m_framesLeft > 0) return;
      m_until.clear();
      m_waitUntil = 0;
      const ScriptCommand& c = m_commands[m_next++];
      Play(c, window, fit, width, height, now);
    }
  }

  // A frame was shown (drawn by the program, or the last one shown again
  // while it idles): counts it and saves it when a shot waits for it.
  void Shown(SDL_Surface* frame) {
    if (m_framesLeft > 0) --m_framesLeft;
    if (m_shotPath.empty()) return;
    if (m_shotSkip > 0) {
      --m_shotSkip;
      return;
    }
    if (SDL_SaveBMP(frame, m_shotPath.c_str()) != 0)
      std::fprintf(stderr, "platform: cannot save %s: %s\n", m_shotPath.c_str(), SDL_GetError());
    else if (ScriptObserver* observer = GetScriptObserver())
      observer->ShotSaved(m_shotPath.c_str());
    m_shotPath.clear();
  }

 private:
  void Play(const ScriptCommand& c, SDL_Window* window, const PictureFit& fit, int width, int height, Uint32 now) {
    const Uint32 id = SDL_GetWindowID(window);
    // The middle of a screen pixel, in the window.
    const auto windowX = [&](i32 sx) { return fit.x + static_cast<int>((i64{sx} * 2 + 1) * fit.w / (i64{width} * 2)); };
    const auto windowY = [&](i32 sy) { return fit.y + static_cast<int>((i64{sy} * 2 + 1) * fit.h / (i64{height} * 2)); };
    const int x = windowX(c.a), y = windowY(c.b);
    switch (c.kind) {
      case ScriptCommand::Wait:
        // 0 stands for "no wait": a deadline that wraps to it waits a tick more.
        m_waitUntil = now + static_cast<Uint32>(c.a);
        if (!m_waitUntil) m_waitUntil = 1;
        break;
      case ScriptCommand::Frames:
        m_framesLeft = c.a;
        break;
      case ScriptCommand::Until:
      case ScriptCommand::Gone:
        m_framesLeft = c.a;
        m_untilEnds = FrameClockMs() ? FakeNanoseconds() + u64{FrameClockMs()} * 1000000 * static_cast<u64>(c.a) : 0;
        m_until = c.text;
        m_untilGone = c.kind == ScriptCommand::Gone;
        break;
      case ScriptCommand::Key:
        KeyEvent(id, c.key, true, false);
        KeyEvent(id, c.key, false, false);
        break;
      case ScriptCommand::KeyDown:
        KeyEvent(id, c.key, true, false);
        break;
      case ScriptCommand::KeyUp:
        KeyEvent(id, c.key, false, false);
        break;
      case ScriptCommand::Repeat:
        for (i32 i = 0; i < c.a; ++i) KeyEvent(id, c.key, true, i > 0);
        KeyEvent(id, c.key, false, false);
        break;
      case ScriptCommand::Text: {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = id;
        SDL_strlcpy(e.text.text, c.text.c_str(), sizeof e.text.text);
        SDL_PushEvent(&e);
        break;
      }
      case ScriptCommand::Tap:
        ButtonEvent(id, x, y, true);
        ButtonEvent(id, x, y, false);
        break;
      case ScriptCommand::TapText: {
        ScriptObserver* observer = GetScriptObserver();
        i32 tx = 0, ty = 0;
        if (!observer || !observer->FindText(c.text, tx, ty)) {
          std::fprintf(stderr, "platform: line %d: no text \"%s\" to tap\n", c.line, c.text.c_str());
          break;
        }
        ButtonEvent(id, windowX(tx), windowY(ty), true);
        ButtonEvent(id, windowX(tx), windowY(ty), false);
        break;
      }
      case ScriptCommand::Press:
        ButtonEvent(id, x, y, true);
        break;
      case ScriptCommand::Release:
        ButtonEvent(id, x, y, false);
        break;
      case ScriptCommand::Move: {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = id;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = m_buttonDown ? SDL_BUTTON_LMASK : 0;
        SDL_PushEvent(&e);
        break;
      }
      case ScriptCommand::Wheel: {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = id;
        e.wheel.y = c.a;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&e);
        break;
      }
      case ScriptCommand::Shot:
        // The first frame shown may still be the one drawn before the
        // events just pushed (the last one shown again on the clock's
        // time): the second is taken, and the script goes on once it is.
        // On the frame clock only the program's own frames are shown, the
        // first of them drawn after the events: that one is taken.
        m_shotPath = c.text;
        m_shotSkip = FrameClockMs() ? 0 : 1;
        m_framesLeft = m_shotSkip + 1;
        break;
      case ScriptCommand::Quit: {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
        break;
      }
    }
  }

  // The fake clock's time: its counter counts nanoseconds.
  static_assert(kCounterFrequency == 1000000000);
  static u64 FakeNanoseconds() {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return static_cast<u64>(now.QuadPart);
  }

  static void KeyEvent(Uint32 window, i32 key, bool down, bool repeat) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
  }

  void ButtonEvent(Uint32 window, int x, int y, bool down) {
    m_buttonDown = down;
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }

  std::vector<ScriptCommand> m_commands;
  size_t m_next = 0;
  Uint32 m_waitUntil = 0;  // 0: no wait
  i32 m_framesLeft = 0;
  bool m_buttonDown = false;
  std::string m_shotPath;
  i32 m_shotSkip = 0;
  std::string m_until;  // the text an "until" waits for, or a "gone" waits to go
  bool m_untilGone = false;
  u64 m_untilEnds = 0;  // on the frame clock: the clock's nanoseconds where an "until" or "gone" ends
};

class SdlBackend final : public Backend {
 public:
  bool Open(HWND hwnd, const wchar_t* title) override {
    // No display to open (a server, a session without a desktop): the game
    // still runs, without a window, rather than stopping at start. A driver
    // the user asked for by name is left to fail as asked.
    const bool named = !NoDisplayNamed();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!named || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      if ((asked && *asked) || !SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy") ||
          SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "platform: no video: %s\n", SDL_GetError());
        return false;
      }
      std::fprintf(stderr, "platform: no display found; running without a window\n");
    }
    // The picture is scaled here and handed over as a window surface: a GPU
    // texture behind that surface adds nothing but its upload, and where the
    // GPU is a software one (llvmpipe on a server's X display) it costs a
    // core. An environment variable still decides otherwise.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_hwnd = hwnd;
    m_width = ScreenWidth();
    m_height = ScreenHeight();
    m_zoom = ChooseZoom(m_width, m_height);
    m_window = SDL_CreateWindow(Utf8(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_width * m_zoom,
                                m_height * m_zoom, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!m_window) {
      std::fprintf(stderr, "platform: no window: %s\n", SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
    SDL_StartTextInput();
    m_script.Load();
    return true;
  }

  void Close() override {
    if (!m_window) return;
    SDL_FreeSurface(m_converted);
    m_converted = nullptr;
    SDL_StopTextInput();
    SDL_DestroyWindow(m_window);
    m_window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
  }

  void Show() override { SDL_ShowWindow(m_window); }

  void Minimize() override { SDL_MinimizeWindow(m_window); }

  void Raise() override {
    SDL_RestoreWindow(m_window);
    SDL_RaiseWindow(m_window);
  }

  // The picture's fit and the pointer's mapping follow the window's new
  // size by themselves (Present, CurrentFit). The windowed size is set back
  // here: not every video driver keeps it.
  void SetFullScreen(bool on) override {
    if (on == IsFullScreen()) return;
    if (on) SDL_GetWindowSize(m_window, &m_windowedWidth, &m_windowedHeight);
    SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!on && m_windowedWidth > 0 && m_windowedHeight > 0)
      SDL_SetWindowSize(m_window, m_windowedWidth, m_windowedHeight);
  }
  bool IsFullScreen() const override { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0; }

  void PumpInput() override {
    m_script.Pump(m_window, CurrentFit(), m_width, m_height);
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event);
  }

  bool WaitForInput(DWORD ms) override {
    // On the frame clock a wait takes no real time: what is queued now, or
    // the whole wait passed at once.
    if (FrameClockMs()) {
      SDL_PumpEvents();
      if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
      Sleep(ms);
      return false;
    }
    return SDL_WaitEventTimeout(nullptr, static_cast<int>(ms > 0x7FFFFFFF ? 0x7FFFFFFF : ms)) == 1;
  }

  void Present(const u16* pixels, int width, int height) override {
    SDL_Surface* target = SDL_GetWindowSurface(m_window);
    if (!target) return;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<u16*>(pixels), width, height, 16, width * 2,
                                                             SDL_PIXELFORMAT_RGB565);
    if (!source) return;
    const PictureFit fit = FitPicture(width, height, target->w, target->h);
    // A new window surface (resized, full screen) has borders to blacken.
    if (target != m_filledTarget || !(fit == m_filledFit)) {
      SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
      m_filledTarget = target;
      m_filledFit = fit;
    }
    if (!PresentZoomed(pixels, width, height, target, fit)) PresentScaled(source, target, fit);
    m_script.Shown(source);
    FrameShown();
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(m_window);
  }

  // A whole-number zoom into a window of 4-byte pixels: each pixel is
  // converted once through a table and written zoom times along its row,
  // and the row is copied for the zoom - 1 rows below it. False (nothing
  // done) for any other fit or format.
  bool PresentZoomed(const u16* pixels, int width, int height, SDL_Surface* target, const PictureFit& fit) {
    if (target->format->BytesPerPixel != 4 || fit.w % width != 0 || fit.h % height != 0) return false;
    const int zoom = fit.w / width;
    if (zoom < 1 || fit.h / height != zoom) return false;
    if (m_tableFormat != target->format->format || m_table.empty()) {
      // Each colour as SDL's own conversion expands it.
      SDL_PixelFormat* rgb565 = SDL_AllocFormat(SDL_PIXELFORMAT_RGB565);
      if (!rgb565) return false;
      m_table.resize(65536);
      for (u32 c = 0; c < 65536; ++c) {
        Uint8 r, g, b;
        SDL_GetRGB(c, rgb565, &r, &g, &b);
        m_table[c] = SDL_MapRGB(target->format, r, g, b);
      }
      SDL_FreeFormat(rgb565);
      m_tableFormat = target->format->format;
    }
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    const size_t rowBytes = static_cast<size_t>(fit.w) * 4;
    auto* first = static_cast<Uint8*>(target->pixels) + static_cast<size_t>(fit.y) * target->pitch + fit.x * 4;
    for (int y = 0; y < height; ++y) {
      Uint8* row = first + static_cast<size_t>(y) * zoom * target->pitch;
      Uint32* out = reinterpret_cast<Uint32*>(row);
      const u16* in = pixels + static_cast<size_t>(y) * width;
      switch (zoom) {
        case 1: WidenRow<1>(in, width, out); break;
        case 2: WidenRow<2>(in, width, out); break;
        case 3: WidenRow<3>(in, width, out); break;
        default:
          for (int x = 0; x < width; ++x) {
            const Uint32 v = m_table[in[x]];
            for (int k = 0; k < zoom; ++k) *out++ = v;
          }
          break;
      }
      for (int k = 1; k < zoom; ++k) std::memcpy(row + static_cast<size_t>(k) * target->pitch, row, rowBytes);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
  }

  // One row of the picture converted, each pixel Zoom times (the zooms a
  // desktop mostly asks for, unrolled).
  template <int Zoom>
  void WidenRow(const u16* in, int width, Uint32* out) const {
    const Uint32* table = m_table.data();
    for (int x = 0; x < width; ++x, out += Zoom) {
      const Uint32 v = table[in[x]];
      for (int k = 0; k < Zoom; ++k) out[k] = v;
    }
  }

  // Any other fit: converted once into the window's format, then scaled
  // within it (SDL's stretch; converting while scaling takes its slow
  // general blit).
  void PresentScaled(SDL_Surface* source, SDL_Surface* target, const PictureFit& fit) {
    const int width = source->w, height = source->h;
    if (!m_converted || m_converted->w != width || m_converted->h != height ||
        m_converted->format->format != target->format->format) {
      SDL_FreeSurface(m_converted);
      m_converted = SDL_CreateRGBSurfaceWithFormat(0, width, height, target->format->BitsPerPixel,
                                                   target->format->format);
      if (m_converted) SDL_SetSurfaceBlendMode(m_converted, SDL_BLENDMODE_NONE);
    }
    SDL_Rect where{fit.x, fit.y, fit.w, fit.h};
    if (m_converted && SDL_BlitSurface(source, nullptr, m_converted, nullptr) == 0)
      SDL_BlitScaled(m_converted, nullptr, target, &where);
    else
      SDL_BlitScaled(source, nullptr, target, &where);
  }

  int RefreshRate() const override {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
  }

  int ShowMessageBox(const wchar_t* text, const wchar_t* caption, UINT type) override {
    return ShowBox(m_window, text, caption, type);
  }

  SDL_Window* Window() const { return m_window; }
  int Zoom() const { return m_zoom; }

 private:
  // Where the picture lies in the window at its present size (in the units
  // of pointer positions).
  PictureFit CurrentFit() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return FitPicture(m_width, m_height, w, h);
  }

  LPARAM Point(int x, int y) {
    const PictureFit fit = CurrentFit();
    if (fit.w > 0 && fit.h > 0) {
      x = static_cast<int>(std::floor(static_cast<double>(x - fit.x) * m_width / fit.w));
      y = static_cast<int>(std::floor(static_cast<double>(y - fit.y) * m_height / fit.h));
    }
    // Dragging outside the window reports points beyond it (SDL captures the
    // mouse while a button is held): keep the stylus on the screen.
    x = x < 0 ? 0 : x >= m_width ? m_width - 1 : x;
    y = y < 0 ? 0 : y >= m_height ? m_height - 1 : y;
    m_lastPoint = MAKELPARAM(x, y);
    return m_lastPoint;
  }

  void Activate(bool active) {
    if (active == m_activeSent) return;
    m_activeSent = active;
    QueueInputMessage(m_hwnd, WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
  }

  void Key(const SDL_KeyboardEvent& key) {
    const WORD vk = VirtualKeyFromSdl(key.keysym.sym);
    if (!vk) return;
    const bool down = key.type == SDL_KEYDOWN;
    const bool system = vk == VK_F10 || (key.keysym.mod & KMOD_ALT);
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    u32 bits = 1 | (static_cast<u32>(key.keysym.scancode & 0xFF) << 16);
    if (!down || key.repeat) bits |= 1u << 30;  // the key was down before
    if (!down) bits |= 1u << 31;
    QueueInputMessage(m_hwnd, message, vk, static_cast<LPARAM>(bits));
  }

  void Text(const char* utf8) {
    for (wchar_t c : Utf8ToWide(utf8))
      if (c >= 32 && c <= 255 && c != 127) QueueInputMessage(m_hwnd, WM_CHAR, static_cast<WPARAM>(c), 1);
  }

  void Button(const SDL_MouseButtonEvent& button) {
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    UINT base = 0;
    if (button.button == SDL_BUTTON_LEFT) {
      base = WM_LBUTTONDOWN;
      m_leftDown = down;
    } else if (button.button == SDL_BUTTON_RIGHT) {
      base = WM_RBUTTONDOWN;
    } else if (button.button == SDL_BUTTON_MIDDLE) {
      base = WM_MBUTTONDOWN;
    } else {
      return;
    }
    UINT message = down ? base : base + 1;
    if (down && button.clicks == 2 && (WindowClassStyle(m_hwnd) & CS_DBLCLKS)) message = base + 2;
    QueueInputMessage(m_hwnd, message, m_leftDown ? MK_LBUTTON : 0, Point(button.x, button.y));
  }

  void WindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
      case SDL_WINDOWEVENT_MINIMIZED:
        // A minimise the program asked for was already told synchronously.
        if (!WindowIsMarkedMinimized(m_hwnd)) {
          NoteMinimized(m_hwnd, true);
          Activate(false);
          QueueInputMessage(m_hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
        }
        m_activeSent = false;
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED: {
        const bool wasMinimized = WindowIsMarkedMinimized(m_hwnd);
        NoteMinimized(m_hwnd, false);
        const bool maximized = window.event == SDL_WINDOWEVENT_MAXIMIZED;
        if (wasMinimized || maximized) QueueInputMessage(m_hwnd, WM_SIZE, maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, 0);
        if (wasMinimized) Activate(true);
        InvalidateRect(m_hwnd, nullptr, FALSE);
        break;
      }
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_EXPOSED: InvalidateRect(m_hwnd, nullptr, FALSE); break;
      case SDL_WINDOWEVENT_CLOSE: QueueInputMessage(m_hwnd, WM_CLOSE, 0, 0); break;
      default: break;
    }
  }

  void Translate(const SDL_Event& event) {
    switch (event.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP: Key(event.key); break;
      case SDL_TEXTINPUT: Text(event.text.text); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: Button(event.button); break;
      case SDL_MOUSEMOTION:
        // A stylus only moves while it touches the screen.
        if (m_leftDown) QueueInputMessage(m_hwnd, WM_MOUSEMOVE, MK_LBUTTON, Point(event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEWHEEL: {
        int notches = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        if (notches != 0)
          QueueInputMessage(m_hwnd, WM_MOUSEWHEEL, MAKEWPARAM(m_leftDown ? MK_LBUTTON : 0, notches * WHEEL_DELTA),
                            m_lastPoint);
        break;
      }
      case SDL_WINDOWEVENT: WindowEvent(event.window); break;
      // Also SIGINT and SIGTERM, where the program left them to SDL (stop_signal.h).
      case SDL_QUIT: QueueInputMessage(m_hwnd, WM_CLOSE, 0, 0); break;
      default: break;
    }
  }

  HWND m_hwnd = nullptr;
  SDL_Window* m_window = nullptr;
  int m_width = 0;
  int m_height = 0;
  int m_zoom = 1;  // of the window as it opened
  int m_windowedWidth = 0;  // the window's size before it went full screen
  int m_windowedHeight = 0;
  SDL_Surface* m_converted = nullptr;  // the last scaled frame in the window's format
  std::vector<Uint32> m_table;         // 5-6-5 to the window's 4-byte pixels...
  Uint32 m_tableFormat = 0;            // ... of this format
  const SDL_Surface* m_filledTarget = nullptr;  // the window surface last blackened...
  PictureFit m_filledFit;                       // ... around this picture
  bool m_leftDown = false;
  bool m_activeSent = true;  // the program starts out active
  LPARAM m_lastPoint = 0;
  ScriptPlayer m_script;
};

}  // namespace

Backend* CreateSdlBackend() { return new SdlBackend; }

int ShowSdlMessageBox(const wchar_t* text, const wchar_t* caption, UINT type) {
  return ShowBox(nullptr, text, caption, type);
}

void* SdlWindowOf(Backend* backend) {
  auto* sdl = dynamic_cast<SdlBackend*>(backend);
  return sdl ? sdl->Window() : nullptr;
}

int SdlZoomOf(Backend* backend) {
  auto* sdl = dynamic_cast<SdlBackend*>(backend);
  return sdl ? sdl->Zoom() : 0;
}

}  // namespace plat
