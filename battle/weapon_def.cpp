#include "battle/weapon_def.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "battle/table_row.h"

namespace {

constexpr double kFloatMax = 3.4028234663852886e38;  // FLT_MAX

const char* const kClassTexts[kWeaponClassCount] = {
    "Utility", "Beam",    "Airburst", "Mine",    "Bomb",   "Cleaner", "Death",  "Digger", "Dirt",   "DOT",
    "Escape",  "Missile", "NUKE",     "Organic", "Rebound", "Rocket", "Roller", "Shell",  "Tracer", "Sentry",
};

}  // namespace

const char* const kWeaponFloatKeys[kWeaponFloatCount] = {
    "radius",    "damage",  "size",      "fodder",   "streak",      "earth",       "crackle",   "spawn",
    "variance",  "spread",  "cluNum",    "cluStart", "cluEnd",      "cluVariance", "cluRecurse", "batSec",
    "sucNum",    "sucSec",  "secret",    "expType",  "trailType",   "trailLength", "iradiate",  "irDmg",
    "irTime",    "irRed",   "irGreen",   "irBlue",   "extType",     "rayScroll",   "flareType", "flareSize",
    "muzzleFlash", "muzzleSmoke", "cost", "flareParam", "dummy",    "dummy",       "dummy",     "dummy",
};

const char* const kWeaponTextKeys[kWeaponTextCount] = {"name", "cluName", "batName", "soundFire",
                                                       "soundHit", "type", "desc"};

const char* const kWeaponPathKeys[kWeaponPathCount] = {"bitmap", "expBitmap", "rayMask", "rayColor", "flareBmp"};

float WeaponDef::* const kWeaponFloatMembers[kWeaponFloatCount] = {
    &WeaponDef::radius,      &WeaponDef::damage,      &WeaponDef::size,         &WeaponDef::fodder,
    &WeaponDef::streak,      &WeaponDef::earth,       &WeaponDef::crackle,      &WeaponDef::spawn,
    &WeaponDef::variance,    &WeaponDef::spread,      &WeaponDef::cluNum,       &WeaponDef::cluStart,
    &WeaponDef::cluEnd,      &WeaponDef::cluVariance, &WeaponDef::cluRecurse,   &WeaponDef::batSec,
    &WeaponDef::sucNum,      &WeaponDef::sucSec,      &WeaponDef::secret,       &WeaponDef::expType,
    &WeaponDef::trailType,   &WeaponDef::trailLength, &WeaponDef::iradiate,     &WeaponDef::irDmg,
    &WeaponDef::irTime,      &WeaponDef::irRed,       &WeaponDef::irGreen,      &WeaponDef::irBlue,
    &WeaponDef::extType,     &WeaponDef::rayScroll,   &WeaponDef::flareType,    &WeaponDef::flareSize,
    &WeaponDef::muzzleFlash, &WeaponDef::muzzleSmoke, &WeaponDef::cost,         &WeaponDef::flareParam,
    &WeaponDef::quantity,    &WeaponDef::varianceCopy, &WeaponDef::damageRating, &WeaponDef::damageDensity,
};

namespace {
// Fields with no behaviour of their own still become ints here and there
// (flags, styles, angles in table look-ups): a million keeps every such
// conversion, even scaled by 100, inside an int.
constexpr WeaponFieldLimit kAny{-1.0e6f, 1.0e6f};
}  // namespace

const WeaponFieldLimit kWeaponFieldLimits[kWeaponFloatCount] = {
    {0.0f, 400.0f},      // radius: a crater is cut pixel by pixel
    {0.0f, 100000.0f},   // damage
    {0.0f, 64.0f},       // size: hit radius, digger hole, mine crater
    {0.0f, 1.0f},        // fodder: share of the crater that becomes debris
    kAny,                // streak
    {0.0f, 400.0f},      // earth
    {0.0f, 1.0f},        // crackle: a chance
    {0.0f, 32.0f},       // spawn: shots in one fan
    {0.0f, 180.0f},      // variance
    {-180.0f, 180.0f},   // spread
    {0.0f, 64.0f},       // cluNum
    {-3600.0f, 3600.0f}, // cluStart
    {-3600.0f, 3600.0f}, // cluEnd
    {-360.0f, 360.0f},   // cluVariance
    {0.0f, 8.0f},        // cluRecurse (and the tree limit)
    {0.0f, 3600.0f},     // batSec
    {0.0f, 100.0f},      // sucNum: queue entries per firing
    {0.0f, 600.0f},      // sucSec
    kAny,                // secret
    kAny,                // expType
    kAny,                // trailType
    kAny,                // trailLength
    {0.0f, 1.0f},        // iradiate: grains per square pixel
    {0.0f, 100000.0f},   // irDmg
    {0.0f, 3600.0f},     // irTime
    {0.0f, 255.0f},      // irRed
    {0.0f, 255.0f},      // irGreen
    {0.0f, 255.0f},      // irBlue
    kAny,                // extType
    kAny,                // rayScroll
    kAny,                // flareType
    {0.0f, 4.0f},        // flareSize: a bitmap scaled by it, added every frame
    kAny,                // muzzleFlash
    {0.0f, 100.0f},      // muzzleSmoke
    {0.0f, 10000000.0f}, // cost
    kAny,                // flareParam
    kAny,                // quantity
    kAny,                // varianceCopy
    kAny,                // damageRating
    kAny,                // damageDensity
};

