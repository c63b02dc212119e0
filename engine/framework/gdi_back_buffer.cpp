/*
 * Creates, presents and frees a memory-DC bitmap that the framework draws into. Create must
 * succeed before Present does anything, and Destroy returns the object to its empty state so
 * Create can be called again.
 */
#include "engine/framework/gdi_back_buffer.h"

#include <cstring>

#include "platform/gdi.h"
#include "platform/window.h"

bool GdiBackBuffer::Create(HWND window, u32 width, u32 height, u32 bitsPerPixel) {
  if (bitsPerPixel != 16 && bitsPerPixel != 32) return false;
  // GDI pads each row to a 4-byte multiple: width 240 gives 480 bytes per row, but width 241 gives
  // 482 bytes, padded to 484, so an odd 16-bit width is refused.
  if (bitsPerPixel == 16 && (width & 1)) return false;
  if (width == 0 || height == 0 || width > 0x7FFF || height > 0x7FFF) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  // A negative height makes the DIB top-down, so row 0 is the first row in memory.
  info.bmiHeader.biHeight = -static_cast<LONG>(height);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
  info.bmiHeader.biCompression = BI_BITFIELDS;
  // The bit-field masks give 5-6-5 for 16 bits, with red in the top five, and 8-8-8 for 32 bits.
  const DWORD masks[3] = {bitsPerPixel == 16 ? 0xF800u : 0xFF0000u, bitsPerPixel == 16 ? 0x07E0u : 0xFF00u,
                          bitsPerPixel == 16 ? 0x001Fu : 0xFFu};
  std::memcpy(info.bmiColors, masks, sizeof masks);

  HDC windowDc = GetDC(window);
  if (!windowDc) return false;
  HDC memoryDc = CreateCompatibleDC(windowDc);
  void* bits = nullptr;
  HBITMAP bitmap = memoryDc ? CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  const bool selected = bitmap && SelectObject(memoryDc, bitmap) != nullptr;
  // The window DC is only needed to create the pair, and it is released on both the success and
  // the failure path.
  ReleaseDC(window, windowDc);
  if (!selected) {
    if (bitmap) DeleteObject(bitmap);
    if (memoryDc) DeleteDC(memoryDc);
    return false;
  }
  m_dc = memoryDc;
  m_pixels = bits;
  m_bitmap = bitmap;
  m_width = width;
  m_height = height;
  m_bitsPerPixel = bitsPerPixel;
  return true;
}

void GdiBackBuffer::Destroy() {
  // The DC is deleted first because the bitmap is still selected into it.
  if (m_dc) DeleteDC(m_dc);
  if (m_bitmap) DeleteObject(m_bitmap);
  *this = GdiBackBuffer{};
}

bool GdiBackBuffer::Present(HWND window, i32 x, i32 y, u32 width, u32 height) {
  if (!m_dc) return false;
  if (!width) width = m_width;
  if (!height) height = m_height;
  RECT client{};
  if (!GetClientRect(window, &client)) return false;
  HDC dc = GetDC(window);
  if (!dc) return false;
  const i32 cw = client.right - client.left, ch = client.bottom - client.top;
  BOOL ok;
  if (cw == static_cast<i32>(width) && ch == static_cast<i32>(height)) {
    ok = BitBlt(dc, 0, 0, cw, ch, m_dc, x, y, SRCCOPY);
  } else {
    // The stretch always reads from (0, 0), so x and y only apply to the unscaled copy.
    ok = StretchBlt(dc, client.left, client.top, cw, ch, m_dc, 0, 0, static_cast<int>(width), static_cast<int>(height),
                    SRCCOPY);
  }
  ReleaseDC(window, dc);
  return ok != FALSE;
}
