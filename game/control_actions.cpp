/*
 * Builds the default action table: each of the thirteen actions gets a name, a key and flags, with
 * the directional keys, start, A, B and C taken from the GX key list.
 */
#include "game/control_actions.h"

#include "engine/widgets/controls_table.h"

bool SetDefaultControls(ControlsTable& table, const GXKeyList& gx) {
  struct Default {
    const char* name;
    i32 key;
    i32 flags;
  };
  // Order must follow ControlAction; a key of -1 leaves the action unassigned.
  const Default defaults[ControlActionCount] = {
      {"Fire cannon", gx.vkStart, 0},
      {"Previous weapon", -1, 0},
      {"Next weapon", gx.vkC, 0},
      {"Left", gx.vkLeft, 0},
      {"Up", gx.vkUp, 0},
      {"Right", gx.vkRight, 0},
      {"Down", gx.vkDown, 0},
      {"Exit", gx.vkA, 0},
      {"Minimize", -1, 0},
      {"Screen shot", -1, 0},
      {"Show tutorial", gx.vkB, 0},
      {"Toggle full screen", kToggleFullScreenKey, KeyBindingFixed},
      {"Chat Taunt", kChatKey, 0},
  };
  table.ClearActions();
  // Stops at the first refused action, leaving the table partly filled.
  for (const Default& d : defaults)
    if (!table.AddAction(d.name, d.key, d.flags)) return false;
  return true;
}
