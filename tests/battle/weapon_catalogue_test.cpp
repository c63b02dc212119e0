/*
 * Tests of the weapon catalogue, driven by weapons.txt-style text. The Catalogue fixture passes
 * each text to LoadWeaponText, checks that the text comes back unchanged, and collects what the
 * load logs in a HeldLog. The tests then inspect the name-sorted m_weapons list, the cost-sorted
 * m_enabledWeapons list, the particle effects, the row and count caps, the mending of bad rows,
 * and LoadWeaponImages. CatalogueFromPak adds a data.pak written to a temp program folder, read
 * through the resource loader by LoadWeaponTables; its TearDown undoes the loader and setting
 * state that WritePak turned on.
 */
#include "battle/weapon_catalogue.h"

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/surface.h"
#include "engine/resources/resource_loader.h"
#include "platform/clock.h"
#include "platform/settings.h"
#include "platform/text_convert.h"
#include "support/held_log.h"
#include "support/pak_bytes.h"
#include "support/temp_dir.h"

namespace {

using testing_support::HeldLog;

// A weapons.txt text: the WeaponTable section with the given key line and rows.
std::string Table(const std::string& keys, const std::vector<std::string>& rows) {
  // Every line ends in CRLF. For example, Table("name", {"A"}) gives
  // "WeaponTable\r\n{\r\nname\r\nA\r\n}\r\n", so the key line always comes straight after the
  // brace.
  std::string text = "WeaponTable\r\n{\r\n" + keys + "\r\n";
  for (const std::string& row : rows) text += row + "\r\n";
  return text + "}\r\n";
}

class Catalogue : public testing::Test {
 protected:
  // Loads the text into m_catalogue; the text must come back unchanged.
  i32 Load(const std::string& text) {
    // LoadWeaponText takes a writable char*, so the text is copied and null-terminated. The
    // comparison afterwards catches any byte the parse leaves altered in the buffer.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    const i32 result = m_catalogue.LoadWeaponText(buffer.data(), Log());
    EXPECT_EQ(std::string(buffer.data()), text) << "the text is restored";
    return result;
  }
  // The second field turns log writing on; the last pak test passes false and expects nothing to
  // be written.
  CatalogueLog Log() { return {&m_log.log(), true}; }
  // Names are gathered in list order, so each comparison checks order as well as membership.
  std::vector<std::string> Names(const GrowArray<WeaponDef*>& list) {
    std::vector<std::string> names;
    for (i32 i = 0; i < list.m_count; ++i) names.push_back(list.m_data[i]->name.CStr());
    return names;
  }

