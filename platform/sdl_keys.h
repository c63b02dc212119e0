// SDL keys as virtual-key codes (keys.h). Internal to the SDL backend.
#pragma once

#include <SDL.h>

#include "platform/types.h"

namespace plat {
// 0 for a key without a virtual-key code.
WORD VirtualKeyFromSdl(SDL_Keycode key);
}  // namespace plat
