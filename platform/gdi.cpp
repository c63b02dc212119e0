/*
 * Keeps each DC and DIB section as a heap object whose address is its handle, recorded in one
 * process-wide live set; every call checks a handle against that set and its kind before using it,
 * so a deleted or unknown handle is refused. A memory DC starts with a stock 1 x 1 bitmap, which
 * blits refuse as a target, and gets pixels once a DIB section is selected into it. Blits and
 * fills go through a Target that reads and writes 5-6-5 values in a bitmap or in the emulated
 * screen, and a screen target is flushed after drawing. Tests can make one call fail or choose how
 * the raw frame-buffer escape answers.
 */
#include "platform/gdi.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/backend.h"
#include "platform/last_error.h"
#include "platform/screen.h"
#include "platform/window.h"

namespace {

// The kind tag lets Live check the type before casting a handle down to Dc or Bitmap.
struct GdiObject {
  enum class Kind { Dc, Bitmap, Brush } kind;
  explicit GdiObject(Kind k) : kind(k) {}
  virtual ~GdiObject() = default;
};

struct Bitmap : GdiObject {
  Bitmap() : GdiObject(Kind::Bitmap) {}
  int width = 0;
  int height = 0;
  int bpp = 16;
  bool topDown = true;
  size_t pitch = 0;
  std::vector<u8> bits;

  // The 5-6-5 value of a pixel.
  u16 Get(int x, int y) const {
    // Bottom-up bitmaps keep their last row first: with height 4, y 0 reads stored row 3.
    const u8* row = bits.data() + pitch * static_cast<size_t>(topDown ? y : height - 1 - y);
    if (bpp == 16) {
      u16 v;
      std::memcpy(&v, row + 2 * x, 2);
      return v;
    }
    u32 v;
    std::memcpy(&v, row + 4 * x, 4);
    // Keeps the top 5, 6 and 5 bits of red, green and blue: 0x00FF8040 gives 0xF800 | 0x0400 |
    // 0x0008 = 0xFC08.
    return static_cast<u16>(((v >> 8) & 0xF800) | ((v >> 5) & 0x07E0) | ((v >> 3) & 0x001F));
  }
  void Set(int x, int y, u16 c) {
    u8* row = bits.data() + pitch * static_cast<size_t>(topDown ? y : height - 1 - y);
    if (bpp == 16) {
      std::memcpy(row + 2 * x, &c, 2);
      return;
    }
    const u32 r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    // Widens each channel by repeating its top bits, so full 31 and 63 both become 255 and zero
    // stays 0.
    const u32 v = ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
    std::memcpy(row + 4 * x, &v, 4);
  }
};

struct Dc : GdiObject {
  Dc() : GdiObject(Kind::Dc) {}
  bool memory = false;  // else: the screen (a window DC covers it all)
  // Null for window and screen DCs.
  Bitmap* selected = nullptr;
};

struct Brush : GdiObject {
  explicit Brush(u16 c) : GdiObject(Kind::Brush), color(c) {}
  u16 color;
};

struct GdiState {
  std::unordered_set<GdiObject*> live;
  plat::RawFrameBufferMode rawMode = plat::RawFrameBufferMode::Unsupported;
  plat::GdiFault fault = plat::GdiFault::None;
  // Not in the live set, so LiveGdiObjects leaves it out and DeleteObject refuses it.
  Bitmap stockBitmap;  // what a new memory DC holds: 1 x 1
  Brush white{0xFFFF};
  Brush black{0x0000};
  Brush grey{0xC618};
};

// Allocated on first use and never deleted.
GdiState& G() {
  static GdiState* state = [] {
    auto* s = new GdiState;
    s->stockBitmap.width = s->stockBitmap.height = 1;
    s->stockBitmap.pitch = 4;
    s->stockBitmap.bits.assign(4, 0);
    return s;
  }();
  return *state;
}

// Consumes the pending fault only when its kind matches; a fault of another kind stays armed for
// its own call.
bool Faulted(plat::GdiFault kind) {
  if (G().fault != kind) return false;
  G().fault = plat::GdiFault::None;
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return true;
}

// The set lookup comes before reading the kind, so a pointer not in the set is never dereferenced.
template <class T>
T* Live(void* handle, GdiObject::Kind kind) {
  auto* object = static_cast<GdiObject*>(handle);
  if (!object || !G().live.count(object) || object->kind != kind) return nullptr;
  return static_cast<T*>(object);
}

// The handle is the GdiObject base address, the same address Live casts back from.
HDC NewDc(bool memory) {
  auto* dc = new Dc;
  dc->memory = memory;
  dc->selected = memory ? &G().stockBitmap : nullptr;
  G().live.insert(dc);
  return reinterpret_cast<HDC>(static_cast<GdiObject*>(dc));
}

// A target of pixels: the screen or a memory DC's bitmap.
struct Target {
  int width = 0;
  int height = 0;
  Bitmap* bitmap = nullptr;  // null: the screen
  // Screen pixels are indexed with a row stride of exactly width values.
  u16 Get(int x, int y) const { return bitmap ? bitmap->Get(x, y) : plat::ScreenPixels()[y * width + x]; }
  void Set(int x, int y, u16 c) {
    if (bitmap)
      bitmap->Set(x, y, c);
    else
      plat::ScreenPixels()[y * width + x] = c;
  }
};

// Fails for a memory DC that still holds the stock bitmap, so blits and fills into it are refused.
bool TargetOf(HDC hdc, Target* t) {
  Dc* dc = Live<Dc>(hdc, GdiObject::Kind::Dc);
  if (!dc) return false;
  if (dc->memory) {
    if (!dc->selected || dc->selected == &G().stockBitmap) return false;
    *t = Target{dc->selected->width, dc->selected->height, dc->selected};
  } else {
    *t = Target{plat::ScreenWidth(), plat::ScreenHeight(), nullptr};
  }
  return true;
}

void AfterDraw(const Target& t) {
  if (!t.bitmap) plat::FlushScreen();
}

}  // namespace

