// Putting the 5-6-5 back buffer on the screen through a gx library bound at
// run time: the system's own ("\Windows\gx.dll"), else one found by the
// system's search ("gx.dll"). GxDisplay opens it full screen, checks for a
// 16-bit 5-6-5 display and takes the frame-buffer geometry from GX, from
// the raw frame-buffer escape or from overrides (a built-in device entry or
// the registry key "Software\Marw\Corvale Engine"). Present copies a dirty
// rectangle through GxCopyRect.
//
// Limits: a frame-buffer address from an override is never used as a
// pointer by itself; the platform resolves it inside its emulated physical
// memory, and one that does not resolve is dropped (the GX frame buffer is
// used). Override sizes and pitches that would walk outside the frame
// buffer GX or the escape handed out make Present refuse to draw.
#pragma once

#include "gx/gx_api.h"
#include "platform/types.h"

// The registry key of the engine's overrides (display geometry, forcegdi).
inline constexpr wchar_t kEngineOverrideKey[] = L"Software\\Marw\\Corvale Engine";

struct GxDisplay {
  GxDisplay() = default;

  bool Load();
  // Closes the display if still open, clears the entry points, the
  // properties and the key list, and frees the library.
  void Unload();
  bool Open(HWND window);
  GXKeyList GetKeyList() const { return m_keys; }
  // Copies a rectangle of the w x h back buffer (flags: GxCopyFlags; -1
  // edges mean the buffer's edge) to the frame buffer. False when not open or
  // no frame buffer could be had.
  bool Present(const u16* backBuffer, u32 width, u32 height, u32 flags, i32 left, i32 top, i32 right, i32 bottom,
               u16* compareCache);

  u8 m_open = 0;
  u8 m_overrideOn = 0;
  u32 m_fbAddress = 0;
  u32 m_beginDraw = 0;
  u32 m_endDraw = 0;
  u32 m_width = 0;
  u32 m_height = 0;
  u32 m_bitsPerPixel = 0;
  i32 m_xPitch = 0;
  i32 m_yPitch = 0;
  u8 m_rawFrameBuffer = 0;
  u8 m_isDramBuffer = 0;
  HWND m_window = nullptr;
  HMODULE m_library = nullptr;
  GXDisplayProperties m_properties{};
  GXKeyList m_keys{};
  GxOpenDisplayFn GXOpenDisplay = nullptr;
  GxIntFn GXCloseDisplay = nullptr;
  GxBeginDrawFn GXBeginDraw = nullptr;
  GxIntFn GXEndDraw = nullptr;
  GxIntFn GXOpenInput = nullptr;
  GxIntFn GXCloseInput = nullptr;
  GxGetDisplayPropertiesFn GXGetDisplayProperties = nullptr;
  GxGetDefaultKeysFn GXGetDefaultKeys = nullptr;
  GxIntFn GXSuspend = nullptr;
  GxIntFn GXResume = nullptr;
  GxSetViewportFn GXSetViewport = nullptr;
  GxIntFn GXIsDisplayDRAMBuffer = nullptr;
  u8 m_allowRaw = 1;
  // The override address as the platform resolved it (null: not resolved).
  u16* m_fbPointer = nullptr;

 private:
  void ApplyOverrides();
  void CompleteOverrideGeometry();
};

// The keys a gx library hands out by default (up, down, left, right, A, B,
// C, start): 38, 40, 37, 39, 114, 113, 27, 9.
GXKeyList DefaultGxKeys();
