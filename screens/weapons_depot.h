// The weapons depot's layout as the game lays it out now: its screen size,
// the depot's fonts (as "Small Buy Fonts" chooses them), the enabled weapons
// and the stored first row. Drawing, pointer handling and tests share it.
#pragma once

#include "screens/weapons_depot_layout.h"

class GameApplication;

DepotLayout CurrentDepotLayout(const GameApplication& game);
