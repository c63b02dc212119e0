// Munitions Deployment: the draft driven by its buttons, taps and keys, and
// the start of the battle once it is done; and the whole way on the built
// data, from the main menu's "Play" and "Start Draft" to a battle fought
// with the picks.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_probe.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"
#include "game/control_actions.h"
#include "game/menu_page.h"
#include "game/munitions_deployment.h"
#include "screens/front_end_fixture.h"

namespace {

using front_end::FrontEndContent;
using front_end::FrontEndTest;
using front_end::WeaponTable;

class DeploymentTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    auto content = FrontEndContent();
    content["weapons.txt"] = Weapons();
    ASSERT_TRUE(Start(320, 240, content)) << Error();
    ASSERT_EQ(game->m_weaponCatalogue.m_enabledWeapons.m_count, WeaponCount());
  }
  // Six plain weapons, W01 to W06.
  virtual std::string Weapons() const { return WeaponTable(6); }
  virtual i32 WeaponCount() const { return 6; }
  // A tank of a team of its own unless a team is given.
  Tank* AddTank(const char* name, i32 level, i32 team = 0) {
    Tank* tank = new Tank();
    tank->m_name = String(name);
    tank->m_computerLevel = level;
    tank->m_team = team > 0 ? team : Probe(game->m_battle).m_tanks.m_count + 1;
    Probe(game->m_battle).m_tanks.Add(tank);
    return tank;
  }
  void Deploy() {
    PrepareMunitionsDraft(*game, game->m_battle);
    Enter(StateMunitionsDeployment);
  }
  int Held(const Tank* tank) const { return tank->m_inventory.m_count; }
  int Pool() const { return game->m_munitionsDraft.PoolList().Count(); }
};

TEST_F(DeploymentTest, DrawsTheDraftAndItsButtons) {
  AddTank("Ann", 0);
  AddTank("Bob", 0);
  Deploy();
  EXPECT_TRUE(texts.Has("Munitions Deployment"));
  EXPECT_TRUE(texts.Has("Random"));
  EXPECT_TRUE(texts.Has("All Random"));
  EXPECT_TRUE(texts.Has("Cancel"));
  EXPECT_TRUE(texts.Has("Ann")) << "the picker's name heads the draft\n" << texts.Dump();
  ASSERT_NE(texts.FindContaining("W01"), nullptr);
  EXPECT_GT(YOf("Random"), texts.FindContaining("W01")->y);
}

TEST_F(DeploymentTest, RandomPicksOneForEachPersonInTurn) {
  Tank* ann = AddTank("Ann", 0);
  Tank* bob = AddTank("Bob", 0);
  Deploy();
  TapText("Random");
  EXPECT_EQ(Held(ann), 1);
  EXPECT_EQ(Held(bob), 0);
  EXPECT_EQ(Pool(), 5);
  Redraw();
  AdvanceMs(100);  // past the replay throttle of the click
  TapText("Random");
  EXPECT_EQ(Held(bob), 1);
  EXPECT_EQ(game->m_state, StateMunitionsDeployment);
  EXPECT_EQ(sounds.Count("click.wav"), 2);
}

TEST_F(DeploymentTest, ComputerPlayersPickAtOnceAfterAPerson) {
  Tank* ann = AddTank("Ann", 0);
  Tank* cpu = AddTank("Cpu", 4);
  Deploy();
  TapText("Random");
  EXPECT_EQ(Held(ann), 1);
  EXPECT_EQ(Held(cpu), 1);
  EXPECT_EQ(Pool(), 4);
}

TEST_F(DeploymentTest, AllRandomFinishesTheDraftAndLoadsTheBattle) {
  Tank* ann = AddTank("Ann", 0);
  Tank* bob = AddTank("Bob", 0);
  Deploy();
  Probe(game->m_battle).m_currentTank = 1;
  TapText("All Random");
  EXPECT_EQ(Held(ann) + Held(bob), 6);
  EXPECT_EQ(Held(ann), 3);
  EXPECT_EQ(game->m_state, StateLoading);
  EXPECT_EQ(Probe(game->m_battle).m_currentTank, 0);
}

