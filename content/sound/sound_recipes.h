// The recipes of the game's sound effects, one function per sound, grouped
// by family in explosion_sounds.cpp, weapon_sounds.cpp, machine_sounds.cpp,
// interface_sounds.cpp, creature_sounds.cpp and fanfare_sounds.cpp. Each
// returns the raw signal; the catalogue levels, fades and encodes it.
#pragma once

#include "content/sound/synth.h"

namespace content::recipes {

// Explosions and impacts.
Signal Bomb();
Signal BombDeep();
Signal TankExplode();
Signal Smartbomb();
Signal Slapthunder(int variant);
Signal Hit();
Signal HitEarth();
Signal HitHigh();
Signal HitShort();
Signal Crash();
Signal Splat();

// Guns, rockets and beams.
Signal Cannon();
Signal Artillery(int variant);
Signal Fire();
Signal Fire2();
Signal MachineGun();
Signal Missile();
Signal Rocket(float seconds);
Signal LaserShot();
Signal LaserBurst();
Signal WhiteLaser();
Signal Rail();
Signal Ricochet();

// Engines and mechanisms.
Signal Jet();
Signal TankMoving();
Signal Mechanism(int variant);
Signal RobotLimb(int variant);
Signal Pipe();

// The interface.
Signal Click();
Signal Typing();
Signal Blip();
Signal PanelConfirm();
Signal PanelRefuse();

// Animals.
Signal Cow();
Signal Pig();

// End of battle.
Signal BattleWon();
Signal BattleLost();

}  // namespace content::recipes
