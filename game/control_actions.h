// The game's actions and their default keys. The directions, A, B, C and
// start come from the display's GX default key list (all zero where GX is
// not open, so those actions then sit on key 0); "Toggle full screen" is
// fixed on F11; "Chat Taunt" is Enter, as the lobby's hint tells, since
// every desktop has a keyboard. Action i of the table is entry i of
// controls.dat.
#pragma once

#include "gx/gx_api.h"
#include "platform/types.h"

class ControlsTable;

enum ControlAction : i32 {
  ControlFireCannon = 0,
  ControlPreviousWeapon = 1,
  ControlNextWeapon = 2,
  ControlLeft = 3,
  ControlUp = 4,
  ControlRight = 5,
  ControlDown = 6,
  ControlExit = 7,
  ControlMinimize = 8,
  ControlScreenShot = 9,
  ControlShowTutorial = 10,
  ControlToggleFullScreen = 11,
  ControlChatTaunt = 12,
  ControlActionCount = 13,
};

constexpr i32 kToggleFullScreenKey = 122;  // VK_F11
constexpr i32 kChatKey = 13;               // VK_RETURN

// Empties the actions and adds the thirteen defaults in ControlAction order.
// False when an action cannot be added.
bool SetDefaultControls(ControlsTable& table, const GXKeyList& gxKeys);
