// The game's arsenal, as the content build writes it into weapons.txt: one
// row per weapon with every number the table carries, the texts, the images
// it names and how its shot and icon are drawn.
//
// Names are part of the settings format (settings.dat keeps one enabled
// byte per weapon in name order) and row order gives the ids packets carry:
// rename or reorder nothing, add new weapons at the end.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "content/images/picture.h"

namespace content {

// The numbers of one row, in column order, defaulting to what the game's
// loader assumes for a missing column.
struct WeaponNumbers {
  float radius = 20.0f, damage = 10.0f, size = 1.0f, fodder = 0.0f, streak = 0.0f, earth = 0.0f, crackle = 0.0f;
  float spawn = 1.0f, variance = 0.0f, spread = 0.0f;
  float cluNum = 0.0f, cluStart = 0.0f, cluEnd = 360.0f, cluVariance = 0.0f, cluRecurse = 0.0f;
  float batSec = 0.0f, sucNum = 0.0f, sucSec = 10.0f, secret = 0.0f;
  float expType = 0.0f, trailType = 0.0f, trailLength = 0.0f;
  float iradiate = 0.0f, irDmg = 0.0f, irTime = 0.0f, irRed = 0.0f, irGreen = 0.0f, irBlue = 0.0f;
  float extType = 0.0f, rayScroll = 0.0f, flareType = 0.0f, flareSize = 0.0f, muzzleFlash = 0.0f, muzzleSmoke = 0.0f;
  float cost = 0.0f, flareParam = 0.0f;
};

// How a weapon's shot sprite and icon are drawn. Shots are drawn along their
// flight (tail left, nose right); items have a picture of their own.
enum class Look {
  Shell,      // a pointed round with a driving band
  Pellet,     // a small ball
  Slug,       // a short bullet
  Missile,    // a slim body with fins
  Rocket,     // a long body, cone nose, big fins and a nozzle
  Bomb,       // a teardrop with a finned tail
  FatBomb,    // a heavy bomb, wide body
  Cluster,    // a bomb banded where it splits
  Bomblet,    // a small striped ball
  Orb,        // a fused sphere that bursts in the air
  Canister,   // a glowing capsule with the fallout mark
  Nuke,       // a fat bomb with warning stripes
  Drill,      // a conical bit with grooves
  Wheel,      // a spiked wheel
  Ball,       // a rubber ball
  Clod,       // a lump of earth
  Cleaner,    // a capsule with a swirl
  Skull,      // a black bomb with a skull
  Mine,       // a flat disc with a trigger
  Crate,      // a folded turret in its case
  Tracer,     // a glowing dot
  Turnip,
  Pig,
  Cow,
  Beam,       // rays and beams: a glowing bar
  Fuel,       // items from here on
  Shield,
  Repair,
  Armour,
  Hazmat,
  Block,
  Jet,
};

// Every field has a default, so a row names only what it uses.
struct ArsenalWeapon {
  std::string_view name = {};
  std::string_view type = {};       // the class text
  std::string_view soundFire = {};  // under sound\, from the battle's preloaded set
  std::string_view soundHit = {};
  std::string_view bitmap = {};     // file under weapons\, "" for none
  std::string_view expBitmap = {};  // full path under flares\, "" for none
  std::string_view rayMask = {};    // file under weapons\ (rays and beams)
  std::string_view flareBmp = {};   // file under flares\ (tail glow)
  std::string_view cluName = {};
  std::string_view batName = {};
  Look look = Look::Shell;
  Color tint = {};  // the main colour of its shot or picture
  WeaponNumbers n = {};
  std::string_view desc = {};
};

std::span<const ArsenalWeapon> Arsenal();
// The first weapon whose bitmap (or ray mask) is that file under weapons\, or null.
const ArsenalWeapon* FindArsenalWeaponByImage(std::string_view file);

// weapons.txt: the particle-effect rows, then the weapon table, CR LF lines.
std::string WeaponsText();

// "icons\12x12\<lower-case name>.bmp".
std::string IconPathOf(std::string_view weaponName);

}  // namespace content
