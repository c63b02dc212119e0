/*
 * Loads weapons.txt into the catalogue. LoadWeaponTables reads the text from the pak and passes it
 * to LoadWeaponText, which empties the lists and reads the particle-effect section before the
 * weapon section. It then sorts the weapons by name, cuts them to kMaxWeapons and builds the
 * enabled list. Each weapon row is loaded, checked and mended by CheckWeaponRow, and takes its row
 * number as its id. Images are acquired later through a borrowed callback, and every look-up scans
 * m_weapons from the front.
 */
#include "battle/weapon_catalogue.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <new>

#include "engine/base/debug_log.h"
#include "engine/base/text_scan.h"
#include "engine/base/text_table.h"
#include "engine/resources/resource_factories.h"
#include "engine/resources/resource_loader.h"

namespace {

constexpr char kWeaponsFile[] = "weapons.txt";

// The format attribute lets the compiler check each call's arguments against its printf format.
void Log(const CatalogueLog& log, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Log(const CatalogueLog& log, const char* format, ...) {
  // The on switch is passed through to DebugLogV; only a null log file skips the call here.
  if (!log.log) return;
  va_list args;
  va_start(args, format);
  DebugLogV(*log.log, log.on, format, args);
  va_end(args);
}

// One section of the text: its lines (the key line first) and the column
// names. False when the section is missing. The text is left as it was found.
// A line too long for the table reader ends the section early; that is
// logged, since every row after it would silently vanish.
bool ReadSection(char* text, const char* name, GrowArray<String>& lines, GrowArray<String>& columns,
                 const CatalogueLog& log) {
  char* start = nullptr;
  char* end = nullptr;
  if (FindSection(text, name, &start, &end) != 0) return false;
  const char* p = start;
  SkipBlanks(p);
  SkipLineBreaks(p);
  const i32 split = SplitLines(p, lines);
  // The end has to be restored before returning, because the second section is looked up in the
  // same buffer.
  RestoreSectionEnd(end);
  if (split < 0)
    Log(log, "%s: line %d of %s is longer than %d characters; the section ends before it.\n", kWeaponsFile,
        lines.m_count + 1, name, kTableLineMax);
  // The column names come from the key line. With no lines at all, columns stays empty.
  if (lines.m_count > 0) SplitText(lines.m_data[0].CStr(), "\t", columns);
  return true;
}

// Logs one mended value of a row.
void LogMend(const CatalogueLog& log, i32 row, const WeaponDef& weapon, const char* what) {
  Log(log, "%s: row %d (%s): %s\n", kWeaponsFile, row, weapon.name.CStr(), what);
}

}  // namespace

WeaponCatalogue::WeaponCatalogue() {
  m_weapons.m_growBy = 32;
  m_enabledWeapons.m_growBy = 32;
  m_particleEffects.m_growBy = 4;
}

WeaponCatalogue::~WeaponCatalogue() { Clear(); }

void WeaponCatalogue::Clear() {
  // Only the two owning lists delete records; the enabled list is just emptied, since it points
  // into m_weapons.
  for (i32 i = 0; i < m_weapons.m_count; ++i) delete m_weapons.m_data[i];
  for (i32 i = 0; i < m_particleEffects.m_count; ++i) delete m_particleEffects.m_data[i];
  m_weapons.Free();
  m_enabledWeapons.Free();
  m_particleEffects.Free();
}

i32 WeaponCatalogue::LoadWeaponTables(const char* pakPath, const CatalogueLog& log) {
  u8* text = nullptr;
  const HRESULT result = LoadTextFile(kWeaponsFile, &text, pakPath);
  if (result < 0 || !text) {
    Log(log, "LoadTextFile returned: %08x\n", static_cast<u32>(result));
    Log(log, "g_loaderstatus: %d\n", g_loaderstatus);
    Log(log, "g_pakstatus: %d\n", g_pakstatus);
    Log(log, "file: %s\n", pakPath ? pakPath : "");
    // This also frees a buffer handed back along with a failing result.
    delete[] text;
    return kWeaponsTextMissing;
  }
  const i32 loaded = LoadWeaponText(reinterpret_cast<char*>(text), log);
  delete[] text;
  return loaded;
}

i32 WeaponCatalogue::LoadWeaponText(char* text, const CatalogueLog& log) {
  // A second load deletes every earlier record first. A null text leaves the catalogue empty and
  // still succeeds.
  Clear();
  if (!text) return kWeaponsLoaded;
  const i32 effects = LoadParticleEffects(text, log);
  // A failure here returns before any weapon row is read, and the effects read so far stay.
  if (effects < 0) return effects;
  const i32 weapons = LoadWeaponRows(text, log);
  if (weapons < 0) return weapons;
  // The whole list is sorted, then cut: the kept weapons are the first by
  // name, whatever the rows' order in the file.
  SortWeapons(m_weapons, kSortByName, false);
  if (m_weapons.m_count > kMaxWeapons)
    Log(log, "%s: %d weapons, only the first %d by name are kept.\n", kWeaponsFile, m_weapons.m_count, kMaxWeapons);
  // CutToCount rebuilds the enabled list only when it deletes something, so the call below is
  // needed in the usual case where nothing is cut.
  CutToCount(kMaxWeapons);
  BuildEnabledWeaponList();
  return kWeaponsLoaded;
}

i32 WeaponCatalogue::LoadParticleEffects(char* text, const CatalogueLog& log) {
  GrowArray<String> lines, columns;
  if (!ReadSection(text, "ParticleEffectTable", lines, columns, log)) return kWeaponsLoaded;
  // Row 0 is the key line, so the values start at row 1.
  for (i32 r = 1; r < lines.m_count; ++r) {
    GrowArray<String> values;
    SplitText(lines.m_data[r].CStr(), "\t", values);
    ParticleEffectDef* effect = new (std::nothrow) ParticleEffectDef;
    if (!effect) return kWeaponsNoEffectMemory;
    effect->Load(columns, values);
    if (!m_particleEffects.Add(effect)) {
      delete effect;
      return kWeaponsNoEffectMemory;
    }
  }
  return kWeaponsLoaded;
}

i32 WeaponCatalogue::LoadWeaponRows(char* text, const CatalogueLog& log) {
  GrowArray<String> lines, columns;
  if (!ReadSection(text, "WeaponTable", lines, columns, log)) return kWeaponsLoaded;
  // For example, 300 lines make 299 rows, of which rows 1 to 255 are read.
  const i32 rows = lines.m_count - 1;
  if (rows > kMaxWeaponRows)
    Log(log, "%s: %d rows, only the first %d are read (a weapon id must fit one byte).\n", kWeaponsFile, rows,
        kMaxWeaponRows);
  for (i32 r = 1; r <= rows && r <= kMaxWeaponRows; ++r) {
    GrowArray<String> values;
    SplitText(lines.m_data[r].CStr(), "\t", values);
    WeaponDef* weapon = new (std::nothrow) WeaponDef;
    if (!weapon) return kWeaponsNoWeaponMemory;
    weapon->Load(columns, values);
    // The check runs while the row number is still at hand for its log lines. It may rewrite
    // extType and recompute the derived values.
    CheckWeaponRow(*weapon, r, log);
    // The id is the row number, so it stays tied to the file order even after the name sort below.
    // r is at most 255, so it fits.
    weapon->id = static_cast<u16>(r);
    // Organic weapons are switched off whatever their row held, before the enabled list is built
    // from this byte.
    if (weapon->IsClass(ClassOrganic)) weapon->enabled = 0;
    if (!m_weapons.Add(weapon)) {
      delete weapon;
      return kWeaponsNoWeaponMemory;
    }
  }
  return kWeaponsLoaded;
}

bool WeaponCatalogue::LoadWeaponImages(const WeaponImageSource& acquire) {
  for (i32 i = 0; i < m_weapons.m_count; ++i) {
    WeaponDef& w = *m_weapons.m_data[i];
    // Holding a reference to the path and a pointer to the slot lets one loop fill all five image
    // members.
    const struct {
      const String& path;
      Surface** slot;
    } images[kWeaponPathCount] = {{w.bitmap, &w.bitmapImage},
                                  {w.expBitmap, &w.expBitmapImage},
                                  {w.rayMask, &w.rayMaskImage},
                                  {w.rayColor, &w.rayColorImage},
                                  {w.flareBmp, &w.flareBmpImage}};
    for (const auto& image : images) {
      // Filled slots and empty paths are skipped, so a repeated call only asks for the images that
      // are still missing.
      if (*image.slot || image.path.Length() == 0) continue;
      // This returns at once, leaving later weapons' slots unfilled.
      if (!acquire(image.path.CStr(), image.slot)) return false;
    }
  }
  return true;
}

WeaponDef* WeaponCatalogue::FindWeaponByName(const String& name) const {
  for (i32 i = 0; i < m_weapons.m_count; ++i)
    if (m_weapons.m_data[i]->name.Equals(name)) return m_weapons.m_data[i];
  return nullptr;
}

WeaponDef* WeaponCatalogue::FindWeaponByName(const char* name) const {
  for (i32 i = 0; i < m_weapons.m_count; ++i)
    if (m_weapons.m_data[i]->name.Equals(name)) return m_weapons.m_data[i];
  return nullptr;
}

WeaponDef* WeaponCatalogue::FindWeaponById(u16 id) const {
  // Ids start at 1, so id 0 never matches; the id of a weapon that was cut matches nothing either.
  for (i32 i = 0; i < m_weapons.m_count; ++i)
    if (m_weapons.m_data[i]->id == id) return m_weapons.m_data[i];
  return nullptr;
}

void WeaponCatalogue::BuildEnabledWeaponList() {
  // Setting the count to 0 empties the list but keeps its storage for the Add calls below.
  m_enabledWeapons.m_count = 0;
  for (i32 i = 0; i < m_weapons.m_count; ++i)
    if (m_weapons.m_data[i]->enabled) m_enabledWeapons.Add(m_weapons.m_data[i]);
  // A rebuild resets any order the depot had chosen to cost, ascending.
  m_weaponSortKey = kSortByCost;
  m_weaponSortDescending = 0;
  SortEnabledWeapons();
}

void WeaponCatalogue::SortEnabledWeapons() { SortWeapons(m_enabledWeapons, m_weaponSortKey, m_weaponSortDescending != 0); }

void WeaponCatalogue::CutToCount(i32 maxCount) {
  if (maxCount < 0) maxCount = 0;
  if (m_weapons.m_count <= maxCount) return;
  for (i32 i = maxCount; i < m_weapons.m_count; ++i) delete m_weapons.m_data[i];
  // The tail's pointers were deleted just above; only the count shrinks, and the storage is kept.
  m_weapons.m_count = maxCount;
  // The enabled list may still point at the deleted records, so it is rebuilt.
  BuildEnabledWeaponList();
}

i32 CheckWeaponRow(WeaponDef& weapon, i32 row, const CatalogueLog& log) {
  i32 mends = 0;
  char what[160];
  // The four derived fields are written after loading, whatever the row held.
  for (i32 i = 0; i < FieldQuantity; ++i) {
    float& value = weapon.*kWeaponFloatMembers[i];
    const WeaponFieldLimit limit = kWeaponFieldLimits[i];
    // The bounds are inclusive. A NaN fails both comparisons here and in the next line, so it
    // becomes limit.max; for example, a radius of 500 becomes 400.
    if (value >= limit.min && value <= limit.max) continue;
    const float mended = value < limit.min ? limit.min : limit.max;
    std::snprintf(what, sizeof what, "%s %g is outside %g..%g; using %g.", kWeaponFloatKeys[i], value, limit.min,
                  limit.max, mended);
    LogMend(log, row, weapon, what);
    value = mended;
    ++mends;
  }
  // A batSec of 0 or below means no timed children, and it is left as it is.
  if (weapon.batSec > 0.0f && weapon.batSec < kMinTimedChildInterval) {
    std::snprintf(what, sizeof what, "batSec %g is too short; using %g.", weapon.batSec, kMinTimedChildInterval);
    LogMend(log, row, weapon, what);
    weapon.batSec = kMinTimedChildInterval;
    ++mends;
  }
  // A shot spawns ceil(cluNum) children while its generation (0, 1, ...) is
  // below cluRecurse, so one firing's tree holds ceil(cluNum) ^ ceil(cluRecurse).
  const double children = std::ceil(static_cast<double>(weapon.cluNum));
  const double generations = std::ceil(static_cast<double>(weapon.cluRecurse));
  if (children >= 2.0 && generations >= 1.0 && std::pow(children, generations) > kMaxClusterTree) {
    double fits = 1.0;
    while (std::pow(children, fits + 1.0) <= kMaxClusterTree) fits += 1.0;
    std::snprintf(what, sizeof what, "a cluster of %g over %g generations is too large; using %g generations.",
                  children, generations, fits);
    LogMend(log, row, weapon, what);
    weapon.cluRecurse = static_cast<float>(fits);
    ++mends;
  }
  // Fallout with no grain life is switched off instead of being given a time.
  if (weapon.iradiate > 0.0f && weapon.irTime <= 0.0f) {
    LogMend(log, row, weapon, "fallout without irTime; no fallout.");
    weapon.iradiate = 0.0f;
    ++mends;
  }
  // The kind is read once, before any mend, so the land-stamp test sees the kind the row asked
  // for.
  const WeaponKind kind = weapon.Kind();
  if ((kind == KindRay || kind == KindBeam) && weapon.rayMask.Length() == 0) {
    LogMend(log, row, weapon, "a ray or beam without rayMask; fired as a plain shot.");
    // extType holds the kind as a float, so the mend writes the plain kind's number there.
    weapon.extType = static_cast<float>(KindPlain);
    ++mends;
  }
  if (kind == KindLandStamp && weapon.bitmap.Length() == 0) {
    LogMend(log, row, weapon, "a land stamp without bitmap; it does nothing.");
    weapon.extType = static_cast<float>(KindPlain);
    ++mends;
  }
  // Load has already computed the derived values, so they are only recomputed when a mend changed
  // an input.
  if (mends > 0) weapon.ComputeDerived();
  return mends;
}
