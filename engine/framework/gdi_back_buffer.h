// The GDI back buffer: a top-down DIB section in a memory device context,
// blitted (or stretched) to the window. Used where GX is missing, refused
// or switched off.
//
// The framework draws rows of exactly width pixels into it, so a 16-bit
// buffer of odd width (whose rows GDI pads to 4 bytes) is refused.
#pragma once

#include "platform/types.h"

struct GdiBackBuffer {
  // bpp 16 (5-6-5) or 32 (8-8-8); false on any failure, with nothing kept.
  bool Create(HWND window, u32 width, u32 height, u32 bitsPerPixel);
  void Destroy();
  // 0 for width or height means the buffer's own. BitBlt from (x, y) when
  // the client area is exactly width x height, else a stretch onto it all.
  bool Present(HWND window, i32 x, i32 y, u32 width, u32 height);

  HDC m_dc = nullptr;
  void* m_pixels = nullptr;
  HBITMAP m_bitmap = nullptr;
  u32 m_width = 0;
  u32 m_height = 0;
  u32 m_bitsPerPixel = 0;
};
