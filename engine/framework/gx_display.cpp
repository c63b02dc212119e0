/*
 * Loads the gx library at run time, binds its entry points, opens the display full-screen for
 * 16-bit 5-6-5 only, and copies frames to the screen through GxCopyRect. Open takes the
 * frame-buffer geometry from the first of three sources: overrides (a built-in OEM text match,
 * then the engine's registry key), the raw frame-buffer escape when the system allows it, or the
 * GX display properties. Present follows the same choice on each frame, bracketing the copy with
 * GXBeginDraw and GXEndDraw where that source needs it. Unload closes a display left open before
 * it frees the library.
 */
#include "engine/framework/gx_display.h"

#include <cstdio>
#include <cstring>
#include <cwctype>

#include "engine/framework/gx_copy.h"
#include "engine/framework/reg_key.h"
#include "engine/framework/show_last_error.h"
#include "platform/gdi.h"
#include "platform/last_error.h"
#include "platform/message_box.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "platform/screen.h"
#include "platform/system_info.h"
#include "platform/window.h"

namespace {

constexpr wchar_t kBuiltInOem[] = L"compaq ipaq h3800";

bool SameTextIgnoringCase(const wchar_t* a, const wchar_t* b) {
  // The strings are equal only when both end at the same point, so a prefix never matches.
  for (; *a && *b; ++a, ++b)
    if (std::towlower(static_cast<wint_t>(*a)) != std::towlower(static_cast<wint_t>(*b))) return false;
  return *a == *b;
}

template <class Fn>
void Bind(HMODULE library, const wchar_t* name, Fn* out) {
  // The library exports C++-decorated names, so each lookup uses the decorated form; a missing
  // name leaves the pointer null.
  FARPROC proc = GetProcAddressW(library, name);
  static_assert(sizeof(Fn) == sizeof(FARPROC));
  // Copying the bits turns the FARPROC into the typed pointer without a cast between
  // function-pointer types.
  std::memcpy(out, &proc, sizeof proc);
}

// The byte offsets a W x H walk with these pitches reaches, lowest and highest.
void Extent(i64 W, i64 H, i64 px, i64 py, i64* low, i64* high) {
  // W = 240, H = 320, px = -320, py = 1 gives dx = -76480 and dy = 319, so low = -76480 and high =
  // 319; offsets are in the units of the pitches passed.
  const i64 dx = px * (W - 1), dy = py * (H - 1);
  *low = (dx < 0 ? dx : 0) + (dy < 0 ? dy : 0);
  *high = (dx > 0 ? dx : 0) + (dy > 0 ? dy : 0);
}

}  // namespace

// Builds a key list from fixed codes without calling the library.
GXKeyList DefaultGxKeys() {
  GXKeyList keys{};
  keys.vkUp = 38;
  keys.vkDown = 40;
  keys.vkLeft = 37;
  keys.vkRight = 39;
  keys.vkA = 114;
  keys.vkB = 113;
  keys.vkC = 27;
  keys.vkStart = 9;
  return keys;
}

bool GxDisplay::Load() {
  Unload();
  // The system folder is tried before the normal search path.
  m_library = LoadLibraryW(L"\\Windows\\gx.dll");
  if (!m_library) m_library = LoadLibraryW(L"gx.dll");
  if (!m_library) return false;
  Bind(m_library, L"?GXOpenDisplay@@YAHPAUHWND__@@K@Z", &GXOpenDisplay);
  Bind(m_library, L"?GXCloseDisplay@@YAHXZ", &GXCloseDisplay);
  Bind(m_library, L"?GXBeginDraw@@YAPAXXZ", &GXBeginDraw);
  Bind(m_library, L"?GXEndDraw@@YAHXZ", &GXEndDraw);
  Bind(m_library, L"?GXOpenInput@@YAHXZ", &GXOpenInput);
  Bind(m_library, L"?GXCloseInput@@YAHXZ", &GXCloseInput);
  Bind(m_library, L"?GXGetDisplayProperties@@YA?AUGXDisplayProperties@@XZ", &GXGetDisplayProperties);
  Bind(m_library, L"?GXGetDefaultKeys@@YA?AUGXKeyList@@H@Z", &GXGetDefaultKeys);
  Bind(m_library, L"?GXSuspend@@YAHXZ", &GXSuspend);
  Bind(m_library, L"?GXResume@@YAHXZ", &GXResume);
  Bind(m_library, L"?GXSetViewport@@YAHKKKK@Z", &GXSetViewport);
  Bind(m_library, L"?GXIsDisplayDRAMBuffer@@YAHXZ", &GXIsDisplayDRAMBuffer);
  // Everything Open, Present and the framework call must be there; the
  // viewport is never set and the DRAM question is only logged.
  if (!GXOpenDisplay || !GXCloseDisplay || !GXBeginDraw || !GXEndDraw || !GXOpenInput || !GXCloseInput ||
      !GXGetDisplayProperties || !GXGetDefaultKeys || !GXSuspend || !GXResume) {
    // The error code is saved before Unload so that its calls cannot replace it; a missing export
    // with no error code reports ERROR_PROC_NOT_FOUND.
    const DWORD error = GetLastError();
    Unload();
    SetLastError(error ? error : ERROR_PROC_NOT_FOUND);
    return false;
  }
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  if (GetVersionExW(&version)) {
    // The raw frame buffer needs m_allowRaw and either 4.21 or later in the 4 line or any version
    // from 5 on: 4.20 does not qualify, while 5.0 does.
    const bool recent = (version.dwMajorVersion >= 4 && version.dwMinorVersion >= 21) || version.dwMajorVersion >= 5;
    if (recent && m_allowRaw) m_rawFrameBuffer = 1;
  }
  return true;
}

