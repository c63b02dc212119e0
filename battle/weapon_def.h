// WeaponDef: one weapon or utility item, as one row of the "WeaponTable"
// section of weapons.txt describes it. The catalogue (weapon_catalogue.h)
// owns every record; tanks, launch queues, shots and crates only point at
// them, so a record never changes after loading except its `enabled` byte,
// the depot's `quantity` and the image slots filled in later.
//
// The 40 float fields keep the order of their column keys (kWeaponFloatKeys):
// the depot sorts by a field's index, and `FloatField(i)` reaches field i.
// A weapon's flight and impact behaviour is chosen by its kind (extType), its
// depot group and a few rules by its class text (type).
//
// Limits: a loaded value is finite and inside the range kWeaponFieldLimits
// gives its field (the catalogue clamps and logs a row that is not), so the
// battle may turn any field into an int. Icons live under
// "icons\<size>x<size>\<lower-case name>.bmp", at most kMaxIconPathLength
// characters.
#pragma once

#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "platform/types.h"

class Surface;

// The extType column: how a shot flies and what it does on impact. A value
// that is not one of these (or not a whole number) behaves as KindPlain.
enum WeaponKind : i32 {
  KindPlain = 0,       // explodes on contact with a tank or the land
  KindDigger = 1,      // cuts through land while descending
  KindRoller = 2,      // rolls downhill on the land
  KindFuel = 3,        // utility: a move range of land width x damage %
  KindTracer = 4,      // shows its launch angle where it lands
  KindRay = 5,         // a ray of mask copies along the barrel line
  KindBeam = 6,        // one mask length of ray
  KindShield = 7,      // utility: shield points
  KindBurrower = 8,    // cuts through land while rising
  KindRiser = 9,       // rises back out of the land
  KindRepair = 10,     // utility: life
  KindArmour = 11,     // utility: armour %
  KindDeath = 12,      // fired by itself when its owner dies
  KindApexBurst = 13,  // bursts at the top of its flight
  KindHazmat = 14,     // utility: hazmat %
  KindLandStamp = 15,  // utility: its bitmap becomes land beside the tank
  KindMine = 16,       // lies on the land as a mine
  KindJet = 17,        // utility: jet seconds
  KindSentry = 18,     // becomes a sentry turret where it lands
};
constexpr i32 kWeaponKindCount = 19;

// The type column. The depot groups and describes weapons by it; the battle
// gives Utility, NUKE, Organic and Shell rules of their own. A text that is
// none of these is ClassOther (type keeps the text itself).
enum WeaponClass : i32 {
  ClassUtility,
  ClassBeam,
  ClassAirburst,
  ClassMine,
  ClassBomb,
  ClassCleaner,
  ClassDeath,
  ClassDigger,
  ClassDirt,
  ClassDot,
  ClassEscape,
  ClassMissile,
  ClassNuke,
  ClassOrganic,
  ClassRebound,
  ClassRocket,
  ClassRoller,
  ClassShell,
  ClassTracer,
  ClassSentry,
  ClassOther,
};
constexpr i32 kWeaponClassCount = ClassOther;  // the named classes

// The class of a type text (exact comparison), and the text of a class ("" for ClassOther).
WeaponClass WeaponClassOf(const char* type);
const char* WeaponClassText(WeaponClass weaponClass);
// True for the kinds that are items used at once, not shots: fuel, shield,
// repair, armour, hazmat, land stamp and jet. Their rows belong to class Utility.
bool IsUtilityKind(WeaponKind kind);

constexpr i32 kWeaponFloatCount = 40;
constexpr i32 kWeaponTextCount = 7;
constexpr i32 kWeaponPathCount = 5;

// Column keys, case-sensitive, in field order. The last four floats all read
// the key "dummy" and are overwritten after loading.
extern const char* const kWeaponFloatKeys[kWeaponFloatCount];
extern const char* const kWeaponTextKeys[kWeaponTextCount];
extern const char* const kWeaponPathKeys[kWeaponPathCount];

// Float field indexes the depot and the sort key name.
enum WeaponFloatField : i32 {
  FieldRadius = 0,
  FieldDamage = 1,
  FieldVariance = 8,
  FieldCost = 34,
  FieldQuantity = 36,
  FieldDamageRating = 38,
};
// Text field indexes: name, cluName, batName, soundFire, soundHit, type, desc.
enum WeaponTextField : i32 { FieldName = 0, FieldType = 5 };

// The range a loaded float field is held to. Fields whose values become
// counts, radii or colours have tight ranges; the rest only a bound that
// keeps every int conversion defined.
struct WeaponFieldLimit {
  float min;
  float max;
};
extern const WeaponFieldLimit kWeaponFieldLimits[kWeaponFloatCount];

// A descending first-generation shot drops a timed child every batSec game
// seconds; a positive interval below this would drop one every sub-step.
constexpr float kMinTimedChildInterval = 0.1f;
// The children one exploding shot's cluster tree may hold (cluNum raised to
// cluRecurse); cluRecurse is lowered until the tree fits.
constexpr double kMaxClusterTree = 256.0;

// Icon paths: "icons\%dx%d\%s.bmp" with the lower-case name.
constexpr u32 kMaxIconPathLength = 63;

struct WeaponDef {
  WeaponDef();
  WeaponDef(const WeaponDef&) = delete;
  WeaponDef& operator=(const WeaponDef&) = delete;

