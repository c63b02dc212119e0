/*
 * Tests WeaponDef: its constructor defaults, the mapping from a field index to a float or text
 * member, loading one table row matched by header key, the derived damageRating and damageDensity,
 * and the kind, class and icon-path helpers. LoadRow turns key/value pairs into two parallel
 * String rows, the form that Load takes. Each test builds its own WeaponDef, so no state carries
 * between tests.
 */
#include "battle/weapon_def.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Keeps the input order, so element i of the header row and element i of the value row stay paired
// when Load matches a value to its column.
GrowArray<String> WeaponRowFields(const std::vector<std::string>& texts) {
  GrowArray<String> out;
  for (const std::string& t : texts) out.Add(String(t.c_str()));
  return out;
}

// Loads one row given as key/value pairs.
void LoadRow(WeaponDef& w, const std::vector<std::pair<std::string, std::string>>& cells) {
  // Splitting the pairs into two vectors keeps key i beside value i; a duplicate key simply
  // becomes a second column with that name.
  std::vector<std::string> keys, values;
  for (const auto& [k, v] : cells) {
    keys.push_back(k);
    values.push_back(v);
  }
  w.Load(WeaponRowFields(keys), WeaponRowFields(values));
}

// The loop covers every float key, so any field with a nonzero default that is not listed here
// fails.
TEST(WeaponDef, ConstructorDefaults) {
  WeaponDef w;
  for (i32 i = 0; i < kWeaponFloatCount; ++i) {
    const std::string key = kWeaponFloatKeys[i];
    float expected = 0.0f;
    if (key == "radius") expected = 20.0f;
    if (key == "damage") expected = 10.0f;
    if (key == "size" || key == "spawn") expected = 1.0f;
    if (key == "cluEnd") expected = 360.0f;
    if (key == "sucSec") expected = 10.0f;
    EXPECT_EQ(w.FloatField(i), expected) << i << " " << key;
  }
  EXPECT_EQ(w.enabled, 1);
  EXPECT_EQ(w.id, 0);
  EXPECT_EQ(w.bitmapImage, nullptr);
  EXPECT_EQ(w.name.Length(), 0u);
}

TEST(WeaponDef, FieldIndexesFollowTheKeyOrder) {
  WeaponDef w;
  // Writing 100 + i through member pointer i makes each field report its own index: radius reads
  // 100, so it is index 0, variance is index 8, extType 28, cost 34 and damageDensity 39.
  for (i32 i = 0; i < kWeaponFloatCount; ++i) w.*kWeaponFloatMembers[i] = static_cast<float>(100 + i);
  EXPECT_EQ(w.radius, 100.0f);
  EXPECT_EQ(w.variance, 108.0f);
  EXPECT_EQ(w.extType, 128.0f);
  EXPECT_EQ(w.cost, 134.0f);
  EXPECT_EQ(w.damageDensity, 139.0f);
  EXPECT_EQ(w.FloatField(FieldDamageRating), 138.0f);
  // FloatField falls back to field 0 for both a negative index and one past the end, such as 40.
  EXPECT_EQ(w.FloatField(-1), 100.0f) << "out of range reads field 0";
  EXPECT_EQ(w.FloatField(40), 100.0f);
  w.name = "N";
  w.type = "T";
  w.desc = "D";
  EXPECT_STREQ(w.TextField(FieldName).CStr(), "N");
  EXPECT_STREQ(w.TextField(FieldType).CStr(), "T");
  // Index 6 reads desc, and an index past the text fields, such as 99, falls back to name.
  EXPECT_STREQ(w.TextField(6).CStr(), "D");
  EXPECT_STREQ(w.TextField(99).CStr(), "N");
}