// A null window is accepted; each call makes a fresh screen DC that ReleaseDC must delete.
HDC GetDC(HWND hwnd) {
  if (hwnd && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (Faulted(plat::GdiFault::GetDc)) return nullptr;
  return NewDc(false);
}

int GetDeviceCaps(HDC hdc, int index) {
  if (index != VREFRESH || !Live<Dc>(hdc, GdiObject::Kind::Dc)) return 0;
  const plat::Backend* backend = plat::OpenBackend();
  return backend ? backend->RefreshRate() : 0;
}

// Memory DCs are refused here; they go through DeleteDC.
int ReleaseDC(HWND, HDC hdc) {
  Dc* dc = Live<Dc>(hdc, GdiObject::Kind::Dc);
  if (!dc || dc->memory) return 0;
  G().live.erase(dc);
  delete dc;
  return 1;
}

HDC CreateCompatibleDC(HDC hdc) {
  if (hdc && !Live<Dc>(hdc, GdiObject::Kind::Dc)) return nullptr;
  if (Faulted(plat::GdiFault::CreateCompatibleDc)) return nullptr;
  return NewDc(true);
}

BOOL DeleteDC(HDC hdc) {
  Dc* dc = Live<Dc>(hdc, GdiObject::Kind::Dc);
  if (!dc || !dc->memory) return FALSE;
  G().live.erase(dc);
  delete dc;
  return TRUE;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  // Cleared first so the caller sees null after any failure.
  if (bits) *bits = nullptr;
  if (!info || !bits || section || usage != DIB_RGB_COLORS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const int bpp = h.biBitCount;
  // Width and height are capped at 16384 either way, which keeps pitch times height within size_t.
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biPlanes != 1 ||
      (bpp != 16 && bpp != 32) || h.biWidth > 16384 || h.biHeight > 16384 || h.biHeight < -16384) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (h.biCompression == BI_BITFIELDS) {
    DWORD masks[3];
    std::memcpy(masks, info->bmiColors, sizeof masks);
    // The masks are read as three DWORDs from where the colour table starts.
    const bool ok = bpp == 16 ? masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F
                              : masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF;
    if (!ok) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  } else if (h.biCompression != BI_RGB || bpp == 16) {
    // A 16-bit BI_RGB bitmap would be 5-5-5: not supported.
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (Faulted(plat::GdiFault::CreateDibSection)) return nullptr;
  auto bitmap = std::make_unique<Bitmap>();
  bitmap->width = h.biWidth;
  bitmap->height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  bitmap->bpp = bpp;
  bitmap->topDown = h.biHeight < 0;
  // Rounds each row up to 4 bytes: width 3 at 16 bpp needs 6 bytes and gets a pitch of 8; at 32
  // bpp it is 12.
  bitmap->pitch = (static_cast<size_t>(bitmap->width) * static_cast<size_t>(bpp / 8) + 3) & ~size_t{3};
  bitmap->bits.assign(bitmap->pitch * static_cast<size_t>(bitmap->height), 0);
  *bits = bitmap->bits.data();
  // Owned by the unique_ptr until here; from now on the live set holds it until DeleteObject.
  GdiObject* object = bitmap.release();
  G().live.insert(object);
  return reinterpret_cast<HBITMAP>(object);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle) {
  Dc* dc = Live<Dc>(hdc, GdiObject::Kind::Dc);
  auto* object = reinterpret_cast<GdiObject*>(handle);
  // The stock bitmap is matched by address since it is not in the live set.
  Bitmap* bitmap = object == &G().stockBitmap ? &G().stockBitmap : Live<Bitmap>(handle, GdiObject::Kind::Bitmap);
  if (!dc || !dc->memory || !bitmap) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (Faulted(plat::GdiFault::SelectObject)) return nullptr;
  // The first selection into a DC returns the stock bitmap, which can be selected back before the
  // DIB section is deleted.
  Bitmap* previous = dc->selected;
  dc->selected = bitmap;
  return reinterpret_cast<HGDIOBJ>(static_cast<GdiObject*>(previous));
}

// Only DIB sections can be deleted; the stock bitmap and brushes give FALSE.
BOOL DeleteObject(HGDIOBJ handle) {
  Bitmap* bitmap = Live<Bitmap>(handle, GdiObject::Kind::Bitmap);
  if (!bitmap) return FALSE;
  // A DC still holding it goes back to the stock bitmap.
  for (GdiObject* o : G().live)
    if (o->kind == GdiObject::Kind::Dc && static_cast<Dc*>(o)->selected == bitmap)
      static_cast<Dc*>(o)->selected = &G().stockBitmap;
  G().live.erase(bitmap);
  delete bitmap;
  return TRUE;
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop) {
  Target to, from;
  if (rop != SRCCOPY || !TargetOf(dst, &to) || !TargetOf(src, &from) || width <= 0 || height <= 0 ||
      srcWidth <= 0 || srcHeight <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (int dy = 0; dy < height; ++dy) {
    const int ty = y + dy;
    // Nearest-pixel sampling in 64 bits: with height 4 and srcHeight 2, rows 0 and 1 read source
    // row srcY, rows 2 and 3 read srcY + 1.
    const int sy = srcY + static_cast<int>(i64{dy} * srcHeight / height);
    // Each pixel is clipped against both target and source, so parts that fall outside are skipped
    // rather than failing the call.
    if (ty < 0 || ty >= to.height || sy < 0 || sy >= from.height) continue;
    for (int dx = 0; dx < width; ++dx) {
      const int tx = x + dx;
      const int sx = srcX + static_cast<int>(i64{dx} * srcWidth / width);
      if (tx < 0 || tx >= to.width || sx < 0 || sx >= from.width) continue;
      to.Set(tx, ty, from.Get(sx, sy));
    }
  }
  AfterDraw(to);
  return TRUE;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  // The source size equals the target size, so the mapping is one to one.
  return StretchBlt(dst, x, y, width, height, src, srcX, srcY, width, height, rop);
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH handle) {
  Target to;
  auto* object = reinterpret_cast<GdiObject*>(handle);
  // Brushes are stock objects outside the live set, so only their kind is checked.
  if (!rect || !TargetOf(hdc, &to) || !object || object->kind != GdiObject::Kind::Brush) return 0;
  const u16 color = static_cast<Brush*>(object)->color;
  // Clips to the target: a rect from -5 to 10 on a target 8 wide fills columns 0 to 7.
  const int left = std::max<int>(rect->left, 0), right = std::min<int>(rect->right, to.width);
  const int top = std::max<int>(rect->top, 0), bottom = std::min<int>(rect->bottom, to.height);
  for (int yy = top; yy < bottom; ++yy)
    for (int xx = left; xx < right; ++xx) to.Set(xx, yy, color);
  AfterDraw(to);
  return 1;
}

BOOL GdiFlush() {
  plat::FlushScreen();
  return TRUE;
}

HBRUSH GetSysColorBrush(int index) {
  Brush* brush = index == COLOR_WINDOW ? &G().white
                 : index == COLOR_WINDOWTEXT ? &G().black
                 : index == COLOR_BTNFACE ? &G().grey
                                          : nullptr;
  return reinterpret_cast<HBRUSH>(static_cast<GdiObject*>(brush));
}

int ExtEscape(HDC hdc, int escape, int, const char*, int outSize, char* out) {
  if (!Live<Dc>(hdc, GdiObject::Kind::Dc) || escape != GETRAWFRAMEBUFFER) return 0;
  switch (G().rawMode) {
    case plat::RawFrameBufferMode::Unsupported: return 0;
    case plat::RawFrameBufferMode::Fails: return -1;
    case plat::RawFrameBufferMode::Supported: break;
  }
  // An out buffer smaller than the record is a failure, not "unsupported".
  if (!out || outSize < static_cast<int>(sizeof(RawFrameBufferInfo))) return -1;
  RawFrameBufferInfo info{};
  info.wFormat = FORMAT_565;
  info.wBPP = 16;
  info.pFramePointer = plat::ScreenPixels();
  info.cxStride = 2;
  // Strides are in bytes: 2 per pixel, and a row of screen width pixels.
  info.cyStride = 2 * plat::ScreenWidth();
  info.cxPixels = plat::ScreenWidth();
  info.cyPixels = plat::ScreenHeight();
  std::memcpy(out, &info, sizeof info);
  return 1;
}

namespace plat {

void SetRawFrameBufferMode(RawFrameBufferMode mode) { G().rawMode = mode; }
void InjectGdiFault(GdiFault fault) { G().fault = fault; }
int LiveGdiObjects() { return static_cast<int>(G().live.size()); }

}  // namespace plat