  WeaponCatalogue m_catalogue;
  HeldLog m_log;
};

TEST_F(Catalogue, EmptyAndMissingSectionsGiveAnEmptyCatalogue) {
  const char* texts[] = {
      "WeaponTable\r\n{\r\nname\ttype\tcost\r\n}\r\n",  // only the key line
      "WeaponTable\r\n{\r\n}\r\n",                       // not even that
      "ParticleEffectTable\r\n{\r\nname\r\nspark\r\n}\r\n",  // no WeaponTable
      "",
      "WeaponTable\r\n{\r\nname\r\nNo End\r\n",  // no closing brace: no section
  };
  // Every one of these texts still returns kWeaponsLoaded; an absent or empty section is not
  // treated as a load failure.
  for (const char* text : texts) {
    EXPECT_EQ(Load(text), kWeaponsLoaded) << text;
    EXPECT_EQ(m_catalogue.m_weapons.m_count, 0) << text;
    EXPECT_EQ(m_catalogue.m_enabledWeapons.m_count, 0) << text;
  }
}

TEST_F(Catalogue, RowsAreSortedByNameAndKeepTheirFileRowAsId) {
  ASSERT_EQ(Load(Table("name\ttype\tcost", {"Zapper\tBeam\t30", "Apple\tOrganic\t5", "Mortar\tShell\t10"})),
            kWeaponsLoaded);
  EXPECT_EQ(Names(m_catalogue.m_weapons), (std::vector<std::string>{"Apple", "Mortar", "Zapper"}));
  // Ids count data rows from 1 after the key line: Zapper is row 1, Apple row 2 and Mortar row 3.
  // Sorting by name moves the weapons but leaves their ids alone.
  EXPECT_EQ(m_catalogue.m_weapons.m_data[0]->id, 2);
  EXPECT_EQ(m_catalogue.m_weapons.m_data[1]->id, 3);
  EXPECT_EQ(m_catalogue.m_weapons.m_data[2]->id, 1);
  // The organic row is loaded, but disabled and not in the enabled list.
  EXPECT_EQ(m_catalogue.m_weapons.m_data[0]->enabled, 0);
  EXPECT_EQ(Names(m_catalogue.m_enabledWeapons), (std::vector<std::string>{"Mortar", "Zapper"}));
  EXPECT_EQ(m_catalogue.FindWeaponById(1), m_catalogue.FindWeaponByName("Zapper"));
  // Only three rows exist, so id 4 finds nothing.
  EXPECT_EQ(m_catalogue.FindWeaponById(4), nullptr);
  EXPECT_EQ(m_catalogue.FindWeaponByName(String("Mortar")), m_catalogue.m_weapons.m_data[1]);
  // Name lookup is case-sensitive.
  EXPECT_EQ(m_catalogue.FindWeaponByName("mortar"), nullptr);
  EXPECT_EQ(m_catalogue.FindWeaponByName(String()), nullptr);
}

TEST_F(Catalogue, EnabledListIsByCostWithTiesInNameOrder) {
  ASSERT_EQ(Load(Table("name\tcost", {"D\t20", "C\t10", "B\t20", "A\t30", "E\t10"})), kWeaponsLoaded);
  // Ascending cost puts C and E (10) first, then B and D (20), then A (30). Within each tie the
  // names stay in alphabetical order.
  EXPECT_EQ(Names(m_catalogue.m_enabledWeapons), (std::vector<std::string>{"C", "E", "B", "D", "A"}));
  EXPECT_EQ(m_catalogue.m_weaponSortKey.column, 4);
  // Disabling a row and rebuilding leaves it out; the order stays stable.
  m_catalogue.FindWeaponByName("B")->enabled = 0;
  m_catalogue.m_weaponSortDescending = 1;
  // The descending flag is set before the rebuild, yet the rebuild still produces ascending cost
  // order and clears the flag.
  m_catalogue.BuildEnabledWeaponList();
  EXPECT_EQ(Names(m_catalogue.m_enabledWeapons), (std::vector<std::string>{"C", "E", "D", "A"}));
  EXPECT_EQ(m_catalogue.m_weaponSortDescending, 0) << "the enabled list is rebuilt ascending";
  // The depot's column taps: by name descending, then by cost descending (ties keep the list's order).
  m_catalogue.m_weaponSortKey = kSortByName;
  m_catalogue.m_weaponSortDescending = 1;
  m_catalogue.SortEnabledWeapons();
  // Name descending turns C, E, D, A into E, D, C, A.
  EXPECT_EQ(Names(m_catalogue.m_enabledWeapons), (std::vector<std::string>{"E", "D", "C", "A"}));
  m_catalogue.m_weaponSortKey = kSortByCost;
  m_catalogue.SortEnabledWeapons();
  // Cost descending starts from E, D, C, A and gives A (30), D (20), then E and C (both 10). E
  // stays ahead of C because the tie keeps the current list order, not the name order.
  EXPECT_EQ(Names(m_catalogue.m_enabledWeapons), (std::vector<std::string>{"A", "D", "E", "C"}));
}

TEST_F(Catalogue, ParticleEffectRowsAreKeptInFileOrder) {
  // The ash row has empty posVar and colorr fields and a non-numeric "x" for minTheta; all of them
  // read as 0, as the checks on ash show.
  const std::string text =
      "ParticleEffectTable\r\n{\r\nname\tposVar\tcolorr\tminTheta\r\nspark\t2\t255\t-90\r\nash\t\t\tx\r\n}\r\n" +
      Table("name", {"Shell"});
  ASSERT_EQ(Load(text), kWeaponsLoaded);
  ASSERT_EQ(m_catalogue.m_particleEffects.m_count, 2);
  const ParticleEffectDef& spark = *m_catalogue.m_particleEffects.m_data[0];
  EXPECT_STREQ(spark.name.CStr(), "spark");
  EXPECT_EQ(spark.posVar, 2.0f);
  EXPECT_EQ(spark.colorr, 255.0f);
  EXPECT_EQ(spark.minTheta, -90.0f);
  const ParticleEffectDef& ash = *m_catalogue.m_particleEffects.m_data[1];
  EXPECT_STREQ(ash.name.CStr(), "ash");
  EXPECT_EQ(ash.posVar, 0.0f);
  EXPECT_EQ(ash.minTheta, 0.0f);
  EXPECT_EQ(m_catalogue.m_weapons.m_count, 1);
}

TEST_F(Catalogue, ReloadingReplacesEverything) {
  ASSERT_EQ(Load(Table("name", {"A", "B"})), kWeaponsLoaded);
  // The second load discards A and B entirely rather than merging with them.
  ASSERT_EQ(Load(Table("name", {"C"})), kWeaponsLoaded);
  EXPECT_EQ(Names(m_catalogue.m_weapons), (std::vector<std::string>{"C"}));
  EXPECT_EQ(Names(m_catalogue.m_enabledWeapons), (std::vector<std::string>{"C"}));
  m_catalogue.Clear();
  EXPECT_EQ(m_catalogue.Count(), 0);
  EXPECT_EQ(m_catalogue.m_enabledWeapons.m_count, 0);
}

// The whole table is sorted by name, then cut: the 200 kept are the first
// by name even when the file lists them last (and settings.dat's flags
// follow that order).
TEST_F(Catalogue, TheWholeTableIsSortedByNameThenCutTo200) {
  std::vector<std::string> rows;
  // The file lists W1203 first and W1001 last. W1001 is therefore row 203, which is the id checked
  // below.
  for (int i = 203; i >= 1; --i) rows.push_back("W" + std::to_string(1000 + i));
  ASSERT_EQ(Load(Table("name", rows)), kWeaponsLoaded);
  ASSERT_EQ(m_catalogue.Count(), kMaxWeapons);
  EXPECT_STREQ(m_catalogue.m_weapons.m_data[0]->name.CStr(), "W1001");
  // After the name sort the kept range is W1001 through W1200, so W1201 to W1203 are the ones cut
  // even though they appeared first in the file.
  EXPECT_STREQ(m_catalogue.m_weapons.m_data[kMaxWeapons - 1]->name.CStr(), "W1200");
  ASSERT_NE(m_catalogue.FindWeaponByName("W1001"), nullptr);
  EXPECT_EQ(m_catalogue.FindWeaponByName("W1001")->id, 203) << "ids stay the rows' numbers";
  for (const char* gone : {"W1201", "W1202", "W1203"}) EXPECT_EQ(m_catalogue.FindWeaponByName(gone), nullptr) << gone;
  EXPECT_EQ(m_catalogue.m_enabledWeapons.m_count, kMaxWeapons);
  EXPECT_NE(m_log.Written().find("203 weapons, only the first 200 by name are kept"), std::string::npos)
      << m_log.Written();
  // The cut the content initialisation makes never removes anything now.
  m_catalogue.CutToCount(kMaxWeapons);
  EXPECT_EQ(m_catalogue.Count(), kMaxWeapons);
}

// Rows past the 255th are not read: their ids would not fit the byte some
// packets carry.
TEST_F(Catalogue, OnlyTheFirst255RowsAreReadAndTheRestIsLogged) {
  std::vector<std::string> rows;
  // The row cap applies first (260 rows become 255 read), then the name cut (255 weapons become
  // 200), and each step writes its own log line.
  for (int i = 1; i <= 260; ++i) rows.push_back("W" + std::to_string(1000 + i));
  ASSERT_EQ(Load(Table("name", rows)), kWeaponsLoaded);
  EXPECT_EQ(m_catalogue.Count(), kMaxWeapons);
  for (i32 i = 0; i < m_catalogue.Count(); ++i) EXPECT_LE(m_catalogue.m_weapons.m_data[i]->id, kMaxWeaponRows);
  EXPECT_NE(m_log.Written().find("260 rows, only the first 255 are read"), std::string::npos) << m_log.Written();
  EXPECT_NE(m_log.Written().find("255 weapons, only the first 200 by name are kept"), std::string::npos)
      << m_log.Written();
}

TEST_F(Catalogue, CutToCountDeletesTheRestAndRebuildsTheEnabledList) {
  ASSERT_EQ(Load(Table("name\tcost", {"A\t3", "B\t2", "C\t1"})), kWeaponsLoaded);
  // The cut keeps the first two by name, A and B. The enabled list is then rebuilt by cost, which
  // puts B (2) before A (3).
  m_catalogue.CutToCount(2);
  EXPECT_EQ(Names(m_catalogue.m_weapons), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Names(m_catalogue.m_enabledWeapons), (std::vector<std::string>{"B", "A"}));
}

TEST_F(Catalogue, ALineTooLongEndsTheSectionAndIsLogged) {
  const std::string longRow = "Long\t" + std::string(1100, '1');
  ASSERT_EQ(Load(Table("name\tcost", {"A\t1", longRow, "C\t3"})), kWeaponsLoaded);
  EXPECT_EQ(Names(m_catalogue.m_weapons), (std::vector<std::string>{"A"}));
  EXPECT_NE(m_log.Written().find("line 3 of WeaponTable is longer than 1024 characters"), std::string::npos)
      << m_log.Written();
}

TEST_F(Catalogue, BadRowsAreMendedLoggedAndKept) {
  const struct {
    const char* what;
    std::string keys, row;
    std::string logged;  // a piece of the line logged for the row
    // Each case loads a good "Fine" row first, so the bad row is always row 2. The check function
    // then inspects the mended fields on the weapon.
    void (*check)(const WeaponDef&);
  } cases[] = {
      {"negative radius", "name\tradius", "A\t-5", "radius -5 is outside 0..400; using 0.",
       [](const WeaponDef& w) { EXPECT_EQ(w.radius, 0.0f); }},
      {"a fan of a million", "name\tspawn", "A\t1000000", "spawn 1e+06 is outside 0..32; using 32.",
       [](const WeaponDef& w) { EXPECT_EQ(w.spawn, 32.0f); }},
      {"grain colour past a byte", "name\tirRed\tirBlue", "A\t300\t-1", "irRed 300",
       [](const WeaponDef& w) {
         EXPECT_EQ(w.irRed, 255.0f);
         EXPECT_EQ(w.irBlue, 0.0f);
       }},
      {"a crackle above certainty", "name\tcrackle", "A\t5", "crackle 5",
       [](const WeaponDef& w) { EXPECT_EQ(w.crackle, 1.0f); }},
      {"a timed child every sub-step", "name\tbatSec", "A\t0.001", "batSec 0.001 is too short; using 0.1.",
       [](const WeaponDef& w) { EXPECT_EQ(w.batSec, 0.1f); }},
      {"a cluster tree of 10^8", "name\tcluNum\tcluRecurse", "A\t10\t8",
       "a cluster of 10 over 8 generations is too large; using 2 generations.",
       [](const WeaponDef& w) {
         EXPECT_EQ(w.cluRecurse, 2.0f);
         // A plain row rates 10, as the fallout case shows. Two generations of a cluster of 10
         // multiply that by 10 × 10 = 100.
         EXPECT_EQ(w.damageRating, 10.0f * 100.0f) << "derived values follow the mended tree";
       }},
      {"fallout without a grain life", "name\tiradiate\tirTime", "A\t0.02\t0", "fallout without irTime; no fallout.",
       [](const WeaponDef& w) {
         EXPECT_EQ(w.iradiate, 0.0f);
         EXPECT_EQ(w.damageRating, 10.0f) << "no fallout bonus";
       }},
      {"a ray without its mask", "name\textType\tbitmap", "A\t5\tray.bmp", "a ray or beam without rayMask",
       [](const WeaponDef& w) { EXPECT_EQ(w.Kind(), KindPlain); }},
      {"a beam without its mask", "name\textType", "A\t6", "a ray or beam without rayMask",
       [](const WeaponDef& w) { EXPECT_EQ(w.Kind(), KindPlain); }},
      {"a land stamp without its image", "name\textType\ttype", "A\t15\tUtility", "a land stamp without bitmap",
       [](const WeaponDef& w) { EXPECT_EQ(w.Kind(), KindPlain); }},
  };
  for (const auto& c : cases) {
    // The held log is cleared for each case so the searches below see only this load's lines.
    m_log.Forget();
    ASSERT_EQ(Load(Table(c.keys, {"Fine", c.row})), kWeaponsLoaded) << c.what;
    ASSERT_EQ(m_catalogue.Count(), 2) << c.what;
    const WeaponDef* w = m_catalogue.FindWeaponByName("A");
    ASSERT_NE(w, nullptr) << c.what;
    c.check(*w);
    EXPECT_NE(m_log.Written().find("weapons.txt: row 2 (A): " + c.logged), std::string::npos)
        << c.what << "\n" << m_log.Written();
    // Only the bad row may be named in the log.
    EXPECT_EQ(m_log.Written().find("(Fine)"), std::string::npos) << "a good row logs nothing: " << c.what;
  }
}

TEST_F(Catalogue, GoodLimitsLogNothing) {
  // Values at the edges of the ranges (radius 400, spawn 32 and 1, batSec 0.1 and 0, fallout with
  // irTime set, and a ray with its rayMask) are accepted with no log line.
  ASSERT_EQ(Load(Table("name\tradius\tspawn\tcluNum\tcluRecurse\textType\trayMask\tbatSec\tiradiate\tirTime",
                       {"Ray\t10\t32\t4\t4\t5\tmask.bmp\t0.1\t0.03\t20", "Burst\t400\t1\t16\t2\t13\t\t0\t0\t0"})),
            kWeaponsLoaded);
  EXPECT_EQ(m_log.Written(), "");
  EXPECT_EQ(m_catalogue.FindWeaponByName("Ray")->Kind(), KindRay);
  // Sixteen over two generations is within the limit, so cluRecurse keeps its value.
  EXPECT_EQ(m_catalogue.FindWeaponByName("Burst")->cluRecurse, 2.0f);
}

TEST_F(Catalogue, LoadWeaponImagesFillsEmptySlotsAndStopsAtTheFirstFailure) {
  ASSERT_EQ(Load(Table("name\tbitmap\texpBitmap\trayMask\tflareBmp",
                       {"A\ta.bmp\tflares\\01.bmp\t\t", "B\tb.bmp\t\tmask.bmp\t02.bmp", "C\tmissing.bmp\t\t\t"})),
            kWeaponsLoaded);
  Surface a, b, explosion, mask, flare, held;
  std::map<std::string, Surface*> pak = {{"weapons\\a.bmp", &a},        {"weapons\\b.bmp", &b},
                                         {"flares\\01.bmp", &explosion}, {"weapons\\mask.bmp", &mask},
                                         {"flares\\02.bmp", &flare}};
  std::vector<std::string> asked;
  // Every requested path is recorded; a path missing from the map fails without touching *image.
  const auto acquire = [&](const char* path, Surface** image) {
    asked.push_back(path);
    const auto it = pak.find(path);
    if (it == pak.end()) return false;
    *image = it->second;
    return true;
  };
  // A slot filled before (the explosion flare acquired on first use) is not asked for again.
  m_catalogue.FindWeaponByName("B")->flareBmpImage = &held;
  // B's flare slot was filled beforehand, so no path is requested for it.
  EXPECT_FALSE(m_catalogue.LoadWeaponImages(acquire));
  // Requests go weapon by weapon in name order, and empty names are skipped. bitmap and rayMask
  // names get the "weapons\\" prefix, while expBitmap's "flares\\01.bmp" is requested as written.
  // C's missing bitmap makes the call return false.
  EXPECT_EQ(asked, (std::vector<std::string>{"weapons\\a.bmp", "flares\\01.bmp", "weapons\\b.bmp", "weapons\\mask.bmp",
                                              "weapons\\missing.bmp"}));
  const WeaponDef& wa = *m_catalogue.FindWeaponByName("A");
  const WeaponDef& wb = *m_catalogue.FindWeaponByName("B");
  EXPECT_EQ(wa.bitmapImage, &a);
  EXPECT_EQ(wa.expBitmapImage, &explosion);
  EXPECT_EQ(wa.rayMaskImage, nullptr);
  EXPECT_EQ(wb.rayMaskImage, &mask);
  EXPECT_EQ(wb.flareBmpImage, &held);
  // With the missing image supplied, a second pass asks only for it.
  Surface c;
  pak["weapons\\missing.bmp"] = &c;
  asked.clear();
  EXPECT_TRUE(m_catalogue.LoadWeaponImages(acquire));
  // Slots filled by the first pass are skipped, so only C's bitmap is requested again.
  EXPECT_EQ(asked, (std::vector<std::string>{"weapons\\missing.bmp"}));
}

// LoadWeaponTables reads through the resource loader: a data.pak in a temp
// program folder, the pak source on, a fake clock for the loader's retries.
class CatalogueFromPak : public Catalogue {
 protected:
  void WritePak(const std::vector<std::pair<std::string, std::string>>& members) {
    // The program folder is pointed at the temp dir, so that m_pak, the program-relative path to
    // the new data.pak, resolves into it. Any archive already open is closed so that the new file
    // is the one read.
    plat::OverrideSetting(plat::Setting::ProgramDir, m_dir.Host().c_str());
    const std::vector<u8> pak = testing_support::SimplePak(members);
    std::ofstream(m_dir.Host("data.pak"), std::ios::binary)
        .write(reinterpret_cast<const char*>(pak.data()), static_cast<std::streamsize>(pak.size()));
    m_pak = plat::Narrow(m_dir.Program("data.pak").c_str());
    g_pakArchive.Close();
    ResourceLoader::EnablePakSource(1);
  }
  // This reverses WritePak in the opposite order and frees the loader buffer, so later tests do
  // not read this pak or inherit its settings.
  void TearDown() override {
    ResourceLoader::EnablePakSource(0);
    g_pakArchive.Close();
    ResourceLoader::FreeBuffer();
    plat::ClearSettingOverride(plat::Setting::ProgramDir);
  }
  testing_support::TempDir m_dir;
  plat::ScopedFakeClock m_clock;
  std::string m_pak;
};

TEST_F(CatalogueFromPak, LoadsWeaponsTxtFromThePak) {
  WritePak({{"weapons.txt", Table("name\tcost", {"Shell\t0", "Bomb\t800"})}});
  EXPECT_EQ(m_catalogue.LoadWeaponTables(m_pak.c_str(), Log()), kWeaponsLoaded);
  // The rows come back in name order, Bomb before Shell, and a clean load logs nothing.
  EXPECT_EQ(Names(m_catalogue.m_weapons), (std::vector<std::string>{"Bomb", "Shell"}));
  EXPECT_EQ(m_log.Written(), "");
}

TEST_F(CatalogueFromPak, MissingWeaponsTxtLogsTheFourLoaderLines) {
  WritePak({{"land.txt", "x"}});
  // Loading "Old" beforehand lets the test show that a failed load leaves the earlier table in
  // place.
  ASSERT_EQ(Load(Table("name", {"Old"})), kWeaponsLoaded);
  EXPECT_EQ(m_catalogue.LoadWeaponTables(m_pak.c_str(), Log()), kWeaponsTextMissing);
  char expected[512];
  // The four expected lines read the loader and pak status globals after the failing call, so the
  // test does not fix their values here.
  std::snprintf(expected, sizeof expected, "LoadTextFile returned: 80004005\ng_loaderstatus: %d\ng_pakstatus: %d\nfile: %s\n",
                g_loaderstatus, g_pakstatus, m_pak.c_str());
  EXPECT_EQ(m_log.Written(), expected);
  // The pak holds only land.txt, so the loader reports that weapons.txt is not in the pak.
  EXPECT_EQ(g_loaderstatus, kLoadNotInPak);
  EXPECT_EQ(Names(m_catalogue.m_weapons), (std::vector<std::string>{"Old"})) << "a failed load changes nothing";
  // Logging off: the same failure writes nothing.
  m_log.Forget();
  // With the enable field false the failure still returns kWeaponsTextMissing, but nothing is
  // written to the log.
  EXPECT_EQ(m_catalogue.LoadWeaponTables(m_pak.c_str(), {&m_log.log(), false}), kWeaponsTextMissing);
  EXPECT_EQ(m_log.Written(), "");
}

}  // namespace
