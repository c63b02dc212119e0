// The arsenal as the game reads it: weapons.txt goes through the battle's own
// catalogue, and the rules that bind the content (every kind and class, the
// names other code asks for, class and kind in step, images and sounds that
// exist) are checked on what it loaded.
#include "content/arsenal/arsenal.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/game_settings.h"
#include "battle/weapon_catalogue.h"
#include "content/manifest/resource_manifest.h"
#include "support/held_log.h"

namespace {

// The catalogue loaded from the generated text, and what its loader logged.
struct Loaded {
  WeaponCatalogue catalogue;
  std::string log;
  i32 result = 0;
  Loaded() {
    testing_support::HeldLog held;
    std::string text = content::WeaponsText();
    result = catalogue.LoadWeaponText(text.data(), {&held.log(), true});
    log = held.Written();
  }
};

const Loaded& Game() {
  static const Loaded* loaded = new Loaded;
  return *loaded;
}

std::vector<const WeaponDef*> Weapons() {
  std::vector<const WeaponDef*> out;
  for (i32 i = 0; i < Game().catalogue.m_weapons.m_count; ++i) out.push_back(Game().catalogue.m_weapons.m_data[i]);
  return out;
}

const WeaponDef& Named(const char* name) {
  const WeaponDef* w = Game().catalogue.FindWeaponByName(name);
  EXPECT_NE(w, nullptr) << name;
  static const WeaponDef none;
  return w ? *w : none;
}

bool IsImage(std::string_view path) {
  const content::ResourceEntry* entry = content::FindResource(path);
  return entry && entry->format == content::ResourceFormat::Bmp;
}

TEST(Arsenal, LoadsWholeThroughTheGameLoaderWithNothingToMend) {
  EXPECT_EQ(Game().result, kWeaponsLoaded);
  EXPECT_EQ(Game().log, "") << "the loader mended or skipped something";
  EXPECT_EQ(Game().catalogue.Count(), static_cast<i32>(content::Arsenal().size()));
  EXPECT_LE(Game().catalogue.Count(), kMaxWeapons);
  EXPECT_EQ(Game().catalogue.m_particleEffects.m_count, 3);
  // Ids follow the table's order: the first row is the Shell.
  EXPECT_EQ(Named("Shell").id, 1);
}

TEST(Arsenal, TextKeepsToWhatTheTableReaderTakes) {
  const std::string text = content::WeaponsText();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    ASSERT_FALSE(line.empty()) << "line " << number << " lacks its CR";
    EXPECT_EQ(line.back(), '\r') << "line " << number;
    EXPECT_LT(line.size(), 1024u) << "line " << number;
  }
  // The first "}" ends a section, and a section is found at the first
  // occurrence of its name: neither may turn up anywhere else.
  EXPECT_EQ(text.find("ParticleEffectTable"), 0u);
  EXPECT_EQ(text.find("ParticleEffectTable", 1), std::string::npos);
  const size_t table = text.find("WeaponTable");
  EXPECT_EQ(text.find("WeaponTable", table + 1), std::string::npos);
  EXPECT_EQ(text.find('}'), text.find("}\r\n\r\nWeaponTable"));
  EXPECT_EQ(text.find('}', text.find('}') + 1), text.size() - 3);
  for (const content::ArsenalWeapon& w : content::Arsenal())
    for (std::string_view field : {w.name, w.type, w.desc, w.soundFire, w.soundHit, w.bitmap, w.expBitmap, w.rayMask,
                                   w.flareBmp, w.cluName, w.batName}) {
      EXPECT_EQ(field.find_first_of("\t\r\n{}"), std::string_view::npos) << w.name << ": " << field;
      EXPECT_EQ(field.find_first_not_of(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz|~"),
                std::string_view::npos)
          << "printable ASCII only: " << w.name << ": " << field;
    }
}

TEST(Arsenal, EveryColumnTheGameReadsIsWrittenUnderItsKey) {
  const std::string text = content::WeaponsText();
  const std::string opening = "WeaponTable\r\n{\r\n";
  const size_t table = text.find(opening);
  ASSERT_NE(table, std::string::npos);
  const size_t start = table + opening.size();
  const std::string keyLine = text.substr(start, text.find('\r', start) - start);
  std::set<std::string> keys;
  for (size_t at = 0; at <= keyLine.size();) {
    const size_t tab = std::min(keyLine.find('\t', at), keyLine.size());
    EXPECT_TRUE(keys.insert(keyLine.substr(at, tab - at)).second) << keyLine.substr(at, tab - at);
    at = tab + 1;
  }
  for (i32 i = 0; i < FieldQuantity; ++i) EXPECT_TRUE(keys.count(kWeaponFloatKeys[i])) << kWeaponFloatKeys[i];
  for (const char* key : kWeaponTextKeys) EXPECT_TRUE(keys.count(key)) << key;
  for (const char* key : {"bitmap", "expBitmap", "rayMask", "flareBmp"}) EXPECT_TRUE(keys.count(key)) << key;
  EXPECT_FALSE(keys.count("dummy")) << "the game overwrites those fields";
  // Values arrive in the fields they were written for.
  const WeaponDef& cluster = Named("Cluster Bomb");
  EXPECT_EQ(cluster.cluNum, 5.0f);
  EXPECT_EQ(cluster.cluStart, 340.0f);
  EXPECT_EQ(cluster.cluEnd, 480.0f);
  EXPECT_EQ(cluster.cluVariance, 10.0f);
  EXPECT_EQ(cluster.cluRecurse, 1.0f);
  EXPECT_STREQ(cluster.cluName.CStr(), "Bomblet");
  const WeaponDef& fallout = Named("Fallout Shell");
  EXPECT_EQ(fallout.iradiate, 0.02f);
  EXPECT_EQ(fallout.irDmg, 10.0f);
  EXPECT_EQ(fallout.irTime, 20.0f);
  EXPECT_EQ(fallout.irGreen, 255.0f);
  EXPECT_STREQ(fallout.expBitmap.CStr(), "flares\\03.bmp");
  const WeaponDef& rocket = Named("Rocket");
  EXPECT_EQ(rocket.flareType, 2.0f);
  EXPECT_EQ(rocket.flareSize, 0.5f);
  EXPECT_STREQ(rocket.flareBmp.CStr(), "flares\\02.bmp");
  const WeaponDef& gun = Named("Machine Gun");
  EXPECT_EQ(gun.sucNum, 9.0f);
  EXPECT_EQ(gun.sucSec, 0.15f);
  const WeaponDef& shotgun = Named("Shotgun");
  EXPECT_EQ(shotgun.spawn, 5.0f);
  EXPECT_EQ(shotgun.spread, 3.0f);
  EXPECT_EQ(shotgun.variance, 2.0f);
  EXPECT_STREQ(Named("Ray Gun").rayMask.CStr(), "weapons\\ray mask.bmp");
  EXPECT_STREQ(Named("Carpet Bomber").batName.CStr(), "Bomblet");
}

TEST(Arsenal, EveryKindAndEveryClassIsThere) {
  std::set<i32> kinds;
  std::set<std::string> classes;
  for (const WeaponDef* w : Weapons()) {
    kinds.insert(w->Kind());
    EXPECT_EQ(w->extType, static_cast<float>(w->Kind())) << w->name.CStr() << ": a kind the battle knows";
    EXPECT_NE(w->Class(), ClassOther) << w->name.CStr() << ": " << w->type.CStr();
    classes.insert(w->type.CStr());
  }
  for (i32 k = 0; k < kWeaponKindCount; ++k) EXPECT_TRUE(kinds.count(k)) << "kind " << k;
  for (i32 c = 0; c < kWeaponClassCount; ++c)
    EXPECT_TRUE(classes.count(WeaponClassText(static_cast<WeaponClass>(c)))) << WeaponClassText(static_cast<WeaponClass>(c));
}

TEST(Arsenal, TheNamesOtherRulesAskForAreThere) {
  const WeaponDef& shell = Named("Shell");
  EXPECT_EQ(shell.Class(), ClassShell);
  EXPECT_EQ(shell.cost, 0.0f) << "every tank owns the Shell";
  EXPECT_EQ(shell.Kind(), KindPlain);
  EXPECT_EQ(Named("Bomb").Kind(), KindPlain) << "bomb crates detonate it";
  EXPECT_EQ(Named("Machine Gun").Kind(), KindPlain) << "minigun sentries fire it";
  EXPECT_EQ(Named("Sentry Minigun").Kind(), KindSentry);
  EXPECT_EQ(Named("Cannon").Kind(), KindPlain);
  EXPECT_EQ(Named("Shotgun").Kind(), KindPlain);
  for (const WeaponDef* w : Weapons()) {
    if (w->Class() != ClassShell) continue;
    EXPECT_GE(w->cost, shell.cost) << "the Shell is the cheapest of its class";
  }
}

TEST(Arsenal, NamesAreUniqueAndFitTheirIconPaths) {
  std::set<std::string> names;
  for (const WeaponDef* w : Weapons()) {
    EXPECT_TRUE(names.insert(w->name.CStr()).second) << w->name.CStr();
    String path;
    EXPECT_TRUE(MakeWeaponIconPath(w->name, 12, path)) << w->name.CStr();
    EXPECT_EQ(std::string(path.CStr()), content::IconPathOf(w->name.CStr()));
  }
}

TEST(Arsenal, ClassAndKindGoTogether) {
  for (const WeaponDef* w : Weapons()) {
    SCOPED_TRACE(w->name.CStr());
    const WeaponKind kind = w->Kind();
    // A utility kind of another class would be used AND fired; class Utility
    // on a shot would never fly.
    EXPECT_EQ(IsUtilityKind(kind), w->Class() == ClassUtility);
    const struct {
      WeaponClass c;
      std::set<i32> kinds;
    } pairs[] = {{ClassBeam, {KindRay, KindBeam}},     {ClassAirburst, {KindApexBurst}}, {ClassMine, {KindMine}},
                 {ClassDeath, {KindDeath}},            {ClassDigger, {KindDigger}},      {ClassEscape, {KindBurrower}},
                 {ClassRebound, {KindRiser}},          {ClassRoller, {KindRoller}},      {ClassTracer, {KindTracer}},
                 {ClassSentry, {KindSentry}}};
    for (const auto& pair : pairs) {
      if (w->Class() == pair.c) {
        EXPECT_TRUE(pair.kinds.count(kind)) << "kind " << kind;
      }
      if (pair.kinds.count(kind)) {
        EXPECT_EQ(w->Class(), pair.c) << "kind " << kind;
      }
    }
    if (w->Class() == ClassOrganic) {
      EXPECT_EQ(w->enabled, 0);
    }
  }
}

TEST(Arsenal, EachKindHasTheNumbersItNeeds) {
  for (const WeaponDef* w : Weapons()) {
    SCOPED_TRACE(w->name.CStr());
    switch (w->Kind()) {
      case KindRay:
      case KindBeam:
        EXPECT_GT(w->rayMask.Length(), 0u);
        EXPECT_GT(w->bitmap.Length(), 0u);
        EXPECT_GT(w->damage, 0.0f);
        break;
      case KindDigger:
        // It explodes at every sub-step underground: no debris, no scorch.
        EXPECT_LE(w->size, 8.0f);
        EXPECT_EQ(w->fodder, 0.0f);
        EXPECT_EQ(w->crackle, 0.0f);
        break;
      case KindApexBurst:
        EXPECT_GT(w->cluNum, 0.0f);
        EXPECT_GE(w->cluRecurse, 1.0f);
        EXPECT_NE(Game().catalogue.FindWeaponByName(w->cluName), nullptr);
        break;
      case KindTracer:
        EXPECT_EQ(w->damage, 0.0f);
        EXPECT_GE(w->trailType, 2.0f);
        break;
      case KindShield:
        EXPECT_LE(w->damage, 1000.0f);
        break;
      case KindArmour:
      case KindHazmat:
        EXPECT_GT(w->damage, 0.0f);
        EXPECT_LE(w->damage, 100.0f);
        break;
      case KindLandStamp:
        EXPECT_GT(w->bitmap.Length(), 0u);
        break;
      case KindMine:
      case KindSentry:
      case KindRepair:
      case KindFuel:
      case KindJet:
        EXPECT_GT(w->damage, 0.0f);
        break;
      default:
        break;
    }
    if (w->Class() == ClassDirt) {
      EXPECT_GT(w->earth, 0.0f);
    }
    if (w->Class() == ClassDot || w->Class() == ClassNuke) {
      EXPECT_GT(w->iradiate, 0.0f);
      EXPECT_GT(w->irDmg, 0.0f);
    }
    if (w->iradiate > 0.0f) {
      EXPECT_GT(w->irTime, 0.0f);
      EXPECT_LE(w->iradiate, 0.03f) << "grains = R^2 x 3.14 x density";
    }
    if (w->expType == 3.0f) {
      EXPECT_LE(w->radius, 40.0f) << "type 3 flares cost 2 x size^3 additions";
    }
    if (w->cluNum > 0.0f) {
      EXPECT_LE(std::pow(std::ceil(w->cluNum), std::ceil(w->cluRecurse)), 30.0) << "explosions of one cluster tree";
    }
    if (w->cluName.Length() > 0) {
      EXPECT_NE(Game().catalogue.FindWeaponByName(w->cluName), nullptr) << w->cluName.CStr();
    }
    if (w->batName.Length() > 0) {
      EXPECT_NE(Game().catalogue.FindWeaponByName(w->batName), nullptr) << w->batName.CStr();
    }
  }
}

TEST(Arsenal, PaidBlastWeaponsOutdoTheFreeShell) {
  // A weapon that only explodes is worth its price when one firing brings
  // down more than the Shell's.
  const float shell = Named("Shell").damageRating;
  std::set<float> costs;
  for (const WeaponDef* w : Weapons()) {
    SCOPED_TRACE(w->name.CStr());
    EXPECT_TRUE(costs.insert(w->cost).second) << "prices differ, so the depot's order never rests on ties";
    const bool blast = w->Kind() == KindPlain && (w->Class() == ClassShell || w->Class() == ClassMissile ||
                                                  w->Class() == ClassRocket || w->Class() == ClassBomb);
    if (blast && w->cost > 0.0f) {
      EXPECT_GT(w->damageRating, shell);
    }
  }
  // The top of the range: the Nuke is the dearest and the most destructive.
  const WeaponDef& nuke = Named("Nuke");
  for (const WeaponDef* w : Weapons()) {
    EXPECT_LE(w->cost, nuke.cost) << w->name.CStr();
    EXPECT_LE(w->radius, nuke.radius) << w->name.CStr();
  }
}

// A computer aims a ray straight at its target at every level, and at the
// top level every weapon without error: a firing that could kill a tank at
// full life decides a battle before the other side has had a turn. So what
// one firing's own shots deal to a tank hit dead centre (a fan, a burst or
// a volley down one line all landing on it) stays below the default life.
// Cluster children and timed drops scatter, and death weapons drop from a
// dying tank's muzzle unaimed: they are left out.
TEST(Arsenal, NoFiringKillsATankAtFullLifeWithADirectHit) {
  const float life = static_cast<float>(GameSettings().m_hitpoints);
  for (const WeaponDef* w : Weapons()) {
    SCOPED_TRACE(w->name.CStr());
    const WeaponKind kind = w->Kind();
    if (w->Class() == ClassUtility || kind == KindDeath || kind == KindSentry || kind == KindMine) continue;
    const float shots = std::max(w->spawn, 1.0f) * (std::max(w->sucNum, 0.0f) + 1.0f);
    EXPECT_LT(w->damage * shots, life);
  }
}

TEST(Arsenal, EveryImageAndSoundItNamesIsBuilt) {
  for (const WeaponDef* w : Weapons()) {
    SCOPED_TRACE(w->name.CStr());
    for (const String* path : {&w->bitmap, &w->expBitmap, &w->rayMask, &w->rayColor, &w->flareBmp})
      if (path->Length() > 0) {
        EXPECT_TRUE(IsImage(path->CStr())) << path->CStr();
      }
    EXPECT_TRUE(IsImage(content::IconPathOf(w->name.CStr())));
    EXPECT_GT(w->soundFire.Length(), 0u);
    for (const String* sound : {&w->soundFire, &w->soundHit})
      if (sound->Length() > 0) {
        const std::string path = std::string("sound\\") + sound->CStr();
        const content::ResourceEntry* entry = content::FindResource(path);
        ASSERT_NE(entry, nullptr) << path;
        EXPECT_EQ(entry->format, content::ResourceFormat::Wave);
        EXPECT_NE(path, "sound\\jet.wav") << "a looping sample would never stop";
      }
    if (w->Class() != ClassUtility) {
      EXPECT_GT(w->soundHit.Length(), 0u);
      EXPECT_GT(w->bitmap.Length(), 0u) << "a shot without a sprite flies unseen";
    }
  }
}

TEST(Arsenal, EveryArsenalImageIsInTheManifestOnlyOnce) {
  // Icons and the images rows name; nothing under weapons\ or icons\ that no
  // row names.
  std::set<std::string> named;
  for (const content::ArsenalWeapon& w : content::Arsenal()) {
    named.insert(content::IconPathOf(w.name));
    if (!w.bitmap.empty()) named.insert("weapons\\" + std::string(w.bitmap));
    if (!w.rayMask.empty()) named.insert("weapons\\" + std::string(w.rayMask));
  }
  for (const content::ResourceEntry& entry : content::ResourceManifest()) {
    const std::string name(entry.name);
    if (name.starts_with("icons\\") || (name.starts_with("weapons\\") && name != "weapons\\mine.bmp")) {
      EXPECT_TRUE(named.count(name)) << name << " is named by no weapon";
    }
  }
  EXPECT_NE(content::FindArsenalWeaponByImage("mine.bmp"), nullptr) << "the mine lying on the land is the Land Mine's";
}

}  // namespace
