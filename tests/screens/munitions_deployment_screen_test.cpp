// Munitions Deployment: the draft driven by its buttons, taps and keys, and
// the start of the battle once it is done.
#include <string>

#include "battle/tank.h"
#include "game/control_actions.h"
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
    content["weapons.txt"] = WeaponTable(6);
    ASSERT_TRUE(Start(320, 240, content)) << Error();
    ASSERT_EQ(game->m_weaponCatalogue.m_enabledWeapons.m_count, 6);
  }
  Tank* AddTank(const char* name, i32 level) {
    Tank* tank = new Tank();
    tank->m_name = String(name);
    tank->m_computerLevel = level;
    game->m_battle.m_tanks.Add(tank);
    return tank;
  }
  void Deploy() {
    game->PrepareMunitionsDraft();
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
  game->m_battle.m_currentTank = 1;
  TapText("All Random");
  EXPECT_EQ(Held(ann) + Held(bob), 6);
  EXPECT_EQ(Held(ann), 3);
  EXPECT_EQ(game->m_state, StateLoading);
  EXPECT_EQ(game->m_battle.m_currentTank, 0);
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

TEST_F(DeploymentTest, WithoutTanksTheBattleDoesNotStart) {
  Deploy();
  TapText("All Random");
  EXPECT_EQ(game->m_state, StateMunitionsDeployment);
}

}  // namespace