TEST(WeaponDef, LoadReadsTextsPathsAndFloatsByKey) {
  WeaponDef w;
  // bitmap, rayMask and rayColor gain the "weapons\" folder and flareBmp gains "flares\", while
  // expBitmap is kept as written. The cost value "  +150" shows that leading spaces and a plus
  // sign still parse, and an extType of 13 gives KindApexBurst.
  LoadRow(w, {{"name", "Big Shot"},
              {"type", "Shell"},
              {"soundFire", "cannon.wav"},
              {"bitmap", "big shot.bmp"},
              {"expBitmap", "flares\\01.bmp"},
              {"rayMask", "x.bmp"},
              {"rayColor", "c.bmp"},
              {"flareBmp", "02.bmp"},
              {"radius", "18.5"},
              {"cost", "  +150"},
              {"extType", "13"}});
  EXPECT_STREQ(w.name.CStr(), "Big Shot");
  EXPECT_STREQ(w.soundFire.CStr(), "cannon.wav");
  EXPECT_EQ(w.Class(), ClassShell);
  EXPECT_STREQ(w.bitmap.CStr(), "weapons\\big shot.bmp");
  EXPECT_STREQ(w.expBitmap.CStr(), "flares\\01.bmp") << "stored unchanged";
  EXPECT_STREQ(w.rayMask.CStr(), "weapons\\x.bmp");
  EXPECT_STREQ(w.rayColor.CStr(), "weapons\\c.bmp");
  EXPECT_STREQ(w.flareBmp.CStr(), "flares\\02.bmp");
  EXPECT_EQ(w.radius, 18.5f);
  EXPECT_EQ(w.cost, 150.0f);
  EXPECT_EQ(w.Kind(), KindApexBurst);
}

TEST(WeaponDef, MissingEmptyAndBadValuesKeepTheField) {
  WeaponDef w;
  // "damage" column missing; radius unparsable; size empty; spawn past the
  // row's end; the path column empty.
  w.Load(WeaponRowFields({"name", "radius", "size", "bitmap", "spawn"}), WeaponRowFields({"X", "abc", "", ""}));
  EXPECT_EQ(w.damage, 10.0f);
  EXPECT_EQ(w.radius, 20.0f);
  EXPECT_EQ(w.size, 1.0f);
  EXPECT_EQ(w.spawn, 1.0f);
  EXPECT_EQ(w.bitmap.Length(), 0u) << "an empty path stays empty, without the folder";
  EXPECT_EQ(w.Class(), ClassOther);
}

// After loading, none of the dummy values 7 to 10 may remain. quantity stays 0, varianceCopy takes
// variance's 3, and damageRating is the derived 50, not a dummy value.
TEST(WeaponDef, DummyColumnsReadTheFirstAndAreOverwritten) {
  WeaponDef w;
  LoadRow(w, {{"variance", "3"}, {"damage", "50"}, {"dummy", "7"}, {"dummy", "8"}, {"dummy", "9"}, {"dummy", "10"}});
  EXPECT_EQ(w.quantity, 0.0f);
  EXPECT_EQ(w.varianceCopy, 3.0f);
  EXPECT_EQ(w.damageRating, 50.0f);
  EXPECT_NE(w.damageDensity, 7.0f);
}

// In the first case the multiplier m is spawn × (sucNum + 1) = 3 × 3 = 9, so the rating is 10 × 9
// = 90. The density is rating × 10000 / (radius² × m × 6.28). A cluster replaces m with
// cluNum^cluRecurse, for example 3² = 9, and the 10^10 case shows the power is not limited to int.
TEST(WeaponDef, DerivedRatingAndDensity) {
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> cells;
    float rating;
    float density;  // < 0: not checked
  } cases[] = {
      {"spawn 3, sucNum 2: m 9", {{"spawn", "3"}, {"sucNum", "2"}, {"damage", "10"}, {"radius", "10"}}, 90.0f,
       90.0f * 10000.0f / (100.0f * 9.0f * 6.28f)},
      {"cluNum 1 replaces m by cluRecurse",
       {{"spawn", "5"}, {"sucNum", "3"}, {"cluNum", "1"}, {"cluRecurse", "4"}, {"damage", "10"}}, 40.0f, -1.0f},
      {"cluNum 3, cluRecurse 2: m 9", {{"cluNum", "3"}, {"cluRecurse", "2"}, {"damage", "10"}}, 90.0f, -1.0f},
      {"cluRecurse 0: the power is 1", {{"cluNum", "3"}, {"cluRecurse", "0"}, {"damage", "10"}}, 10.0f, -1.0f},
      {"batSec 2: x6", {{"batSec", "2"}, {"damage", "10"}}, 60.0f, -1.0f},
      {"fallout adds 200", {{"iradiate", "0.01"}, {"damage", "10"}}, 210.0f, -1.0f},
      {"Utility: rating = damage", {{"type", "Utility"}, {"spawn", "4"}, {"damage", "300"}}, 300.0f, -1.0f},
      {"radius 0: density 0", {{"radius", "0"}, {"damage", "10"}}, 10.0f, 0.0f},
      {"cluNum 1, cluRecurse 0: m 0, density 0", {{"cluNum", "1"}, {"damage", "10"}}, 0.0f, 0.0f},
      {"a cluster power past int", {{"cluNum", "10"}, {"cluRecurse", "10"}, {"damage", "1"}}, 1e10f, -1.0f},
      {"a speck of a radius: the density stays a float", {{"radius", "1e-30"}, {"damage", "10"}}, 10.0f,
       std::numeric_limits<float>::max()},
  };
  // Each case gets a fresh WeaponDef so that defaults do not leak between cases, and a negative
  // expected density skips that check.
  for (const auto& c : cases) {
    WeaponDef w;
    LoadRow(w, c.cells);
    EXPECT_FLOAT_EQ(w.damageRating, c.rating) << c.what;
    if (c.density >= 0.0f) {
      EXPECT_FLOAT_EQ(w.damageDensity, c.density) << c.what;
    }
  }
}

