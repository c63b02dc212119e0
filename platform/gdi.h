// The GDI subset: device contexts for a window (or the whole screen), memory
// device contexts holding a DIB section, blits into the emulated screen,
// filling with a system colour brush, and the raw frame-buffer escape.
//
// Window and screen DCs draw into the emulated screen (screen.h), clipped to
// it, and flush it to the desktop after each blit. DIB sections are 16-bit
// 5-6-5 or 32-bit 8-8-8 (BI_RGB or BI_BITFIELDS with exactly those masks),
// top-down (negative height) or bottom-up; a row is padded to 4 bytes.
// Only SRCCOPY is supported; StretchBlt picks the nearest source pixel.
#pragma once

#include "platform/types.h"

extern "C" {

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

// The header followed by the three BI_BITFIELDS masks (as DWORDs).
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[3];
};

// The record of the raw frame-buffer escape. On the handheld it is 24 bytes;
// here the pointer makes it 32: always pass sizeof.
struct RawFrameBufferInfo {
  WORD wFormat;
  WORD wBPP;
  void* pFramePointer;
  int cxStride;
  int cyStride;
  int cxPixels;
  int cyPixels;
};

}  // extern "C"

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_BTNFACE = 15;
constexpr int GETRAWFRAMEBUFFER = 0x00020001;
constexpr WORD FORMAT_565 = 1;
// GetDeviceCaps.
constexpr int VREFRESH = 116;

extern "C" {

// Null window: the whole screen.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// Selecting a bitmap into a memory DC returns the one selected before (a
// stock one at first); null on failure.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop);
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
// Drawing that went straight into the screen's memory (a locked primary
// surface, the raw frame buffer) reaches the desktop now. Always TRUE.
BOOL GdiFlush();
// VREFRESH: the refresh rate of the display the desktop window is on, in
// hertz; 0 when it is not known (no window, a headless display). Other
// indexes: 0.
int GetDeviceCaps(HDC hdc, int index);
// COLOR_WINDOW (white), COLOR_WINDOWTEXT (black), COLOR_BTNFACE (grey); else null.
HBRUSH GetSysColorBrush(int index);
// GETRAWFRAMEBUFFER: > 0 and the record filled when supported (see
// SetRawFrameBufferMode), 0 when not, < 0 on failure. Other escapes: 0.
int ExtEscape(HDC hdc, int escape, int inSize, const char* in, int outSize, char* out);

}  // extern "C"

namespace plat {

enum class RawFrameBufferMode { Unsupported, Supported, Fails };
// Default: Unsupported (as on most devices).
void SetRawFrameBufferMode(RawFrameBufferMode mode);

// Tests: make the next call of one kind fail.
enum class GdiFault { None, GetDc, CreateCompatibleDc, CreateDibSection, SelectObject };
void InjectGdiFault(GdiFault fault);
// Live DCs and bitmaps (stock objects not counted).
int LiveGdiObjects();

}  // namespace plat