TEST_F(DeploymentTest, CancelKeepsThePicksAndGoesToTheMainMenu) {
  Tank* ann = AddTank("Ann", 0);
  AddTank("Bob", 0);
  Deploy();
  TapText("Random");
  Redraw();
  TapText("Cancel");
  EXPECT_EQ(game->m_state, StateMainMenu);
  EXPECT_EQ(Held(ann), 1);
  // The draft lets go of the tanks, which the next game's loading deletes.
  EXPECT_EQ(game->m_munitionsDraft.CurrentPicker(), nullptr);
  EXPECT_EQ(Pool(), 0);
}

TEST_F(DeploymentTest, KeysSelectAndPickUntilTheBattleLoads) {
  Tank* ann = AddTank("Ann", 0);
  Tank* bob = AddTank("Bob", 0);
  Deploy();
  KeyDown(KeyOf(ControlDown));
  KeyDown(KeyOf(ControlDown));
  EXPECT_EQ(game->m_munitionsDraft.PoolList().GetSelection(), 1);
  KeyDown(KeyOf(ControlFireCannon));
  ASSERT_EQ(Held(ann), 1);
  EXPECT_STREQ(ann->m_inventory.m_data[0]->name.CStr(), "W02");
  for (int i = 0; i < 20 && game->m_state == StateMunitionsDeployment; ++i) {
    KeyDown(KeyOf(ControlDown));
    KeyDown(KeyOf(ControlFireCannon));
  }
  EXPECT_EQ(Held(ann) + Held(bob), 6);
  EXPECT_EQ(game->m_state, StateLoading);
}

TEST_F(DeploymentTest, ExitGoesBackToTheMainMenu) {
  AddTank("Ann", 0);
  Deploy();
  KeyDown(KeyOf(ControlExit));
  EXPECT_EQ(game->m_state, StateMainMenu);
}

TEST_F(DeploymentTest, OneTankOfEachTeamPicksAndItsMatesGetThePicks) {
  Tank* ann = AddTank("Ann", 0, 1);
  Tank* annsMate = AddTank("Ann 2", 0, 1);
  Tank* bob = AddTank("Bob", 0, 2);
  Tank* bobsMate = AddTank("Bob 2", 0, 2);
  Deploy();
  EXPECT_EQ(game->m_munitionsDraft.CurrentPicker(), ann);
  TapText("Random");
  EXPECT_EQ(game->m_munitionsDraft.CurrentPicker(), bob) << "a team picks once per turn of the draft";
  Redraw();
  TapText("All Random");
  ASSERT_EQ(game->m_state, StateLoading);
  EXPECT_EQ(Held(ann), 3);
  EXPECT_EQ(Held(bob), 3);
  const struct {
    const Tank* picker;
    const Tank* mate;
  } teams[] = {{ann, annsMate}, {bob, bobsMate}};
  for (const auto& team : teams) {
    ASSERT_EQ(Held(team.mate), Held(team.picker)) << team.mate->m_name.CStr();
    for (i32 i = 0; i < Held(team.picker); ++i)
      EXPECT_EQ(team.mate->m_inventory.m_data[i], team.picker->m_inventory.m_data[i]) << team.mate->m_name.CStr();
  }
}

TEST_F(DeploymentTest, AComputerPlayerThatPicksFirstPicksBeforeTheScreenShows) {
  Tank* cpu = AddTank("Cpu", 4);
  Tank* ann = AddTank("Ann", 0);
  Deploy();
  EXPECT_EQ(Held(cpu), 1);
  EXPECT_EQ(Held(ann), 0);
  EXPECT_EQ(game->m_munitionsDraft.CurrentPicker(), ann);
  EXPECT_EQ(Pool(), 5);
}

// Every tank already owns a "Shell", and a tank holds one death weapon at
// most: the draft could hand out a second of either.
class DeploymentPoolTest : public DeploymentTest {
 protected:
  std::string Weapons() const override {
    return "WeaponTable\r\n{\r\nname\ttype\tcost\tradius\tdamage\textType\r\n"
           "Shell\tShell\t0\t18\t120\t0\r\n"
           "W01\tShell\t100\t18\t120\t0\r\n"
           "Doom\tShell\t500\t30\t300\t12\r\n"
           "W02\tShell\t200\t18\t120\t0\r\n"
           "}\r\n";
  }
  i32 WeaponCount() const override { return 4; }
};