WeaponClass WeaponClassOf(const char* type) {
  if (!type) return ClassOther;
  for (i32 i = 0; i < kWeaponClassCount; ++i)
    if (std::strcmp(type, kClassTexts[i]) == 0) return static_cast<WeaponClass>(i);
  return ClassOther;
}

const char* WeaponClassText(WeaponClass weaponClass) {
  if (weaponClass < 0 || weaponClass >= kWeaponClassCount) return "";
  return kClassTexts[weaponClass];
}

bool IsUtilityKind(WeaponKind kind) {
  switch (kind) {
    case KindFuel:
    case KindShield:
    case KindRepair:
    case KindArmour:
    case KindHazmat:
    case KindLandStamp:
    case KindJet:
      return true;
    default:
      return false;
  }
}

bool MakeWeaponIconPath(const String& weaponName, i32 size, String& path) {
  char text[kMaxIconPathLength + 2];
  const int n = std::snprintf(text, sizeof text, "icons\\%dx%d\\%s.bmp", size, size, weaponName.CStr());
  if (n < 0 || static_cast<u32>(n) > kMaxIconPathLength) {
    path = String();
    return false;
  }
  path = String(text);
  path.MakeLower();
  return true;
}

WeaponDef::WeaponDef() = default;

void WeaponDef::Load(const GrowArray<String>& columns, const GrowArray<String>& values) {
  String* const texts[kWeaponTextCount] = {&name, &cluName, &batName, &soundFire, &soundHit, &type, &desc};
  for (i32 i = 0; i < kWeaponTextCount; ++i)
    if (const String* v = TableRowValue(columns, values, kWeaponTextKeys[i])) *texts[i] = *v;

  String* const paths[kWeaponPathCount] = {&bitmap, &expBitmap, &rayMask, &rayColor, &flareBmp};
  for (i32 i = 0; i < kWeaponPathCount; ++i) {
    const String* v = TableRowValue(columns, values, kWeaponPathKeys[i]);
    if (!v || v->Length() == 0) continue;
    if (paths[i] == &expBitmap) {
      expBitmap = *v;
    } else {
      String prefixed(paths[i] == &flareBmp ? "flares\\" : "weapons\\");
      prefixed.Append(*v);
      *paths[i] = prefixed;
    }
  }

  for (i32 i = 0; i < kWeaponFloatCount; ++i) {
    ReadTableFloat(columns, values, kWeaponFloatKeys[i], &(this->*kWeaponFloatMembers[i]));
  }

  weaponClass = WeaponClassOf(type.CStr());
  ComputeDerived();
}

void WeaponDef::ComputeDerived() {
  quantity = 0.0f;
  varianceCopy = variance;
  // The multiplier counts the rounds one firing can bring down on a target.
  // The cluster power is taken in double: cluNum ^ cluRecurse soon leaves int.
  double m = spawn > 0.0f ? spawn : 1.0;
  if (batSec > 0.0f) m = batSec * m * 3.0;
  if (sucNum > 0.0f) m = (sucNum + 1.0) * m;
  if (cluNum == 1.0f) {
    m = cluRecurse;
  } else if (cluNum > 0.0f) {
    const double generations = std::trunc(static_cast<double>(cluRecurse));
    const double tree = generations <= 0.0 ? 1.0 : std::pow(std::trunc(static_cast<double>(cluNum)), generations);
    m = tree * m;
  }
  double rating = damage * m;
  if (iradiate > 0.0f) rating += 200.0;
  if (weaponClass == ClassUtility) rating = damage;
  // Held inside float range: a tiny radius makes the density enormous.
  const double density = m > 0.0 && radius > 0.0f ? rating * 10000.0 / (static_cast<double>(radius) * radius * m * 6.28) : 0.0;
  damageRating = static_cast<float>(std::clamp(rating, -kFloatMax, kFloatMax));
  damageDensity = static_cast<float>(std::clamp(density, -kFloatMax, kFloatMax));
}

WeaponKind WeaponDef::Kind() const {
  for (i32 k = 0; k < kWeaponKindCount; ++k)
    if (extType == static_cast<float>(k)) return static_cast<WeaponKind>(k);
  return KindPlain;
}

float WeaponDef::FloatField(i32 index) const {
  if (index < 0 || index >= kWeaponFloatCount) index = 0;
  return this->*kWeaponFloatMembers[index];
}

const String& WeaponDef::TextField(i32 index) const {
  switch (index) {
    case 1: return cluName;
    case 2: return batName;
    case 3: return soundFire;
    case 4: return soundHit;
    case 5: return type;
    case 6: return desc;
    default: return name;
  }
}
