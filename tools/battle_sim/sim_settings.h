// The player settings by their menu names, for the simulator's --set: a
// toggle takes ON or OFF (or 1, 0), a number setting a number within the
// menu's range, a choice one of the menu's texts ("Deathmatch", "After
// shot") or its index. The names and ranges are the menu's; the effect
// switches, which no menu shows alone, are named after what they switch
// ("Trails", "Flares", "Explosion A"...).
#pragma once

#include <string>
#include <vector>

#include "battle/game_settings.h"

namespace sim {

// False, with the reason, for an unknown name or a value the menu would
// not allow; nothing is changed then.
bool ApplySetting(GameSettings& settings, const std::string& name, const std::string& value, std::string& error);

// Every name ApplySetting knows, in menu order.
std::vector<std::string> SettingNames();

}  // namespace sim