TEST_F(DeploymentPoolTest, ThePoolLeavesOutTheShellAndDeathWeapons) {
  AddTank("Ann", 0);
  Deploy();
  ASSERT_EQ(Pool(), 2);
  EXPECT_STREQ(game->m_munitionsDraft.PoolWeapon(0)->name.CStr(), "W01");
  EXPECT_STREQ(game->m_munitionsDraft.PoolWeapon(1)->name.CStr(), "W02");
}

TEST_F(DeploymentTest, WithoutTanksTheBattleDoesNotStart) {
  Deploy();
  TapText("All Random");
  EXPECT_EQ(game->m_state, StateMunitionsDeployment);
}

// ---- From the main menu to the battle, on the built data ----

using screen_fixture::Content;
using screen_fixture::ScreenTest;
using Inventory = std::vector<const WeaponDef*>;

class DraftGameTest : public ScreenTest {
 protected:
  // The game on the built data in the main menu, set up for `humans` people
  // and `computers` computer players of `tanks` tanks each, the turn order
  // that of creation (people first).
  bool Start(int humans, int computers, int tanks) {
    if (!StartGame(320, 240, Content::Built)) return false;
    game->m_numHumans = humans;
    game->m_numComputers = computers;
    game->m_tanksPerPlayer = tanks;
    game->m_randomizeTurns = 0;
    game->m_helpRequested = 0;
    Redraw();
    return true;
  }
  void Redraw() {
    texts.Clear();
    Frame();
    Note();
  }
  void Note() {
    if (states.empty() || states.back() != game->m_state) states.push_back(game->m_state);
  }
  // A tap on the middle of the menu row the last frame drew the entry on.
  void TapEntry(const char* label) {
    const testing_support::CapturedText* drawn = texts.Find(label);
    ASSERT_NE(drawn, nullptr) << label << "\n" << texts.Dump();
    Tap(game->m_screenWidth / 2, drawn->y + game->m_fonts[0].GetLineHeight() / 2);
    Note();
  }
  // A tap on a centred caption (a button) the last frame drew.
  void TapCaption(const char* caption) {
    const testing_support::CapturedText* drawn = texts.Find(caption);
    ASSERT_NE(drawn, nullptr) << caption << "\n" << texts.Dump();
    Tap(drawn->x, drawn->y + 1);
    Note();
  }
  // From the main menu: "Play", "Start Draft", and the frames of loading.
  void OpenDraft() {
    TapEntry("Play");
    ASSERT_EQ(game->m_menu.m_currentPage, MenuPagePlay);
    Redraw();
    TapEntry("Start Draft");
    ASSERT_EQ(game->m_state, StateLoading);
    Redraw();  // "Loading..."
    Redraw();  // the session, the players, the land; then the draft
  }
  MunitionsDraft& Draft() { return game->m_munitionsDraft; }
  // A tap on pool item `item` where the last frame drew it (the picked list
  // may show the same name on its left).
  void TapPoolItem(i32 item) {
    const std::string row = std::to_string(item + 1) + ". " + Draft().PoolWeapon(item)->name.CStr();
    for (const testing_support::CapturedText& t : texts.Texts())
      if (t.text == row && t.x >= Draft().PoolList().m_x) {
        Tap(t.x + 1, t.y + 1);
        return;
      }
    ADD_FAILURE() << "pool row not drawn: " << row << "\n" << texts.Dump();
  }
  std::map<const Tank*, Inventory> Inventories() const {
    std::map<const Tank*, Inventory> out;
    for (i32 i = 0; i < Probe(game->m_battle).m_tanks.m_count; ++i) {
      const Tank* tank = Probe(game->m_battle).m_tanks.m_data[i];
      out[tank] = Inventory(tank->m_inventory.m_data, tank->m_inventory.m_data + tank->m_inventory.m_count);
    }
    return out;
  }
  // What the draft added: the inventory after it less the one before it
  // (picks are appended).
  static Inventory Picks(const Inventory& before, const Inventory& after) {
    EXPECT_GE(after.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin())) << "a pick replaced a weapon";
    return Inventory(after.begin() + static_cast<long>(std::min(before.size(), after.size())), after.end());
  }
  Tank* TankAt(i32 i) { return Probe(game->m_battle).m_tanks.m_data[i]; }

  std::vector<i32> states;
};

