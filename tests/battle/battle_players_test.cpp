// The players of a game: creating tanks, names and teams, the finders, and
// removing a tank with every pointer to it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/player_tables.h"
#include "battle/projectile.h"
#include "battle/random_draws.h"
#include "battle/weapon_catalogue.h"
#include "engine/graphics/color_convert.h"
#include "engine/graphics/rgb565.h"
#include "players_fixture.h"
#include "battle_probe.h"

namespace players_test {
namespace {

// Team colours cover indexes 0 to 15, and indexes out of range on either side give 0. An
// out-of-range default name gives a fixed fallback name.
TEST(PlayerTables, TeamColoursNamesAndTheirIndexes) {
  EXPECT_EQ(TeamColor(0), 0x001F);
  EXPECT_EQ(TeamColor(4), 0xF01E);
  EXPECT_EQ(TeamColor(15), 0x87E0);
  EXPECT_EQ(TeamColor(16), 0);  // eight humans and eight computers can reach it
  EXPECT_EQ(TeamColor(-1), 0);
  EXPECT_STREQ(DefaultPlayerName(0), "Spider");
  EXPECT_STREQ(DefaultPlayerName(6), "Mavrick");
  EXPECT_STREQ(DefaultPlayerName(9), "Ice");
  EXPECT_STREQ(DefaultPlayerName(-1), "Bob");
  EXPECT_STREQ(ComputerPlayerName(0), "AlphaBot");
  EXPECT_STREQ(ComputerPlayerName(19), "BrainBot");
}

using Players = PlayersFixture;

// The scale follows both the size setting and the screen width. Size 1 gives 0.4 at 320 and 0.8 at
// 800, and size 0 at 200 gives 0.15 × 0.85. Size 2 doubles from 0.65 to 1.3 as the width goes from
// 479 to 480.
TEST_F(Players, PlayerScaleFollowsThePlayerSizeAndTheScreen) {
  struct Case {
    i32 playerSize, screenWidth;
    float scale;
  };
  const Case cases[] = {{1, 320, 0.4f}, {0, 200, 0.15f * 0.85f}, {2, 479, 0.65f}, {2, 480, 1.3f}, {1, 800, 0.8f}};
  for (const Case& c : cases) {
    m_settings.m_playerSize = c.playerSize;
    m_battle.SetScreenLayout(c.screenWidth, 240, 16);
    EXPECT_FLOAT_EQ(m_battle.GetPlayerScale(), c.scale) << c.playerSize << " " << c.screenWidth;
  }
}

// Make(3, "Ann", "MSPO", 0, 4) asks for team 3, any free id and computer level 4. Credits come to
// 5000, twice the 2500 start, with two tanks per player. Life and its maximum both take the 700
// hitpoints, and relative turrets sets relative aim.
TEST_F(Players, CreatePlayerFillsTheTankFromTheSettings) {
  m_settings.m_hitpoints = 700;
  m_settings.m_tanksPerPlayer = 2;
  m_settings.m_creditStart = 2500.0f;
  m_settings.m_relativeTurrets = 1;
  Tank* tank = Make(3, "Ann", "MSPO", 0, 4);
  ASSERT_NE(tank, nullptr);
  ASSERT_EQ(Probe(m_battle).m_tanks.m_count, 1);
  EXPECT_EQ(Probe(m_battle).m_tanks.m_data[0], tank);
  EXPECT_EQ(tank->m_id, 1);
  EXPECT_TRUE(tank->m_name.Equals("Ann"));
  EXPECT_TRUE(tank->m_model.Equals("MSPO"));
  EXPECT_EQ(tank->m_team, 3);
  EXPECT_EQ(tank->m_computerLevel, 4);
  EXPECT_EQ(tank->m_teamColor, TeamColor(3));
  EXPECT_EQ(tank->m_credits, 5000.0f);
  EXPECT_EQ(tank->m_maxLife, 700.0f);
  EXPECT_EQ(tank->m_life, 700.0f);
  EXPECT_EQ(tank->m_power, 0.0f);
  EXPECT_EQ(tank->m_selected, -1);
  EXPECT_EQ(tank->m_playState, TankInPlay);
  EXPECT_EQ(tank->m_relativeAim, 1);
  EXPECT_FLOAT_EQ(tank->m_scale, m_battle.GetPlayerScale());
  EXPECT_EQ(tank->m_body.width, 14);  // the MSPO body
  // Row 3, column 4 of the 14-wide body is painted in the team colour.
  EXPECT_EQ(tank->m_body.pixels[3 * 14 + 4], TeamColor(3));
  EXPECT_EQ(tank->m_wreck, m_host.images["tanks\\MSPO wreck.bmp"].get());
  EXPECT_TRUE(m_host.failedImages.empty());
}

// The explicit ids 1 and 3 are kept. Id 0 fills the gap at 2 first, then takes 4.
TEST_F(Players, IdZeroTakesTheLowestFreeId) {
  EXPECT_EQ(Make(1, "a", "MA1", 1)->m_id, 1);
  EXPECT_EQ(Make(1, "b", "MA1", 3)->m_id, 3);
  EXPECT_EQ(Make(1, "c", "MA1", 0)->m_id, 2);
  EXPECT_EQ(Make(1, "d", "MA1", 0)->m_id, 4);
  EXPECT_TRUE(m_battle.IsIdUsed(3));
  EXPECT_FALSE(m_battle.IsIdUsed(5));
  EXPECT_TRUE(m_battle.FindPlayerById(2)->m_name.Equals("c"));
  EXPECT_EQ(m_battle.FindPlayerById(9), nullptr);
}

// SetLocalTank succeeds only for an id already in the table and returns false otherwise.
TEST_F(Players, ThisDevicePlaysTheTankOfAKnownIdOnly) {
  Make(1, "a", "MA1", 1);
  Tank* b = Make(2, "b", "MA1", 2);
  EXPECT_TRUE(m_battle.SetLocalTank(2));
  EXPECT_EQ(m_battle.LocalTank(), b);
  EXPECT_FALSE(m_battle.SetLocalTank(7));
  EXPECT_EQ(m_battle.LocalTank(), b) << "an unknown id changes nothing";
}

// Only an exact, case-sensitive match with a known model keeps the asked name. An unknown name, an
// empty one, a path and a wrong case all fall back to "Green" with its 10-wide body, and no image
// load fails.
TEST_F(Players, OnlyKnownModelsNameSprites) {
  struct Case {
    const char* asked;
    const char* model;
    i32 bodyWidth;
  };
  const Case cases[] = {
      {"Barrowgun", "Barrowgun", 16}, {"Sentry", "Sentry", 8}, {"Tiger", "Green", 10},
      {"", "Green", 10},             {"..\\..\\x", "Green", 10}, {"green", "Green", 10},
  };
  for (const Case& c : cases) {
    Tank* tank = Make(1, "x", c.asked);
    ASSERT_NE(tank, nullptr) << c.asked;
    EXPECT_TRUE(tank->m_model.Equals(c.model)) << c.asked;
    EXPECT_EQ(tank->m_body.width, c.bodyWidth) << c.asked;
  }
  EXPECT_TRUE(m_host.failedImages.empty());
  // Without a model list the fallback is still "Green".
  Probe(m_battle).m_tankModels = nullptr;
  EXPECT_TRUE(Make(1, "x", "MA1")->m_model.Equals("Green"));
}

// Each sprite part in turn is taken out of the host's images. Making the tank then returns null,
// leaves the table empty, records exactly that file as failed and does not quit. The image goes
// back after each part, so only one is missing at a time.
TEST_F(Players, AMissingSpriteLeavesNoTankBehind) {
  for (const char* part : {"body", "turret", "wreck"}) {
    SCOPED_TRACE(part);
    const std::string name = std::string("tanks\\MA1 ") + part + ".bmp";
    auto kept = std::move(m_host.images[name]);
    m_host.images.erase(name);
    m_host.failedImages.clear();
    EXPECT_EQ(Make(1, "x", "MA1"), nullptr);
    EXPECT_EQ(Probe(m_battle).m_tanks.m_count, 0);
    ASSERT_EQ(m_host.failedImages.size(), 1u);
    EXPECT_EQ(m_host.failedImages[0], name);
    m_host.images[name] = std::move(kept);
  }
  EXPECT_FALSE(m_host.quit);
}

// In a network game a new tank waits for the next battle rather than joining the one under way.
TEST_F(Players, ANetworkPlayerWaitsForTheNextBattle) {
  m_host.networkGame = true;
  EXPECT_EQ(Make(1)->m_playState, TankWaiting);
}

// The expected hue comes from the team colour: its 5- and 6-bit channels are widened to 8 bits and
// converted to HSL. Body pixels in the team colour and in the wheel colour both take that hue at
// 0.5, and the key pixel stays as it is. The turret's first pixel is the half-bright team colour
// recoloured the same way.
TEST_F(Players, ColorizeTeamTintsTheWholeTankInTheTeamsHue) {
  m_settings.m_colorizeTeam = 1;
  Tank* tank = Make(4, "x", "Green");
  const u16 color = TeamColor(4);
  float hue = 0.0f, sat = 0.0f, light = 0.0f;
  RgbToHsl(Expand5To8[Red565(color)], Expand6To8[Green565(color)], Expand5To8[Blue565(color)], &hue, &sat, &light);
  EXPECT_EQ(tank->m_body.pixels[3 * 10 + 4], RecolorPixel(color, hue, 0.5f));
  EXPECT_EQ(tank->m_body.pixels[5 * 10 + 4], RecolorPixel(tank_test::kWheelColor, hue, 0.5f));
  EXPECT_EQ(tank->m_body.pixels[0], ColorKey);
  EXPECT_EQ(tank->m_turret.pixels[0], RecolorPixel(HalfBright(color), hue, 0.5f));
}

// Key pixels are left alone and the others are recoloured. A null surface and a surface never
// created are passed only to show that the call returns without harm.
TEST_F(Players, RecolorSurfaceKeepsTheKeyAndToleratesNothing) {
  Surface s;
  ASSERT_TRUE(s.Create(2, 1));
  s.pixels[0] = ColorKey;
  s.pixels[1] = 0x8410;
  RecolorSurface(&s, 120.0f, 0.5f);
  EXPECT_EQ(s.pixels[0], ColorKey);
  EXPECT_EQ(s.pixels[1], RecolorPixel(0x8410, 120.0f, 0.5f));
  RecolorSurface(nullptr, 0.0f, 0.0f);
  Surface empty;
  RecolorSurface(&empty, 0.0f, 0.0f);
}

// The search for a free team restarts from 1 each time. With teams 2 and 1 taken it gives 3, and
// adding team 4 leaves 3 as the answer.
TEST_F(Players, FreeTeamIsTheLowestUnused) {
  EXPECT_EQ(m_battle.FindFreeTeam(), 1);
  Make(2);
  Make(1);
  EXPECT_EQ(m_battle.FindFreeTeam(), 3);  // 2 then 1: the search starts over
  Make(4);
  EXPECT_EQ(m_battle.FindFreeTeam(), 3);
}

// Before a catalogue is set the lookup returns null. Afterwards it matches by id, not by position,
// so id 7 is the second entry and the absent id 5 gives null.
TEST_F(Players, WeaponsAreFoundByIdInTheCatalogue) {
  EXPECT_EQ(m_battle.FindWeaponById(1), nullptr);  // no catalogue yet
  WeaponCatalogue catalogue;
  for (const u16 id : {4, 7}) {
    WeaponDef* weapon = new WeaponDef;
    weapon->id = id;
    catalogue.m_weapons.Add(weapon);
  }
  Probe(m_battle).m_weaponCatalogue = &catalogue;
  EXPECT_EQ(m_battle.FindWeaponById(7), catalogue.m_weapons.m_data[1]);
  EXPECT_EQ(m_battle.FindWeaponById(5), nullptr);
}

// ---- Names ---------------------------------------------------------------------------------

TEST_F(Players, NamesTakeOneDrawEachAndWargameCallsEveryComputerWhopper) {
  // A copy of the generator predicts each draw: the computer name takes one draw modulo 10 and a
  // default name one draw modulo 8. In wargame detail the computer name is fixed but still uses up
  // a draw, so the states match only after the copy draws too.
  plat::Random copy = Probe(m_battle).m_random;
  EXPECT_STREQ(m_battle.ComputerName(), ComputerPlayerName(copy.Next() % 10));
  String name;
  m_battle.AssignRandomName(name);
  EXPECT_TRUE(name.Equals(DefaultPlayerName(copy.Next() % 8)));
  m_settings.m_detail = DetailWargame;
  EXPECT_STREQ(m_battle.ComputerName(), "Whopper");
  copy.Next();
  EXPECT_EQ(Probe(m_battle).m_random.State(), copy.State());
}

// ---- A new game -----------------------------------------------------------------------------

class NewGame : public PlayersFixture {
 protected:
  // One name is empty and one model is unknown, so both fallbacks are exercised.
  GrowArray<String> m_names;
  GrowArray<String> m_rosterModels;
  void SetUp() override {
    PlayersFixture::SetUp();
    for (const char* n : {"Ann", "", "Cy"}) m_names.Add(String(n));
    for (const char* m : {"MSPO", "Nope", "MA1"}) m_rosterModels.Add(String(m));
    // Difficulty 7 becomes the computer level of each computer tank.
    m_settings.m_difficulty = 7;
  }
  // attract asks for the attract battle, which chooses its own player counts.
  void Create(bool attract = false) { m_battle.CreatePlayersForNewGame(m_names, m_rosterModels, attract); }
};

// Offline, the counts are raised to a playable game: no computers gives one, no players at all
// gives one human and one computer, and a lone computer gets a second. On the network, humans are
// cut to one and counts are never raised. Each player gets tanksPerPlayer tanks.
TEST_F(NewGame, PlayerCountsAreMadeUpOfflineAndCutOnTheNetwork) {
  struct Case {
    i32 humans, computers;
    bool network;
    i32 humansAfter, computersAfter;
  };
  const Case cases[] = {
      {1, 0, false, 1, 1}, {0, 0, false, 1, 1}, {0, 1, false, 0, 2}, {2, 3, false, 2, 3},
      {3, 0, true, 1, 0},  {0, 0, true, 0, 0},  {1, 2, true, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.humans << "+" << c.computers << (c.network ? " network" : ""));
    // Each case starts from an empty table.
    m_battle.DeleteAllTanks();
    m_settings.m_numHumans = c.humans;
    m_settings.m_numComputers = c.computers;
    m_settings.m_tanksPerPlayer = 2;
    m_host.networkGame = c.network;
    Create();
    EXPECT_EQ(m_settings.m_numHumans, c.humansAfter);
    EXPECT_EQ(m_settings.m_numComputers, c.computersAfter);
    ASSERT_EQ(Probe(m_battle).m_tanks.m_count, 2 * (c.humansAfter + c.computersAfter));
    i32 humans = 0;
    for (Tank* t : Tanks()) humans += t->m_computerLevel == 0;
    EXPECT_EQ(humans, 2 * c.humansAfter);
  }
}

// Humans come first, each with its tanks in a row, on teams 1 to 4 with ids 1 to 8. The empty name
// gives a fresh default to each tank, the unknown model gives Green, and computers use Green too.
// Exactly three draws are made.
TEST_F(NewGame, EachPlayerGetsATeamItsTanksAndANonEmptyName) {
  m_settings.m_numHumans = 3;
  m_settings.m_numComputers = 1;
  m_settings.m_tanksPerPlayer = 2;
  // Draws: the computer's name, then a default name for each tank of the
  // nameless human.
  plat::Random copy = Probe(m_battle).m_random;
  const char* computer = ComputerPlayerName(copy.Next() % 10);
  const char* nameless1 = DefaultPlayerName(copy.Next() % 8);
  const char* nameless2 = DefaultPlayerName(copy.Next() % 8);
  Create();
  const std::vector<Tank*> tanks = Tanks();
  ASSERT_EQ(tanks.size(), 8u);
  const char* names[] = {"Ann", "Ann", nameless1, nameless2, "Cy", "Cy", computer, computer};
  const char* models[] = {"MSPO", "MSPO", "Green", "Green", "MA1", "MA1", "Green", "Green"};
  const i32 teams[] = {1, 1, 2, 2, 3, 3, 4, 4};
  for (i32 i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(tanks[i]->m_name.Equals(names[i])) << tanks[i]->m_name.CStr();
    EXPECT_TRUE(tanks[i]->m_model.Equals(models[i]));
    EXPECT_EQ(tanks[i]->m_team, teams[i]);
    EXPECT_EQ(tanks[i]->m_id, i + 1);
    EXPECT_EQ(tanks[i]->m_computerLevel, i < 6 ? 0 : 7);
  }
  EXPECT_EQ(Probe(m_battle).m_localTank, tanks[5]);  // the last human tank made
  EXPECT_EQ(Probe(m_battle).m_random.State(), copy.State());
}

// With four humans and three roster entries, the fourth human still gets the Green model and a
// non-empty name.
TEST_F(NewGame, MoreHumansThanRosterEntriesGetDefaultTanksAndNames) {
  m_settings.m_numHumans = 4;
  m_settings.m_numComputers = 0;
  m_settings.m_tanksPerPlayer = 1;
  Create();
  ASSERT_EQ(Probe(m_battle).m_tanks.m_count, 4);
  EXPECT_TRUE(Probe(m_battle).m_tanks.m_data[3]->m_model.Equals("Green"));
  EXPECT_GT(Probe(m_battle).m_tanks.m_data[3]->m_name.Length(), 0u);
}

// The attract battle has no humans and no local tank. Its computer count is draw % 4 + 1, raised
// to 2 if it comes out 1. Tanks per player are draw % 3 + 1 and the game type is draw % 2, drawn
// in that order.
TEST_F(NewGame, TheAttractBattlePicksItsOwnSetUp) {
  m_settings.m_numHumans = 2;
  m_settings.m_numComputers = 0;
  m_settings.m_matchState.m_gameType = GameDeathmatch;
  plat::Random copy = Probe(m_battle).m_random;
  const i32 computers = copy.Next() % 4 + 1;
  const i32 tanks = copy.Next() % 3 + 1;
  const i32 gameType = copy.Next() % 2;
  Create(true);
  EXPECT_EQ(m_settings.m_numHumans, 0);
  EXPECT_EQ(m_settings.m_numComputers, computers > 1 ? computers : 2);
  EXPECT_EQ(m_settings.m_tanksPerPlayer, tanks);
  EXPECT_EQ(m_settings.m_matchState.m_gameType, gameType);
  EXPECT_EQ(Probe(m_battle).m_tanks.m_count, m_settings.m_numComputers * tanks);
  EXPECT_EQ(Probe(m_battle).m_localTank, nullptr);
  for (Tank* t : Tanks()) EXPECT_NE(t->m_computerLevel, 0);
}

// ---- Removing tanks ------------------------------------------------------------------------------

TEST_F(Players, RemovingATankClearsEveryPointerToIt) {
  // Tank a owns two of the four shots, is b's last attacker, owns a hazard, and is the local,
  // volley and winning tank; removing it must clear each of these.
  Tank* a = Make(1, "a");
  Tank* b = Make(2, "b");
  Tank* c = Make(3, "c");
  Projectile* shots[4];
  Tank* owners[4] = {a, b, a, c};
  for (i32 i = 0; i < 4; ++i) {
    shots[i] = new Projectile;
    shots[i]->m_owner = owners[i];
    Probe(m_battle).m_shots.Add(shots[i]);
  }
  b->m_lastAttacker = a;
  c->m_lastAttacker = b;
  HazardZone grain;
  grain.owner = a;
  Probe(m_battle).m_landscape.m_hazards.Add(grain);
  grain.owner = b;
  Probe(m_battle).m_landscape.m_hazards.Add(grain);
  Probe(m_battle).m_localTank = a;
  Probe(m_battle).m_volleyTank = a;
  Probe(m_battle).m_winner = a;
  // The current tank is an index, so removing an earlier tank must shift it down by one.
  Probe(m_battle).m_currentTank = 2;

  m_battle.RemoveTank(0);

  EXPECT_EQ(Tanks(), (std::vector<Tank*>{b, c}));
  ASSERT_EQ(Probe(m_battle).m_shots.m_count, 2);
  EXPECT_EQ(Probe(m_battle).m_shots.m_data[0], shots[1]);  // the others keep their order
  EXPECT_EQ(Probe(m_battle).m_shots.m_data[1], shots[3]);
  EXPECT_EQ(b->m_lastAttacker, nullptr);
  EXPECT_EQ(c->m_lastAttacker, b);
  EXPECT_EQ(Probe(m_battle).m_landscape.m_hazards.m_data[0].owner, nullptr);
  EXPECT_EQ(Probe(m_battle).m_landscape.m_hazards.m_data[1].owner, b);
  EXPECT_EQ(Probe(m_battle).m_localTank, nullptr);
  EXPECT_EQ(Probe(m_battle).m_volleyTank, nullptr);
  EXPECT_EQ(Probe(m_battle).m_winner, nullptr);
  EXPECT_EQ(Probe(m_battle).m_currentTank, 1);  // still c
  ASSERT_EQ(m_host.removed.size(), 1u);
  EXPECT_EQ(m_host.removed[0], a);

  m_battle.RemoveTank(5);  // no such tank: nothing
  // Negative indexes are ignored as well, and the count stays at 2.
  m_battle.RemoveTank(-1);
  EXPECT_EQ(Probe(m_battle).m_tanks.m_count, 2);
}

// Sentry tanks are removed wherever they stand. The others keep their order, and the host hears of
// each removal in table order.
TEST_F(Players, SentriesGoAndTheRestKeepTheirOrder) {
  Tank* s1 = Make(1, "s1", "Sentry");
  Tank* a = Make(1, "a");
  Tank* s2 = Make(2, "s2", "Sentry");
  Tank* b = Make(2, "b");
  m_battle.RemoveSentries();
  EXPECT_EQ(Tanks(), (std::vector<Tank*>{a, b}));
  EXPECT_EQ(m_host.removed, (std::vector<Tank*>{s1, s2}));
}

// Deleting all tanks also leaves no shots and clears the local tank pointer, and the host hears of
// both tanks.
TEST_F(Players, DeletingAllTanksLeavesNothingToPointAt) {
  Make(1);
  Make(2);
  Probe(m_battle).m_localTank = Probe(m_battle).m_tanks.m_data[1];
  Projectile* shot = new Projectile;
  shot->m_owner = Probe(m_battle).m_tanks.m_data[0];
  Probe(m_battle).m_shots.Add(shot);
  m_battle.DeleteAllTanks();
  EXPECT_EQ(Probe(m_battle).m_tanks.m_count, 0);
  EXPECT_EQ(Probe(m_battle).m_shots.m_count, 0);
  EXPECT_EQ(Probe(m_battle).m_localTank, nullptr);
  EXPECT_EQ(m_host.removed.size(), 2u);
}

}  // namespace
}  // namespace players_test