  // Fills the fields from one table row: `columns` are the key line's names,
  // `values` the row's fields, both split at tabs. A missing column or an
  // empty value keeps the field; a float that does not parse (or is not
  // finite) keeps it too. A key found twice is read at its first column.
  // Then the derived fields are computed (ComputeDerived).
  void Load(const GrowArray<String>& columns, const GrowArray<String>& values);
  // quantity 0, varianceCopy = variance, and the damage rating and density
  // the computer player and the depot compare weapons by.
  void ComputeDerived();

  // The kind, KindPlain for a value that is not a listed whole number.
  WeaponKind Kind() const;
  WeaponClass Class() const { return weaponClass; }
  bool IsClass(WeaponClass c) const { return weaponClass == c; }

  // Field by index: 0..39 floats, 0..6 texts. An index out of range reads
  // the first field.
  float FloatField(i32 index) const;
  const String& TextField(i32 index) const;

  // ---- Floats, in key order ------------------------------------------------
  float radius = 20.0f;      // explosion radius in pixels before the explosion scale
  float damage = 10.0f;      // centre damage; the amount of a utility item
  float size = 1.0f;         // drawn length; hit radius size / 2; the hole a digger cuts
  float fodder = 0.0f;       // crater debris factor
  float streak = 0.0f;       // kept
  float earth = 0.0f;        // radius of new earth at the impact
  float crackle = 0.0f;      // scorch chance x 100 %
  float spawn = 1.0f;        // shots per firing, fanned out by spread
  float variance = 0.0f;     // +- degrees of jitter with the "Variance" setting
  float spread = 0.0f;       // degrees between neighbouring shots of a fan
  float cluNum = 0.0f;       // cluster children per explosion
  float cluStart = 0.0f;     // first cluster angle
  float cluEnd = 360.0f;     // cluster step = (cluEnd - cluStart) / cluNum
  float cluVariance = 0.0f;  // cluster angle offset factor
  float cluRecurse = 0.0f;   // generations that spawn clusters
  float batSec = 0.0f;       // timed-child interval, game seconds
  float sucNum = 0.0f;       // shots queued after the first
  float sucSec = 10.0f;      // delay between queued shots, game seconds
  float secret = 0.0f;       // kept
  float expType = 0.0f;      // explosion flare type 1..4, 0 none
  float trailType = 0.0f;    // trail style in flight
  float trailLength = 0.0f;  // kept
  float iradiate = 0.0f;     // radiation grain density
  float irDmg = 0.0f;        // damage per grain per second; > 0 makes the hit damage over time
  float irTime = 0.0f;       // grain life, seconds
  float irRed = 0.0f;        // grain colour limits, 0..255; also the explosion flash colour
  float irGreen = 0.0f;
  float irBlue = 0.0f;
  float extType = 0.0f;      // the WeaponKind code
  float rayScroll = 0.0f;    // kept
  float flareType = 0.0f;    // tail flare: 1 while rising, 2 always
  float flareSize = 0.0f;    // tail flare scale
  float muzzleFlash = 0.0f;  // non-zero: a flash at the muzzle
  float muzzleSmoke = 0.0f;  // > 0: a smoke puff of this speed at the muzzle
  float cost = 0.0f;         // price in credits
  float flareParam = 0.0f;   // kept
  float quantity = 0.0f;     // written by the depot: how many the shown tank owns
  float varianceCopy = 0.0f;
  float damageRating = 0.0f;
  float damageDensity = 0.0f;

  // ---- Texts ---------------------------------------------------------------
  String name;       // unique look-up key
  String cluName;    // weapon of the cluster children (unknown: this one)
  String batName;    // weapon of the timed children (unknown: this one)
  String soundFire;  // sample names, played from "sound\"
  String soundHit;
  String type;       // the class text
  String desc;       // the depot's description

  // ---- Images: from the image cache, never owned; null until loaded --------
  Surface* bitmapImage = nullptr;
  Surface* expBitmapImage = nullptr;
  Surface* rayMaskImage = nullptr;
  Surface* rayColorImage = nullptr;
  Surface* flareBmpImage = nullptr;
  Surface* iconImage = nullptr;  // the 12 x 12 icon, loaded on first use by the panel

  // ---- Paths as the game acquires them -------------------------------------
  String bitmap;     // "weapons\" + value: the shot sprite, the land stamp, the ray copies
  String expBitmap;  // as written ("flares\01.bmp"): the explosion flare
  String rayMask;    // "weapons\" + value: black cuts land (rays and beams)
  String rayColor;   // "weapons\" + value: no behaviour
  String flareBmp;   // "flares\" + value: the tail flare

  u8 enabled = 1;  // cleared for "Organic" rows and by "Define Weapons"
  u16 id = 0;      // row number in WeaponTable, from 1: the id packets and settings use

  WeaponClass weaponClass = ClassOther;  // from type, set by Load
};

// Pointers to the float fields in key order (the loader, FloatField and the
// limits table walk them together).
extern float WeaponDef::* const kWeaponFloatMembers[kWeaponFloatCount];

// The weapon's icon path of that size into `path`: "icons\12x12\big shot.bmp"
// for "Big Shot". False (path emptied) when it would be longer than
// kMaxIconPathLength characters: such a weapon has no icon.
bool MakeWeaponIconPath(const String& weaponName, i32 size, String& path);
