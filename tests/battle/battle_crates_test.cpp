// Crates and mines: drop, fall, pick-up, rewards, bombs and mines.
#include <cmath>
#include <string>
#include <vector>

#include "view_fixture.h"
#include "battle/random_draws.h"
#include "tests/engine/graphics/surface_fixture.h"
#include "battle_probe.h"

namespace view_test {
namespace {

// Without a crate picture a crate counts as 16 x 16 at 1.2 x the object
// size: 19 x 19. A tank of scale 1 has hit radius 4 and its centre 1.5 rows
// above its base, so a tank on the ground reaches a landed crate's centre
// (9 rows up) across 10 columns but not 11.
using CrateTest = ViewFixture;

// The sound every pick-up is expected to play once, whatever the crate held or whether the reward
// could be given.
constexpr const char* kPickUp = "RobotLimb5.wav";

TEST_F(CrateTest, ATankCollectsACrateWithinItsReach) {
  struct Case {
    float dx;
    bool taken;
  };
  const Case cases[] = {{0, true}, {10, true}, {-10, true}, {11, false}, {-11, false}};
  for (const Case& c : cases) {
    // Each case clears both lists, deleting the tanks first because the list holds raw pointers,
    // so one tank faces one crate.
    Probe(m_battle).m_crates.Free();
    for (Tank* t : std::vector<Tank*>(Probe(m_battle).m_tanks.m_data, Probe(m_battle).m_tanks.m_data + Probe(m_battle).m_tanks.m_count))
      delete t;
    Probe(m_battle).m_tanks.Free();
    Tank* tank = AddTank(200.0f + c.dx);
    AddCrate(CrateCredits, 200, 200, kGround, true);
    // A zero step with no screen checks pick-up alone: nothing falls and nothing is drawn.
    m_battle.UpdateCrates(0.0f, nullptr);
    // The crate sits at x 200, so dx is the tank's distance from it: 10 either way is collected,
    // 11 either way is not.
    EXPECT_EQ(Probe(m_battle).m_crates.m_count, c.taken ? 0 : 1) << c.dx;
    EXPECT_EQ(tank->m_credits, c.taken ? 200.0f : 0.0f) << c.dx;
  }
}

TEST_F(CrateTest, TheEarlierTankTakesItAndOnlyOneCrateGoesPerFrame) {
  // The first tank is 5 columns off but was added first, so it takes the crate ahead of the second
  // tank, which stands directly under it.
  Tank* first = AddTank(205, 1);
  Tank* second = AddTank(200, 2);
  Tank* dead = AddTank(200, 3);
  // A dead tank never collects, even though it is right under the crate.
  dead->m_dead = 1;
  AddCrate(CrateCredits, 400, 200, kGround, true);
  // The falling crate shows what else happens in a frame where a crate is taken.
  AddCrate(CrateHealth, 100, 250, 20, false);  // still falling, far from everyone
  Surface screen;
  testing_raster::MakeFilled(screen, 320, 240, 0x0000);
  m_host.AddImage("unused", 1, 1, 0);
  Surface chute;
  testing_raster::MakeFilled(chute, 10, 14, 0xFFFF);
  // The parachute picture lets the second frame leave visible pixels once the falling crate is
  // drawn.
  Probe(m_battle).m_crateParachuteImage = &chute;

  m_battle.UpdateCrates(0.5f, &screen);
  EXPECT_EQ(first->m_credits, 400.0f);
  EXPECT_EQ(second->m_credits, 0.0f);
  ASSERT_EQ(Probe(m_battle).m_crates.m_count, 1);
  // The frame that removed a crate stops there, so the other crate neither moves nor draws until
  // the next update.
  EXPECT_EQ(Probe(m_battle).m_crates.m_data[0].y, 20.0f);  // not moved this frame
  EXPECT_EQ(testing_raster::Pixels(screen), std::vector<u16>(320 * 240, 0x0000));  // nor drawn

  m_battle.UpdateCrates(0.5f, &screen);
  // Half a second on the parachute moves it 5 rows: 20 + 0.5 x 10 = 25.
  EXPECT_EQ(Probe(m_battle).m_crates.m_data[0].y, 25.0f);
  EXPECT_NE(testing_raster::Pixels(screen), std::vector<u16>(320 * 240, 0x0000));
}

// Each case rebuilds one tank on top of one landed crate and checks what the kind gives, what is
// said, the sound, the refresh and the credit event.
TEST_F(CrateTest, RewardsByKind) {
  AddWeapon("Napalm", 7);
  struct Case {
    u16 type;
    u16 value;
    i32 level;        // 0 a human
    float life;       // before; full life is 1000
    float credits;    // after
    float lifeAfter;
    i32 items;
    const char* said;  // "" for no bubble
  };
  // Health is capped at full life: 500 + 300 gives 800, but 500 + 900 gives 1000. A tank of
  // non-zero level gets the reward but no speech bubble. Weapon id 99 is not in the arsenal, so
  // nothing is added, yet the crate still goes and the sound still plays.
  const Case cases[] = {
      {CrateCredits, 600, 0, 1000, 600, 1000, 0, "You found 600 credits."},
      {CrateCredits, 600, 3, 1000, 600, 1000, 0, ""},
      {CrateHealth, 300, 0, 500, 0, 800, 0, "You gained 300 health."},
      {CrateHealth, 900, 0, 500, 0, 1000, 0, "You gained 900 health."},
      {CrateWeapon, 7, 0, 1000, 0, 1000, 1, "You found a Napalm weapon."},
      {CrateWeapon, 7, 5, 1000, 0, 1000, 1, ""},
      {CrateWeapon, 99, 0, 1000, 0, 1000, 0, ""},
  };
  for (const Case& c : cases) {
    for (i32 i = 0; i < Probe(m_battle).m_tanks.m_count; ++i) delete Probe(m_battle).m_tanks.m_data[i];
    Probe(m_battle).m_tanks.Free();
    // The host's logs are cleared so each case sees only its own sound, speech and events.
    m_host.sounds.clear();
    m_host.speech.clear();
    m_host.events.clear();
    Tank* tank = AddTank(100, 1, c.level);
    tank->m_life = c.life;
    AddCrate(c.type, c.value, 100, kGround, true);
    // Every pick-up must ask the host for exactly one refresh, so the count is taken before the
    // update.
    const i32 refreshes = m_host.refreshes;
    m_battle.UpdateCrates(0.0f, nullptr);
    const std::string row = std::to_string(c.type) + "/" + std::to_string(c.value) + "/" + std::to_string(c.level);
    EXPECT_EQ(Probe(m_battle).m_crates.m_count, 0) << row;
    EXPECT_EQ(tank->m_credits, c.credits) << row;
    EXPECT_EQ(tank->m_life, c.lifeAfter) << row;
    EXPECT_EQ(tank->m_inventory.m_count, c.items) << row;
    EXPECT_EQ(m_host.sounds, std::vector<std::string>{kPickUp}) << row;
    if (c.said[0]) {
      ASSERT_EQ(m_host.speech.size(), 1u) << row;
      EXPECT_EQ(m_host.speech[0].text, c.said);
      // The bubble appears at the crate's spot, x 100 on the ground row.
      EXPECT_EQ(m_host.speech[0].x, 100);
      EXPECT_EQ(m_host.speech[0].y, kGround);
    } else {
      EXPECT_TRUE(m_host.speech.empty()) << row;
    }
    EXPECT_EQ(m_host.refreshes, refreshes + 1) << row;
    // Only credits raise an event, carrying the amount gained and the reason CreditFromCrate.
    if (c.type == CrateCredits) {
      ASSERT_EQ(m_host.events.size(), 1u);
      EXPECT_EQ(m_host.events[0].reason, CreditFromCrate);
      EXPECT_EQ(m_host.events[0].value, c.credits);
    }
  }
}

// The finder and its mate share team 2, so the mate, 300 columns away, gets the weapon and the 800
// credits as well. The enemy on team 3 gets neither.
TEST_F(CrateTest, TheTeamSharesWhatOneTankFound) {
  AddWeapon("Napalm", 7);
  Tank* finder = AddTank(100, 2);
  Tank* mate = AddTank(400, 2);
  Tank* enemy = AddTank(500, 3);
  AddCrate(CrateWeapon, 7, 100, kGround, true);
  m_battle.UpdateCrates(0.0f, nullptr);
  AddCrate(CrateCredits, 800, 100, kGround, true);
  m_battle.UpdateCrates(0.0f, nullptr);
  EXPECT_EQ(mate->m_inventory.m_count, 1);
  EXPECT_EQ(mate->m_credits, 800.0f);
  EXPECT_EQ(finder->m_credits, 800.0f);
  EXPECT_EQ(enemy->m_inventory.m_count, 0);
  EXPECT_EQ(enemy->m_credits, 0.0f);
}

TEST_F(CrateTest, OnlyADrivingTankSetsOffAMineLyingOnTheLand) {
  // The first number matches the 50 life the blast takes off in the driving case.
  AddWeapon("Land Mine", 5, 50.0f, 10.0f);
  struct Case {
    bool landed;
    float moveTime;
    u16 weaponId;
    bool goesOff;
    bool stays;
  };
  // Only a landed mine with a moving tank goes off. A falling one is left alone. A mine whose
  // weapon id is unknown is removed without a blast.
  const Case cases[] = {
      {true, 0.0f, 5, false, true},   // standing still: nothing, never collected
      {true, 1.0f, 5, true, false},   // driving onto it
      {false, 1.0f, 5, false, true},  // still falling
      {true, 1.0f, 42, false, false}, // a mine of no known weapon just goes
  };
  for (const Case& c : cases) {
    for (i32 i = 0; i < Probe(m_battle).m_tanks.m_count; ++i) delete Probe(m_battle).m_tanks.m_data[i];
    Probe(m_battle).m_tanks.Free();
    Probe(m_battle).m_crates.Free();
    // The land is rebuilt each case because an earlier blast left a crater at x 300.
    tank_test::MakeLand(Probe(m_battle).m_landscape, kLandW, kLandH, kGround);
    Tank* tank = AddTank(300);
    tank->m_moveTime = c.moveTime;
    // The falling mine starts 2 rows up, and at 10 rows a second a 0.01 step moves it only 0.1, so
    // it is still in the air afterwards.
    AddCrate(CrateMine, c.weaponId, 300, c.landed ? kGround : kGround - 2, c.landed);
    AddCrate(CrateCredits, 100, 306, 100, false);  // inside the blast, out of reach: kept
    m_battle.UpdateCrates(0.01f, nullptr);
    const std::string row = std::to_string(c.landed) + "/" + std::to_string(c.moveTime) + "/" +
                            std::to_string(c.weaponId);
    EXPECT_EQ(tank->m_life, c.goesOff ? 950.0f : 1000.0f) << row;
    EXPECT_EQ(Probe(m_battle).m_landscape.GetHeight(300) > kGround, c.goesOff) << row;  // the crater
    EXPECT_EQ(Probe(m_battle).m_crates.m_count, c.stays ? 2 : 1) << row;
    // The credits crate, added second and 6 columns from the mine, is the one left at the end of
    // the list in every case.
    EXPECT_EQ(Probe(m_battle).m_crates.m_data[Probe(m_battle).m_crates.m_count - 1].type, CrateCredits) << row;
    EXPECT_TRUE(m_host.speech.empty()) << row;
  }
}

TEST_F(CrateTest, AHiddenBombHurtsTheTankThatTouchedIt) {
  AddTank(300);
  AddCrate(CrateBomb, 0, 300, kGround, true);
  m_battle.UpdateCrates(0.0f, nullptr);
  // The first bomb is removed with no damage because no weapon named "Bomb" exists yet.
  EXPECT_EQ(Probe(m_battle).m_tanks.m_data[0]->m_life, 1000.0f);  // no "Bomb" in the arsenal: it just goes
  EXPECT_EQ(Probe(m_battle).m_crates.m_count, 0);

  AddWeapon("Bomb", 3, 120.0f, 12.0f);
  AddCrate(CrateBomb, 0, 300, kGround, true);
  m_battle.UpdateCrates(0.0f, nullptr);
  // Once "Bomb" exists, its first number, 120, is the life lost: 1000 - 120 = 880.
  EXPECT_EQ(Probe(m_battle).m_tanks.m_data[0]->m_life, 880.0f);
  EXPECT_GT(Probe(m_battle).m_landscape.GetHeight(300), kGround);

  // A network client leaves the tank alive for the host to decide.
  m_host.networkClient = true;
  Probe(m_battle).m_tanks.m_data[0]->m_life = 100.0f;
  // The bomb is set on the crater's new height so the tank can still reach it.
  AddCrate(CrateBomb, 0, 300, static_cast<float>(Probe(m_battle).m_landscape.GetHeight(300)), true);
  m_battle.UpdateCrates(0.0f, nullptr);
  // Life of 100 less 120 would be negative; as a network client the tank is left at 1 instead.
  EXPECT_EQ(Probe(m_battle).m_tanks.m_data[0]->m_life, 1.0f);
}

TEST_F(CrateTest, CratesFallOnTheirParachuteThenFreelyWhenTheGroundGoes) {
  Crate& falling = AddCrate(CrateHealth, 100, 50, 20, false);
  (void)falling;
  // Four quarter-second steps make one second on the parachute: 20 + 10 = 30.
  for (i32 i = 0; i < 4; ++i) m_battle.UpdateCrates(0.25f, nullptr);
  EXPECT_EQ(Probe(m_battle).m_crates.m_data[0].y, 30.0f);  // exactly 10 per second
  EXPECT_EQ(Probe(m_battle).m_crates.m_data[0].landed, 0);
  for (i32 i = 0; i < 13 * 4; ++i) m_battle.UpdateCrates(0.25f, nullptr);
  // The 52 further steps would carry it past the ground, yet y stops at 150, and only the next
  // update marks it landed, without moving it.
  EXPECT_EQ(Probe(m_battle).m_crates.m_data[0].y, 150.0f);
  m_battle.UpdateCrates(0.25f, nullptr);
  EXPECT_EQ(Probe(m_battle).m_crates.m_data[0].landed, 1);
  EXPECT_EQ(Probe(m_battle).m_crates.m_data[0].y, 150.0f);

  // The ground under it is blown away: it falls with gravity 4.85.
  std::vector<i32> tops(kLandW, kGround);
  // Columns 40 to 59 drop to 190, taking the ground away from under the crate at x 50.
  for (i32 x = 40; x < 60; ++x) tops[x] = 190;
  tank_test::SetTops(Probe(m_battle).m_landscape, tops);
  m_battle.UpdateCrates(1.0f, nullptr);
  EXPECT_FLOAT_EQ(Probe(m_battle).m_crates.m_data[0].vy, 4.85f);
  // Speed is raised before the crate moves: after one second vy = 4.85 and y = 150 + 4.85. After
  // the next, vy = 9.7 and y = 154.85 + 9.7 = 164.55.
  EXPECT_FLOAT_EQ(Probe(m_battle).m_crates.m_data[0].y, 154.85f);
  m_battle.UpdateCrates(1.0f, nullptr);
  EXPECT_FLOAT_EQ(Probe(m_battle).m_crates.m_data[0].vy, 9.7f);
  EXPECT_FLOAT_EQ(Probe(m_battle).m_crates.m_data[0].y, 164.55f);
}

TEST_F(CrateTest, CratesStayInsideTheLand) {
  std::vector<i32> tops(kLandW, kGround);
  // Column 1 is given the land's full height, so the landed crate at x 1.5 finds no ground and
  // stops at the bottom edge.
  tops[1] = kLandH;  // an empty column: nothing to land on
  tank_test::SetTops(Probe(m_battle).m_landscape, tops);
  AddCrate(CrateHealth, 100, 1.5f, 195, true);
  AddCrate(CrateHealth, 100, -5, 100, false);
  AddCrate(CrateHealth, 100, 700, 100, false);
  m_battle.UpdateCrates(100.0f, nullptr);
  EXPECT_EQ(Probe(m_battle).m_crates.m_data[0].y, static_cast<float>(kLandH));
  // A crate to the left of the land is moved to x 1, and one past the right edge to kLandW - 2.
  EXPECT_EQ(Probe(m_battle).m_crates.m_data[1].x, 1.0f);
  EXPECT_EQ(Probe(m_battle).m_crates.m_data[2].x, static_cast<float>(kLandW - 2));
}

// What DropCrate must make from the simulation stream: x, the kind, then
// the value, one draw each (none for a bomb's value).
struct Expected {
  u16 type;
  u16 value;
  float x;
};

// Takes the generator by value, so it replays the draws DropCrate will make without moving the
// battle's own stream. Rolls 0 to 49 give a weapon, 50 to 69 credits, 70 to 89 health and 90 to 99
// a bomb. A roll of 65 gives credits worth (draw % 9 + 1) x 200, that is 200 to 1800.
Expected Predict(plat::Random r, i32 landW, const std::vector<u16>& ids) {
  Expected e;
  // Keeps 10 columns free at each side: x runs from 10 to landW - 11.
  e.x = static_cast<float>(10 + r.Next() % (landW - 20));
  const i32 roll = r.Next() % 100;
  e.type = roll < 50 ? CrateWeapon : roll < 70 ? CrateCredits : roll < 90 ? CrateHealth : CrateBomb;
  const i32 n = static_cast<i32>(ids.size());
  if (e.type == CrateCredits) e.value = static_cast<u16>((r.Next() % 9 + 1) * 200);
  if (e.type == CrateHealth) e.value = static_cast<u16>((r.Next() % 9 + 1) * 100);
  // The weapon index is drawn from 1 to n - 1, so the first id is never chosen. With a single
  // weapon it is used with no draw.
  if (e.type == CrateWeapon) e.value = ids[n > 1 ? 1 + r.Next() % (n - 1) : 0];
  if (e.type == CrateBomb) e.value = 0;
  return e;
}

TEST_F(CrateTest, DroppedCratesFollowTheirDraws) {
  // The catalogue's order is its name order; DropCrate never picks the first.
  const std::vector<u16> ids = {11, 12, 13, 14};
  for (u16 id : ids) AddWeapon(("W" + std::to_string(id)).c_str(), id);
  // Indexed by the crate's type, so all four kinds must fall within 0 to 3.
  i32 seen[4] = {};
  // Each seed is set again before its drop, so each crate depends only on its own seed.
  for (u32 seed = 1; seed <= 300; ++seed) {
    Probe(m_battle).m_random.Seed(seed);
    const Expected e = Predict(Probe(m_battle).m_random, kLandW, ids);
    m_battle.DropCrate();
    const Crate& c = Probe(m_battle).m_crates.m_data[Probe(m_battle).m_crates.m_count - 1];
    ASSERT_EQ(c.type, e.type) << seed;
    ASSERT_EQ(c.value, e.value) << seed;
    ASSERT_EQ(c.x, e.x) << seed;
    EXPECT_EQ(c.y, 0.0f);
    EXPECT_EQ(c.landed, 0);
    EXPECT_NE(c.value, 11) << "the first weapon is never in a crate";
    ++seen[c.type];
  }
  for (i32 type = 0; type < 4; ++type) EXPECT_GT(seen[type], 0) << type;
  // Ids count up and are never reused.
  for (i32 i = 1; i < Probe(m_battle).m_crates.m_count; ++i)
    EXPECT_EQ(Probe(m_battle).m_crates.m_data[i].id, Probe(m_battle).m_crates.m_data[i - 1].id + 1);
  EXPECT_TRUE(m_host.Taken().items.empty());  // offline: nothing sent
}

TEST_F(CrateTest, SmallArsenalsAndNarrowLands) {
  // One weapon: a weapon crate holds it, with no draw for the choice.
  AddWeapon("Only", 21);
  for (u32 seed = 1; seed <= 100; ++seed) {
    Probe(m_battle).m_random.Seed(seed);
    // Copies the stream before the drop, to count the draws the drop takes.
    plat::Random copy = Probe(m_battle).m_random;
    m_battle.DropCrate();
    const Crate& c = Probe(m_battle).m_crates.m_data[Probe(m_battle).m_crates.m_count - 1];
    if (c.type != CrateWeapon) continue;
    EXPECT_EQ(c.value, 21);
    // Exactly two draws, for x and for the kind, must match the stream's state after a one-weapon
    // crate.
    copy.Next();
    copy.Next();
    EXPECT_EQ(copy.State(), Probe(m_battle).m_random.State());
  }
  // No weapon at all: what would have been a weapon is credits.
  m_catalogue.Clear();
  // Predict does not cover this case, so only the kind is checked.
  for (u32 seed = 1; seed <= 100; ++seed) {
    Probe(m_battle).m_random.Seed(seed);
    m_battle.DropCrate();
    EXPECT_NE(Probe(m_battle).m_crates.m_data[Probe(m_battle).m_crates.m_count - 1].type, CrateWeapon);
  }
  // Lands too narrow for the margins.
  const struct {
    i32 width;
    float x;
  } lands[] = {{15, 7.0f}, {20, 0.0f}, {21, 10.0f}};
  for (const auto& land : lands) {
    tank_test::MakeLand(Probe(m_battle).m_landscape, land.width, kLandH, kGround);
    m_battle.DropCrate();
    EXPECT_EQ(Probe(m_battle).m_crates.m_data[Probe(m_battle).m_crates.m_count - 1].x, land.x) << land.width;
  }
}

TEST_F(CrateTest, TheHostAnnouncesCratesAndMinesAndAClientPlacesNoMine) {
  AddWeapon("Land Mine", 5);
  // A network game sends a create message for the dropped crate and for the mine, and the mine's
  // id follows the crate's.
  m_host.networkGame = true;
  m_battle.DropCrate();
  m_battle.PlaceMine(120.5f, 140.0f, 5);
  ASSERT_EQ(m_host.Taken().items.size(), 2u);
  EXPECT_EQ(m_host.Taken().items[0].action, kItemCreate);
  EXPECT_EQ(m_host.Taken().items[1].crate.type, CrateMine);
  EXPECT_EQ(m_host.Taken().items[1].crate.value, 5);
  EXPECT_EQ(m_host.Taken().items[1].crate.x, 120.5f);
  EXPECT_EQ(m_host.Taken().items[1].crate.id, m_host.Taken().items[0].crate.id + 1);

  // Removing the dropped crate leaves the mine as the only crate, so nothing else can be picked
  // up.
  Probe(m_battle).m_crates.RemoveAt(0, 1);  // the crate, wherever it fell
  AddTank(120);
  Probe(m_battle).m_tanks.m_data[0]->m_moveTime = 1.0f;
  m_battle.UpdateCrates(1.0f, nullptr);  // the mine reaches the ground,
  m_battle.UpdateCrates(0.0f, nullptr);  // lands and goes off
  ASSERT_GE(m_host.Taken().items.size(), 3u);
  // A mine that goes off is announced with a remove message as the last item sent.
  EXPECT_EQ(m_host.Taken().items.back().action, kItemRemove);

  m_host.networkClient = true;
  const i32 count = Probe(m_battle).m_crates.m_count;
  // A network client places no mine of its own, so the list keeps its size.
  m_battle.PlaceMine(200, 140, 5);
  EXPECT_EQ(Probe(m_battle).m_crates.m_count, count);
}

TEST_F(CrateTest, AFullCrateListTakesNoMore) {
  AddWeapon("Land Mine", 5);
  // More mines than the list can hold are placed, then a crate is dropped; everything past
  // kMaxCrates is refused.
  for (i32 i = 0; i < kMaxCrates + 10; ++i) m_battle.PlaceMine(static_cast<float>(i % 600), 100, 5);
  m_battle.DropCrate();
  EXPECT_EQ(Probe(m_battle).m_crates.m_count, kMaxCrates);
}

TEST_F(CrateTest, DrawsMinesLandedCratesAndParachutes) {
  Surface screen;
  testing_raster::MakeFilled(screen, 320, 240, 0x0000);
  Surface crate, chute, mine;
  testing_raster::MakeFilled(crate, 12, 12, 0x07E0);
  testing_raster::MakeFilled(chute, 20, 28, 0x001F);
  testing_raster::MakeFilled(mine, 16, 8, 0xF800);
  Probe(m_battle).m_crateImage = &crate;
  Probe(m_battle).m_crateParachuteImage = &chute;
  Probe(m_battle).m_mineImage = &mine;
  AddCrate(CrateCredits, 200, 40, kGround, true);
  AddCrate(CrateCredits, 200, 120, 60, false);
  AddCrate(CrateMine, 5, 200, kGround, true);
  // A zero step draws everything in place without moving it.
  m_battle.UpdateCrates(0.0f, &screen);
  // Sprites are drawn smoothed: count pixels of each picture's colour family.
  auto count = [&screen](u32 (*channel)(u16)) {
    i32 n = 0;
    for (i32 i = 0; i < 320 * 240; ++i) n += channel(screen.pixels[i]) > 0;
    return n;
  };
  // 12 x 12 at 1.2 is about 14 x 14, nearly 200 pixels, well above the bound. The mine, 16 x 8 at
  // 0.6, is about 10 x 5.
  EXPECT_GT(count(Green565), 50);   // the crate, 12 x 12 at 1.2
  EXPECT_GT(count(Blue565), 200);   // the parachute, 20 x 28 at 1.2
  EXPECT_GT(count(Red565), 10);     // the mine, 16 x 8 at 0.6
  // The landed crate stands on the ground.
  EXPECT_GT(Green565(testing_raster::At(screen, 40, kGround - 3)), 40u);
  EXPECT_EQ(testing_raster::At(screen, 40, kGround + 3), 0x0000);
}

}  // namespace
}  // namespace view_test