TEST_F(DraftGameTest, FromTheMainMenuThePicksByTapKeyAndAllRandomAreWhatTheTanksFightWith) {
#ifndef BG_DATA_PAK
  GTEST_SKIP() << "this test program is built without BG_DATA_PAK";
#else
  ASSERT_TRUE(Start(2, 1, 2)) << Error();
  OpenDraft();
  ASSERT_EQ(game->m_state, StateMunitionsDeployment) << Error();
  ASSERT_EQ(Probe(game->m_battle).m_tanks.m_count, 6);
  // Turn order: the first person's two tanks, the second's, the computer's.
  Tank* ann = TankAt(0);
  Tank* bob = TankAt(2);
  Tank* cpu = TankAt(4);
  ASSERT_EQ(ann->m_computerLevel, 0);
  ASSERT_EQ(bob->m_computerLevel, 0);
  ASSERT_GT(cpu->m_computerLevel, 0);
  const std::map<const Tank*, Inventory> before = Inventories();
  const i32 poolSize = Draft().PoolList().Count();
  ASSERT_GT(poolSize, 6) << "the enabled weapons less the Shell and the death weapons";
  EXPECT_EQ(Draft().CurrentPicker(), ann);
  EXPECT_EQ(Draft().PickedList().Count(), ann->m_inventory.m_count) << "Ann sees what she holds already";
  Redraw();
  EXPECT_TRUE(texts.Has("Munitions Deployment"));
  EXPECT_TRUE(texts.Has(ann->m_name.CStr())) << "the picker's name heads the draft\n" << texts.Dump();

  // Ann taps the second weapon of the pool.
  const WeaponDef* tapped = Draft().PoolWeapon(1);
  TapPoolItem(1);
  EXPECT_EQ(game->m_state, StateMunitionsDeployment);
  EXPECT_EQ(Draft().CurrentPicker(), bob);
  EXPECT_EQ(ann->m_inventory.m_data[ann->m_inventory.m_count - 1], tapped);

  // Bob picks by key: down twice, then "Fire cannon"; the computer picks at once.
  Redraw();
  KeyDown(KeyOf(ControlDown));
  KeyDown(KeyOf(ControlDown));
  const WeaponDef* keyed = Draft().PoolWeapon(Draft().PoolList().GetSelection());
  ASSERT_NE(keyed, nullptr);
  KeyDown(KeyOf(ControlFireCannon));
  EXPECT_EQ(bob->m_inventory.m_data[bob->m_inventory.m_count - 1], keyed);
  EXPECT_EQ(Draft().PoolList().Count(), poolSize - 3) << "the computer picked after Bob";
  EXPECT_EQ(Draft().CurrentPicker(), ann);

  // "All Random" deals the rest; the loading, already done, goes on to the battle.
  Redraw();
  TapCaption("All Random");
  EXPECT_EQ(game->m_state, StateLoading);
  Redraw();
  Redraw();
  ASSERT_EQ(game->m_state, StateBattle) << Error();
  EXPECT_EQ(states, (std::vector<i32>{StateMainMenu, StateLoading, StateMunitionsDeployment, StateLoading,
                                      StateBattle}));

  // The tanks that picked fight, holding what they picked; a team mate holds
  // its team's picks.
  const std::map<const Tank*, Inventory> after = Inventories();
  ASSERT_EQ(after.size(), 6u) << "the same six tanks";
  for (const auto& [tank, inventory] : after) ASSERT_TRUE(before.count(tank)) << "a tank was made anew";
  std::map<const WeaponDef*, int> dealt;
  for (const Tank* picker : {ann, bob, cpu}) {
    const Inventory picks = Picks(before.at(picker), after.at(picker));
    EXPECT_GE(static_cast<i32>(picks.size()), poolSize / 3) << picker->m_name.CStr();
    for (const WeaponDef* weapon : picks) ++dealt[weapon];
  }
  EXPECT_EQ(static_cast<i32>(dealt.size()), poolSize) << "every pool weapon went to one team once";
  for (const auto& [weapon, count] : dealt) EXPECT_EQ(count, 1) << weapon->name.CStr();
  const Inventory annsPicks = Picks(before.at(ann), after.at(ann));
  const Inventory bobsPicks = Picks(before.at(bob), after.at(bob));
  EXPECT_EQ(annsPicks.front(), tapped);
  EXPECT_EQ(bobsPicks.front(), keyed);
  for (i32 i = 0; i < 6; i += 2) EXPECT_EQ(after.at(TankAt(i + 1)), after.at(TankAt(i))) << "team of tank " << i;

  // The first tank plays, its weapons in the panel's list; the battle runs.
  EXPECT_EQ(game->m_battle.CurrentTank(), ann);
  Frame(30);
  EXPECT_EQ(game->m_state, StateBattle);
  EXPECT_EQ(Error(), "");
#endif
}