void GxDisplay::Unload() {
  // A display left open (start-up stopped after opening it) is closed first:
  // the library's locked surface must not outlive the library.
  if (m_open && GXCloseDisplay) GXCloseDisplay();
  // Every pointer is cleared so that Open sees an unloaded library and loads it again on its next
  // call.
  m_open = 0;
  GXOpenDisplay = nullptr;
  GXCloseDisplay = GXEndDraw = GXOpenInput = GXCloseInput = GXSuspend = GXResume = GXIsDisplayDRAMBuffer = nullptr;
  GXBeginDraw = nullptr;
  GXGetDisplayProperties = nullptr;
  GXGetDefaultKeys = nullptr;
  GXSetViewport = nullptr;
  m_properties = GXDisplayProperties{};
  m_keys = GXKeyList{};
  if (m_library) FreeLibrary(m_library);
  m_library = nullptr;
}

void GxDisplay::ApplyOverrides() {
  wchar_t oem[256] = {};
  // A matching OEM text turns on a fixed set of overrides; the registry values read next replace
  // any of its fields.
  if (SystemParametersInfoW(SPI_GETOEMINFO, sizeof oem, oem, 0) && SameTextIgnoringCase(oem, kBuiltInOem)) {
    m_overrideOn = 1;
    m_fbAddress = 0xAC0755A0;
    m_beginDraw = 0;
    m_endDraw = 0;
    m_width = 240;
    m_height = 320;
    m_bitsPerPixel = 16;
    m_xPitch = -640;
    m_yPitch = 2;
  }
  RegKey key;
  // Opening the key alone turns override mode on, even when it holds no values.
  if (key.Open(HKEY_LOCAL_MACHINE, kEngineOverrideKey, KEY_READ) == ERROR_SUCCESS) {
    m_overrideOn = 1;
    DWORD v = 0;
    if (key.QueryDword(L"buffer", &v)) m_fbAddress = v;
    if (key.QueryDword(L"begindraw", &v)) m_beginDraw = v;
    if (key.QueryDword(L"enddraw", &v)) m_endDraw = v;
    if (key.QueryDword(L"width", &v)) m_width = v;
    if (key.QueryDword(L"height", &v)) m_height = v;
    // Pitches are stored signed, so a DWORD of 0xFFFFFD80 reads as -640.
    if (key.QueryDword(L"xpitch", &v)) m_xPitch = static_cast<i32>(v);
    if (key.QueryDword(L"ypitch", &v)) m_yPitch = static_cast<i32>(v);
  }
}

// Override mode records no geometry of its own: what an entry leaves at 0
// comes from the display (its depth is 16, checked at open). An override
// address is resolved once, with the geometry it will be walked with.
void GxDisplay::CompleteOverrideGeometry() {
  if (!m_width) m_width = m_properties.cxWidth;
  if (!m_height) m_height = m_properties.cyHeight;
  if (!m_bitsPerPixel) m_bitsPerPixel = static_cast<u32>(m_properties.cBPP);
  if (!m_fbAddress) return;
  const i32 xPitch = m_xPitch ? m_xPitch : m_properties.cbxPitch;
  const i32 yPitch = m_yPitch ? m_yPitch : m_properties.cbyPitch;
  // The address is resolved with the pitches that Present will walk it with: the override's if
  // set, else the display's.
  m_fbPointer = static_cast<u16*>(plat::ResolveFrameBufferAddress(m_fbAddress, m_width, m_height, xPitch, yPitch));
  if (!m_fbPointer) {
    std::fprintf(stderr, "gx: frame-buffer address 0x%08X is not backed here; using the GX frame buffer\n",
                 static_cast<unsigned>(m_fbAddress));
    // Clearing the address makes Present take the raw or GX path instead.
    m_fbAddress = 0;
  }
}

