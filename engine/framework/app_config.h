// The configuration record the program's entry function fills and hands to
// Application::Run, and the small enumerations of the framework.
#pragma once

#include "platform/types.h"

// Bits of AppConfig::m_flags.
enum AppConfigFlags : u32 {
  kAppDeactivateOnOtherWindow = 0x1,  // go inactive when another program's window comes up
  kAppUseGx = 0x4,
  kAppGdiActive = 0x8,                // set by the framework
  kAppGxOrientation16 = 0x10,         // initial GX orientation: tested 0x40, 0x20, 0x80; none = 16
  kAppGxOrientation32 = 0x20,
  kAppGxOrientation64 = 0x40,
  kAppGxOrientation128 = 0x80,
  kAppNoCompareCache = 0x10000,
  kAppPixelCopyLoops = 0x20000,       // present with 16-bit loops
};

// How the back buffer stands on the screen. 32 and 64 are the two quarter
// turns (width and height swapped); 128 is the half turn.
enum OrientationMode : u32 {
  kOrientationNormal = 16,
  kOrientationQuarter = 32,
  kOrientationThreeQuarter = 64,
  kOrientationHalf = 128,
};

// 0 for every device except one whose OEM text is exactly "MotoQ" (1).
enum DeviceRotationClass : u32 {
  kRotationClassNormal = 0,
  kRotationClassMotoQ = 1,
};

enum MouseButton : i32 {
  kMouseLeft = 1,
  kMouseMiddle = 2,
  kMouseRight = 3,
};

struct AppConfig {
  HINSTANCE m_instance;
  const wchar_t* m_title;  // at most 252 characters; null = "Marw Application"
  u32 m_flags;             // AppConfigFlags
  u32 m_orientation;       // OrientationMode; 0 = not set
  u32 m_doubleClicks;
  u32 m_runWhileInactive;
  u32 m_width;  // display the back buffer is made for (set by OpenDisplay)
  u32 m_height;
  u32 m_bitsPerPixel;  // GDI back buffer: 16 or 32
  u32 m_iconId;
  u32 m_screenWidth;  // screen metrics (set by CreateMainWindow)
  u32 m_screenHeight;
  u32 m_logicalWidth;  // back-buffer size after orientation
  u32 m_logicalHeight;
  u16* m_backBuffer;
  i32 m_dirtyRect[4];  // left, top, right, bottom; all 0 or all -1 = the whole buffer
  u8 m_allowRawFrameBuffer;
};