TEST_F(DraftGameTest, CancelGoesBackToTheMainMenu) {
#ifndef BG_DATA_PAK
  GTEST_SKIP() << "this test program is built without BG_DATA_PAK";
#else
  ASSERT_TRUE(Start(1, 1, 1)) << Error();
  OpenDraft();
  ASSERT_EQ(game->m_state, StateMunitionsDeployment) << Error();
  Redraw();
  TapCaption("Cancel");
  EXPECT_EQ(game->m_state, StateMainMenu);
  EXPECT_EQ(game->m_menu.m_currentPage, MenuPageMain);
  // The next game is an ordinary one.
  Redraw();
  TapEntry("Quick Play");
  Redraw();
  Redraw();
  EXPECT_EQ(game->m_state, StateBattle) << Error();
#endif
}

TEST_F(DraftGameTest, ComputerPlayersAloneDraftAtOnceAndTheBattleBegins) {
#ifndef BG_DATA_PAK
  GTEST_SKIP() << "this test program is built without BG_DATA_PAK";
#else
  ASSERT_TRUE(Start(0, 2, 1)) << Error();
  OpenDraft();
  EXPECT_EQ(game->m_state, StateBattle) << Error();
  EXPECT_EQ(states, (std::vector<i32>{StateMainMenu, StateLoading, StateBattle}));
  ASSERT_EQ(Probe(game->m_battle).m_tanks.m_count, 2);
  // Every weapon of the pool went to one of them, half each, besides the
  // one "Shell" each and what each bought.
  const WeaponDef* shell = game->m_battle.CatalogueShell();
  std::map<const WeaponDef*, int> held;
  for (i32 i = 0; i < 2; ++i) {
    const Tank* tank = TankAt(i);
    for (i32 k = 0; k < tank->m_inventory.m_count; ++k) ++held[tank->m_inventory.m_data[k]];
  }
  EXPECT_EQ(held[shell], 2);
  const GrowArray<WeaponDef*>& enabled = game->m_weaponCatalogue.m_enabledWeapons;
  i32 pool = 0;
  for (i32 i = 0; i < enabled.m_count; ++i) {
    const WeaponDef* weapon = enabled.m_data[i];
    if (weapon == shell || weapon->Kind() == KindDeath) continue;
    ++pool;
    EXPECT_GE(held[weapon], 1) << weapon->name.CStr();
  }
  ASSERT_GT(pool, 2);
  for (i32 i = 0; i < 2; ++i) EXPECT_GE(TankAt(i)->m_inventory.m_count, 1 + pool / 2) << i;
  EXPECT_EQ(Draft().PoolList().Count(), 0);
  EXPECT_EQ(Draft().CurrentPicker(), nullptr) << "the draft let go of the tanks";
#endif
}

}  // namespace