bool GxDisplay::Open(HWND window) {
  // The library is loaded on first use, and a second Open while the display is open fails.
  if (!m_library && !Load()) return false;
  if (m_open) return false;
  if (!GXOpenDisplay(window, GX_FULLSCREEN)) {
    ShowLastError();
    return false;
  }
  m_properties = GXGetDisplayProperties();
  m_window = window;
  // A display of another format is closed again, so m_open stays 0 and Present refuses to draw.
  if (m_properties.cBPP != 16 || !(m_properties.ffFormat & kfDirect565)) {
    GXCloseDisplay();
    MessageBoxW(window, L"This application only supports 16 bit 565 color devices.", L"Error", MB_OK | MB_ICONHAND);
    return false;
  }
  m_keys = GXGetDefaultKeys(GX_NORMALKEYS);
  // The DRAM query is optional; when the export is missing, the flag is false.
  m_isDramBuffer = GXIsDisplayDRAMBuffer && GXIsDisplayDRAMBuffer() == 1;
  m_fbPointer = nullptr;
  ApplyOverrides();
  // The escape is checked in override mode too: Present falls back on it
  // when no override address is set, and a failing one must not stop every
  // frame.
  RawFrameBufferInfo info{};
  if (m_rawFrameBuffer) {
    // The escape is sent to the screen DC, and a result of 0 or less switches the raw path off for
    // this open.
    HDC dc = GetDC(nullptr);
    if (ExtEscape(dc, GETRAWFRAMEBUFFER, 0, nullptr, sizeof info, reinterpret_cast<char*>(&info)) <= 0)
      m_rawFrameBuffer = 0;
    ReleaseDC(nullptr, dc);
  }
  if (m_overrideOn) {
    CompleteOverrideGeometry();
  } else if (m_rawFrameBuffer) {
    // Raw geometry is used only outside override mode.
    m_width = static_cast<u32>(info.cxPixels);
    m_height = static_cast<u32>(info.cyPixels);
    m_bitsPerPixel = info.wBPP;
  } else {
    m_width = m_properties.cxWidth;
    m_height = m_properties.cyHeight;
    m_bitsPerPixel = static_cast<u32>(m_properties.cBPP);
  }
  m_open = 1;
  return true;
}

bool GxDisplay::Present(const u16* backBuffer, u32 width, u32 height, u32 flags, i32 left, i32 top, i32 right,
                        i32 bottom, u16* compareCache) {
  if (!m_open) return false;
  // The fixed address is used only when it resolved; otherwise override mode falls through to the
  // raw or GX source.
  const bool atAddress = m_overrideOn && m_fbAddress && m_fbPointer;
  u16* F = nullptr;
  i32 W = 0, H = 0, px = 0, py = 0;
  if (atAddress) {
    // The begindraw and enddraw values decide whether GX is asked to lock and unlock around a
    // write to the fixed address.
    if (m_beginDraw) GXBeginDraw();
    F = m_fbPointer;
    W = static_cast<i32>(m_width);
    H = static_cast<i32>(m_height);
    // Pitches come in bytes and are halved to 16-bit pixels, so -640 bytes becomes -320 pixels.
    px = (m_xPitch ? m_xPitch : m_properties.cbxPitch) / 2;
    py = (m_yPitch ? m_yPitch : m_properties.cbyPitch) / 2;
  } else if (!m_rawFrameBuffer) {
    const GXDisplayProperties p = GXGetDisplayProperties();
    W = static_cast<i32>(p.cxWidth);
    H = static_cast<i32>(p.cyHeight);
    px = p.cbxPitch / 2;
    py = p.cbyPitch / 2;
    F = static_cast<u16*>(GXBeginDraw());
  } else {
    // The raw frame buffer is queried again on each frame, and it needs no begin or end call.
    RawFrameBufferInfo info{};
    HDC dc = GetDC(nullptr);
    if (ExtEscape(dc, GETRAWFRAMEBUFFER, 0, nullptr, sizeof info, reinterpret_cast<char*>(&info)) > 0) {
      F = static_cast<u16*>(info.pFramePointer);
      W = info.cxPixels;
      H = info.cyPixels;
      px = info.cxStride / 2;
      py = info.cyStride / 2;
    }
    ReleaseDC(nullptr, dc);
  }
  if (!F) return false;

  bool drawable = px != 0 && py != 0;
  // For a GX buffer of 240 x 320 with pitches 1 and 240, the allowed range is 0 to 239 + 240 * 319
  // = 76799; an override width of 320 at those pitches reaches 76879 and is refused.
  if (m_overrideOn && !atAddress) {
    // Overrides may reshape the walk, but never beyond the frame buffer that
    // was handed out.
    i64 low, high, allowedLow, allowedHigh;
    Extent(W, H, px, py, &allowedLow, &allowedHigh);
    const i32 oW = m_width ? static_cast<i32>(m_width) : W, oH = m_height ? static_cast<i32>(m_height) : H;
    const i32 opx = m_xPitch ? m_xPitch / 2 : px, opy = m_yPitch ? m_yPitch / 2 : py;
    Extent(oW, oH, opx, opy, &low, &high);
    drawable = drawable && opx != 0 && opy != 0 && low >= allowedLow && high <= allowedHigh;
    W = oW;
    H = oH;
    px = opx;
    py = opy;
  }
  // A layout that fits neither GxCopyRect case copies nothing yet still counts as drawn.
  if (drawable) GxCopyRect(backBuffer, width, height, flags, GxRect{left, top, right, bottom}, compareCache, F, W, H, px, py);

  // The GX path always ends its draw, the fixed address ends one only when enddraw is set, and the
  // raw path needs none.
  if (atAddress) {
    if (m_endDraw) GXEndDraw();
  } else if (!m_rawFrameBuffer) {
    GXEndDraw();
  }
  // The result is false when no frame-buffer pointer came back or when the walk was refused.
  return drawable;
}
