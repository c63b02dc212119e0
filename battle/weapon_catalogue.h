// WeaponCatalogue: the game's arsenal as weapons.txt defines it. The game
// object owns one for the whole run: it loads the tables at start-up
// (LoadWeaponTables), the images in the deferred content initialisation
// (LoadWeaponImages), and rebuilds the enabled list whenever the enabled
// bytes change (settings read, "Define Weapons").
//
// Ownership: m_weapons and m_particleEffects own their records until Clear or
// destruction; m_enabledWeapons points into m_weapons. Tanks, shots and
// crates point into m_weapons too, so nothing is removed from it while a
// battle may hold pointers (CutToCount deletes records: call it only before
// any battle exists).
//
// Order: m_weapons is sorted by name (settings.dat stores one enabled byte
// per weapon in this order, so weapon names are part of the settings
// format) and then cut to its first kMaxWeapons; m_enabledWeapons by cost,
// equal costs in name order. Ids are the rows' numbers in the file, 1 up to
// kMaxWeaponRows, so every id fits the one byte some packets carry.
//
// weapons.txt: two sectioned tab tables (text_table.h), "ParticleEffectTable"
// and "WeaponTable", either missing meaning none. A row the loader has to
// mend (a value out of its field's range, a ray without its mask, a cluster
// tree too large) is logged with its row number and kept, mended.
#pragma once

#include "battle/particle_effect_def.h"
#include "battle/weapon_def.h"
#include "battle/weapon_sort.h"
#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "platform/types.h"

class LogFile;
class Surface;

// The most weapons the catalogue keeps: the first by name of the rows read.
constexpr i32 kMaxWeapons = 200;
// The most WeaponTable rows read (a row's number is its weapon's id, which
// some packets carry in one byte); later rows are logged and skipped.
constexpr i32 kMaxWeaponRows = 255;

// LoadWeaponTables results.
constexpr i32 kWeaponsLoaded = 0;
constexpr i32 kWeaponsTextMissing = -1;   // LoadTextFile failed; four lines logged
constexpr i32 kWeaponsNoEffectMemory = -2;  // a ParticleEffectDef could not be allocated
constexpr i32 kWeaponsNoWeaponMemory = -3;  // a WeaponDef could not be allocated

// Where the catalogue writes its lines: the game's log and its logging switch.
struct CatalogueLog {
  LogFile* log = nullptr;  // null: nothing is written
  bool on = false;
};

// Acquires one image by its pak path into *image: true with the image, false
// after the failure has been reported (the game object's AcquireImage).
// Borrows the callable it is made from (a lambda at the call), which must
// outlive it; a function reference rather than std::function, whose header
// every includer of the game object would pay for.
class WeaponImageSource {
 public:
  template <class Acquire>
  WeaponImageSource(const Acquire& acquire)  // implicit: a lambda converts at the call
      : m_acquire(&acquire),
        m_call([](const void* f, const char* path, Surface** image) -> bool {
          return (*static_cast<const Acquire*>(f))(path, image);
        }) {}
  bool operator()(const char* path, Surface** image) const { return m_call(m_acquire, path, image); }

 private:
  const void* m_acquire;
  bool (*m_call)(const void* acquire, const char* path, Surface** image);
};

class WeaponCatalogue {
 public:
  WeaponCatalogue();
  ~WeaponCatalogue();
  WeaponCatalogue(const WeaponCatalogue&) = delete;
  WeaponCatalogue& operator=(const WeaponCatalogue&) = delete;

  // Reads "weapons.txt" from the pak (LoadTextFile) and loads it with
  // LoadWeaponText. kWeaponsTextMissing when the text cannot be loaded, after
  // logging "LoadTextFile returned: %08x", "g_loaderstatus: %d",
  // "g_pakstatus: %d" and "file: %s". On -2 / -3 the caller reports
  // kOutOfMemoryFormat with OomParticleEffect / OomWeapon and quits; the rows
  // read so far stay.
  i32 LoadWeaponTables(const char* pakPath, const CatalogueLog& log);

  // Loads the two sections from a NUL-terminated text (restored as it was
  // on return) into the lists, which are emptied first; then sorts the
  // catalogue by name, keeps its first kMaxWeapons (logging how many went)
  // and builds the enabled list. kWeaponsLoaded, or -2 / -3.
  i32 LoadWeaponText(char* text, const CatalogueLog& log);

  // Acquires every image slot that is still null and whose path is set, in
  // catalogue order. False at the first failure (slots filled so far stay).
  bool LoadWeaponImages(const WeaponImageSource& acquire);

  // The first weapon of that exact name, or null.
  WeaponDef* FindWeaponByName(const String& name) const;
  WeaponDef* FindWeaponByName(const char* name) const;
  // The first weapon with that id, or null.
  WeaponDef* FindWeaponById(u16 id) const;

  // m_enabledWeapons becomes every weapon of m_weapons whose enabled byte is
  // set, in catalogue order, then sorted by cost; the sort key becomes cost,
  // ascending.
  void BuildEnabledWeaponList();
  // Sorts m_enabledWeapons by m_weaponSortKey and m_weaponSortDescending
  // (the depot's header taps).
  void SortEnabledWeapons();

  // Keeps the first maxCount weapons, deleting the rest and rebuilding the
  // enabled list. With the load-time limit it never removes anything.
  void CutToCount(i32 maxCount);

  // Deletes every record and empties the three lists.
  void Clear();

  i32 Count() const { return m_weapons.m_count; }

  GrowArray<WeaponDef*> m_weapons;          // owned, by name
  GrowArray<WeaponDef*> m_enabledWeapons;   // not owned, by cost
  GrowArray<ParticleEffectDef*> m_particleEffects;  // owned, file order

  // The order the depot shows m_enabledWeapons in.
  WeaponSortKey m_weaponSortKey = kSortByCost;
  u8 m_weaponSortDescending = 0;

 private:
  i32 LoadParticleEffects(char* text, const CatalogueLog& log);
  i32 LoadWeaponRows(char* text, const CatalogueLog& log);
};

// The checks a loaded row must pass before the battle may use it: every float
// inside its field's limits, a positive timed-child interval no shorter than
// kMinTimedChildInterval, a cluster tree within kMaxClusterTree, fallout with
// a grain life, rays and beams with a mask and land stamps with an image.
// A failing value is mended (clamped, or the feature switched off) and one
// line per mend is logged, naming the row and the weapon. Returns the number
// of mends. Then the derived values are computed again.
i32 CheckWeaponRow(WeaponDef& weapon, i32 row, const CatalogueLog& log);
