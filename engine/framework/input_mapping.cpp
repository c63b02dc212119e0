#include "engine/framework/input_mapping.h"

namespace {
constexpr i32 kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
}

u32 RotationCode(u32 mode, u32 rotationClass) {
  if (rotationClass == 0) {
    if (mode & 128) return 3;
    if (mode & 64) return 2;
    if (mode & 32) return 1;
    return 0;
  }
  u32 index = 4;
  if (mode & 16) index = 0;
  else if (mode & 32) index = 1;
  else if (mode & 64) index = 2;
  else if (mode & 128) index = 3;
  if (index == 4) return 3;
  return (index + 4 - (rotationClass & 3)) & 3;
}

i32 RotateArrowKey(i32 key, u32 code) {
  switch (code) {
    case 1:
      return key == kLeft ? kUp : key == kUp ? kRight : key == kRight ? kDown : key == kDown ? kLeft : key;
    case 2:
      return key == kLeft ? kDown : key == kUp ? kLeft : key == kRight ? kUp : key == kDown ? kRight : key;
    case 3:
      return key == kLeft ? kRight : key == kRight ? kLeft : key == kUp ? kDown : key == kDown ? kUp : key;
    default:
      return key;
  }
}

void MapStylus(const StylusGeometry& g, i32* px, i32* py) {
  u32 x = static_cast<u32>(*px), y = static_cast<u32>(*py);
  const u32 s = g.screenWidth < g.screenHeight ? g.screenWidth : g.screenHeight;
  const u32 l = g.screenWidth < g.screenHeight ? g.screenHeight : g.screenWidth;
  // A display the size of the screen needs no scaling: on a landscape screen
  // the smaller metric is the height, and scaling x by it would push taps
  // off the screen.
  const bool screenSized = g.width == g.screenWidth && g.height == g.screenHeight;
  if (s != 0 && s != g.width && !screenSized) {
    x = x * g.width / s;
    y = y * g.height / l;
  }
  const u32 W = g.logicalWidth, H = g.logicalHeight;
  u32 nx = x, ny = y;
  switch (g.code) {
    case 1: nx = W - y; ny = x; break;
    case 2: nx = y; ny = H - x; break;
    case 3: nx = W - x; ny = H - y; break;
    default: break;
  }
  *px = static_cast<i32>(nx);
  *py = static_cast<i32>(ny);
}

bool KeyPasses(i32 key, const GXKeyList& k, bool smartphone) {
  const i32 gx[8] = {k.vkUp, k.vkDown, k.vkLeft, k.vkRight, k.vkA, k.vkB, k.vkC, k.vkStart};
  for (i32 v : gx)
    if (key == v) return true;
  if (key >= 0xC1 && key <= 0xC5) return true;
  if ((key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return true;
  if (key == 27 || (key >= 112 && key <= 115) || key == 117 || key == 118 || key == 121) return true;
  if (key == 0x80 || key == 0x81) return true;
  // Enter passes on every device: a desktop keyboard opens and sends the
  // chat line with it (the default key of "Chat Taunt").
  if (key == 13) return true;
  return smartphone && key == 0x5B;
}