// Only a whole extType that names a listed kind maps to that kind; 19, −1 and 2.5 all become
// KindPlain.
TEST(WeaponDef, KindIsTheListedWholeNumberOrPlain) {
  const struct {
    float extType;
    WeaponKind kind;
  } cases[] = {{0, KindPlain}, {5, KindRay}, {18, KindSentry}, {19, KindPlain}, {-1, KindPlain}, {2.5f, KindPlain}};
  for (const auto& c : cases) {
    WeaponDef w;
    w.extType = c.extType;
    EXPECT_EQ(w.Kind(), c.kind) << c.extType;
  }
}

// Matching is exact and case-sensitive: "Nuke" and "Shell " with its trailing space fail, and
// nullptr gives ClassOther. Every class text round-trips to its class, and exactly seven kinds
// count as utility items.
TEST(WeaponDef, ClassTextsAreExactAndUtilityKindsAreTheItems) {
  EXPECT_EQ(WeaponClassOf("NUKE"), ClassNuke);
  EXPECT_EQ(WeaponClassOf("Nuke"), ClassOther);
  EXPECT_EQ(WeaponClassOf("DOT"), ClassDot);
  EXPECT_EQ(WeaponClassOf("Shell "), ClassOther);
  EXPECT_EQ(WeaponClassOf(nullptr), ClassOther);
  for (i32 c = 0; c < kWeaponClassCount; ++c)
    EXPECT_EQ(WeaponClassOf(WeaponClassText(static_cast<WeaponClass>(c))), c);
  EXPECT_STREQ(WeaponClassText(ClassOther), "");
  std::vector<i32> items;
  for (i32 k = 0; k < kWeaponKindCount; ++k)
    if (IsUtilityKind(static_cast<WeaponKind>(k))) items.push_back(k);
  EXPECT_EQ(items, (std::vector<i32>{3, 7, 10, 11, 14, 15, 17}));
}

// The name is lowercased into the path. A refused name leaves the output empty rather than partly
// written.
TEST(WeaponDef, IconPathIsLowerCaseAndLimited) {
  String path;
  EXPECT_TRUE(MakeWeaponIconPath(String("Big Shot"), 12, path));
  EXPECT_STREQ(path.CStr(), "icons\\12x12\\big shot.bmp");
  // "icons\12x12\" and ".bmp" take 16 characters: 47 name characters fit, 48 do not.
  const std::string fits(47, 'A');
  EXPECT_TRUE(MakeWeaponIconPath(String(fits.c_str()), 12, path));
  EXPECT_EQ(path.Length(), 63u);
  const std::string tooLong(48, 'A');
  EXPECT_FALSE(MakeWeaponIconPath(String(tooLong.c_str()), 12, path));
  EXPECT_EQ(path.Length(), 0u);
}

}  // namespace
