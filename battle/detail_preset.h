// The "Detail" presets: each of the four levels switches the effects on or
// off ("Old School" and "Wargame" all off, "High" all on); "Draw Smoke" is
// kept by "Simple" and "High". A level outside 0..3 changes nothing. The
// overlay switch is never touched.
#pragma once

#include "battle/game_settings.h"

void ApplyDetailPreset(GameSettings& settings);
