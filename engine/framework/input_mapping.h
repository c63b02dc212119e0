// How input follows the screen orientation: the rotation code of a mode on
// a device class, arrow keys turned by it, stylus points scaled from the
// screen to the display and turned, and the set of keys the framework
// passes on. Pure functions; Application calls them with its state.
#pragma once

#include "gx/gx_api.h"
#include "platform/types.h"

// 0 none, 1 as for mode 32, 2 as for mode 64, 3 as for mode 128: (i - c)
// mod 4 with i the mode's index, the mode read by its bits.
u32 RotationCode(u32 mode, u32 rotationClass);

// Arrow keys (37-40) turned by a rotation code; other keys unchanged.
i32 RotateArrowKey(i32 key, u32 code);

struct StylusGeometry {
  u32 screenWidth;  // screen metrics
  u32 screenHeight;
  u32 width;  // display the back buffer is made for
  u32 height;
  u32 logicalWidth;  // back buffer after orientation
  u32 logicalHeight;
  u32 code;  // RotationCode
};

// Screen pixels to back-buffer pixels. The turn subtracts from the logical
// width and height themselves, so x can come out equal to the width.
void MapStylus(const StylusGeometry& g, i32* x, i32* y);

// Whether the key passes the framework's filter (before any rotation).
// Enter passes on every device, not only on a smartphone.
bool KeyPasses(i32 key, const GXKeyList& gxKeys, bool smartphone);
