// The emulated screen: one W x H 5-6-5 surface that every display path writes
// into (the GX frame buffer handed out through DirectDraw, the raw frame-buffer
// escape, GDI blits to a window, and a configured physical frame-buffer
// window). The window backend shows it, scaled, on the desktop.
//
// Size: PLAT_SCREEN_SIZE ("WIDTHxHEIGHT", each 16..4096; default 640x480),
// or a test's SetScreenSize. Rows are never padded: the pitch is 2 x width
// bytes. The pixels stay at one address until the size changes.
#pragma once

#include "platform/types.h"

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

extern "C" {
// SM_CXSCREEN / SM_CYSCREEN: the emulated screen's size; never 0. Other
// indexes: 0.
int GetSystemMetrics(int index);
}

namespace plat {

constexpr int kMinScreenSide = 16;
constexpr int kMaxScreenSide = 4096;
constexpr int kDefaultScreenWidth = 640;
constexpr int kDefaultScreenHeight = 480;

int ScreenWidth();
int ScreenHeight();
// Row-major pixels, ScreenWidth() per row.
u16* ScreenPixels();

// Tests: a new screen of that size (cleared to 0); sizes outside the limits
// are refused (false). ResetScreen goes back to the setting, cleared.
bool SetScreenSize(int width, int height);
void ResetScreen();

// Shows the screen through the window backend now; FlushScreenIfDue does so
// at most every kFlushIntervalMs (the idle loop calls it on every pass).
constexpr u32 kFlushIntervalMs = 8;
void FlushScreen();
void FlushScreenIfDue();

// The handheld's physical frame-buffer addresses. A device profile may back
// the range [base, base + screen bytes) with the emulated screen's memory;
// by default no address is backed. Resolve gives the pointer for an address
// only when every pixel a W x H walk with these byte pitches touches lies
// inside that window (and is 2-byte aligned); otherwise null. An address is
// never used as a pointer by itself.
void SetPhysicalFrameBufferWindow(u32 base);  // 0: none
void* ResolveFrameBufferAddress(u32 address, u32 width, u32 height, i32 xPitchBytes, i32 yPitchBytes);

}  // namespace plat
