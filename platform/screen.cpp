/*
 * Keeps one screen buffer that every display path shares. Ready sizes it on first use from the
 * ScreenSize setting and falls back to the default on text it cannot use. Flushes hand the pixels
 * to the backend, and FlushScreenIfDue throttles them with a monotonic clock.
 * ResolveFrameBufferAddress maps a physical address into the buffer only when the whole walk falls
 * inside the window set by SetPhysicalFrameBufferWindow.
 */
#include "platform/screen.h"

#include <time.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/settings.h"

namespace {

struct Screen {
  int width = 0;
  int height = 0;
  std::vector<u16> pixels;
  u64 lastFlushMs = 0;
  u32 physicalBase = 0;
};

// Never destroyed: the game's globals may still reach the screen at exit.
Screen& TheScreen() {
  static Screen* screen = new Screen;
  return *screen;
}

bool ValidSide(int v) { return v >= plat::kMinScreenSide && v <= plat::kMaxScreenSide; }

void Allocate(Screen& s, int width, int height) {
  s.width = width;
  s.height = height;
  s.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

Screen& Ready() {
  Screen& s = TheScreen();
  // A width of 0 means not yet sized, either at start or after ResetScreen.
  if (s.width == 0) {
    int w = 0, h = 0;
    const char* text = plat::GetSetting(plat::Setting::ScreenSize);
    // "320x240" is accepted. "8x8" falls below the minimum side and is reported on stderr.
    if (!text || std::sscanf(text, "%dx%d", &w, &h) != 2 || !ValidSide(w) || !ValidSide(h)) {
      if (text) std::fprintf(stderr, "platform: ignoring screen size \"%s\"\n", text);
      w = plat::kDefaultScreenWidth;
      h = plat::kDefaultScreenHeight;
    }
    Allocate(s, w, h);
  }
  return s;
}

u64 RealMilliseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<u64>(ts.tv_sec) * 1000 + static_cast<u64>(ts.tv_nsec) / 1000000;
}

}  // namespace

int GetSystemMetrics(int index) {
  if (index == SM_CXSCREEN) return plat::ScreenWidth();
  if (index == SM_CYSCREEN) return plat::ScreenHeight();
  return 0;
}

namespace plat {

int ScreenWidth() { return Ready().width; }
int ScreenHeight() { return Ready().height; }
u16* ScreenPixels() { return Ready().pixels.data(); }

bool SetScreenSize(int width, int height) {
  if (!ValidSide(width) || !ValidSide(height)) return false;
  Allocate(TheScreen(), width, height);
  return true;
}

void ResetScreen() {
  // Zeroing the width makes Ready read the setting again.
  TheScreen().width = 0;
  TheScreen().pixels.clear();
  Ready();
}

void FlushScreen() {
  Screen& s = Ready();
  s.lastFlushMs = RealMilliseconds();
  if (Backend* backend = OpenBackend()) backend->Present(s.pixels.data(), s.width, s.height);
}

void FlushScreenIfDue() {
  // On the frame clock only the program's own frames are shown: the last
  // one shown again on the real clock's time would count as a frame at
  // moments no two runs share.
  if (!OpenBackend() || FrameClockMs()) return;
  if (RealMilliseconds() - Ready().lastFlushMs >= kFlushIntervalMs) FlushScreen();
}

void SetPhysicalFrameBufferWindow(u32 base) { TheScreen().physicalBase = base; }

void* ResolveFrameBufferAddress(u32 address, u32 width, u32 height, i32 xPitchBytes, i32 yPitchBytes) {
  Screen& s = Ready();
  if (s.physicalBase == 0 || width == 0 || height == 0) return nullptr;
  // The screen's byte length, with no row padding: 640x480 gives 614400.
  const i64 size = i64{2} * s.width * s.height;
  const i64 origin = i64{address} - s.physicalBase;
  // The walk's extreme bytes are at its corners.
  const i64 dx = i64{xPitchBytes} * (width - 1);
  const i64 dy = i64{yPitchBytes} * (height - 1);
  const i64 lowest = origin + (dx < 0 ? dx : 0) + (dy < 0 ? dy : 0);
  const i64 highest = origin + (dx > 0 ? dx : 0) + (dy > 0 ? dy : 0);
  // For example, 640x480 at origin 1280 with a 640x2 walk, x pitch 2 and y pitch 1280 gives lowest
  // 1280 and highest 3838. Adding 2 bytes for the last pixel gives 3840, which fits. A negative y
  // pitch walks rows upward and is accepted while its low corner stays at or above 0.
  if (lowest < 0 || highest + 2 > size) return nullptr;
  // The OR is odd when any of the three values is odd, so one test covers every pixel's alignment.
  if ((origin | xPitchBytes | yPitchBytes) & 1) return nullptr;
  return reinterpret_cast<u8*>(s.pixels.data()) + origin;
}

}  // namespace plat
