// The records and entry points of the GAPI display interface, shared by the
// gx library and the program that binds it. Both sides must agree byte for
// byte, so the layouts are fixed-width and checked here.
//
// The library exports the twelve functions under the handheld's decorated
// names with '$' in place of each '@' (an ELF name cannot hold "@@"); the
// program asks for the '@' names and the module loader maps them.
#pragma once

#include "platform/types.h"

// Format flags of GXDisplayProperties::ffFormat.
constexpr u32 kfDirect = 0x20;
constexpr u32 kfDirect565 = 0x80;
// GXOpenDisplay flags and GXGetDefaultKeys options.
constexpr u32 GX_FULLSCREEN = 0x1;
constexpr int GX_NORMALKEYS = 0x2;

struct GXDisplayProperties {
  u32 cxWidth;   // pixels
  u32 cyHeight;  // pixels
  i32 cbxPitch;  // bytes from a pixel to the next one along x
  i32 cbyPitch;  // bytes from a pixel to the next one along y
  i32 cBPP;      // bits per pixel
  u32 ffFormat;  // kfDirect | kfDirect565 ...
};
static_assert(sizeof(GXDisplayProperties) == 24);

// Eight keys: a virtual-key code, then a point the library leaves 0.
struct GXKeyList {
  u16 vkUp;
  POINT ptUp;
  u16 vkDown;
  POINT ptDown;
  u16 vkLeft;
  POINT ptLeft;
  u16 vkRight;
  POINT ptRight;
  u16 vkA;
  POINT ptA;
  u16 vkB;
  POINT ptB;
  u16 vkC;
  POINT ptC;
  u16 vkStart;
  POINT ptStart;
};
static_assert(sizeof(GXKeyList) == 96);
static_assert(offsetof(GXKeyList, vkDown) == 12 && offsetof(GXKeyList, vkStart) == 84);

// The twelve entry points as the program calls them.
using GxOpenDisplayFn = int (*)(HWND window, u32 flags);
using GxIntFn = int (*)();
using GxBeginDrawFn = void* (*)();
using GxGetDisplayPropertiesFn = GXDisplayProperties (*)();
using GxGetDefaultKeysFn = GXKeyList (*)(int options);
using GxSetViewportFn = int (*)(u32 top, u32 height, u32 reserved1, u32 reserved2);
