// Turning the screen during a battle: from the in-game menu the battle's land
// is built again for the new size, from its own seed.
#include <vector>

#include "game/screen_fixture.h"
#include "battle/battle_probe.h"

namespace {

using screen_fixture::ScreenTest;

class TurnTest : public ScreenTest {
 protected:
  std::vector<i16> Tops() const {
    const GrowArray<i16>& tops = Probe(game->m_battle).m_landscape.m_tops;
    return std::vector<i16>(tops.m_data, tops.m_data + tops.m_count);
  }
  // The game's screen turned to width x height, as the orientation hook
  // hands it over.
  void Turn(int width, int height) { LayOut(*game, width, height); }
};

TEST_F(TurnTest, TheInGameMenuRebuildsTheLandForTheNewSizeFromItsSeed) {
  ASSERT_TRUE(StartBattle(320, 240, 1, 1)) << Error();
  Battle& battle = game->m_battle;
  const u32 seed = Probe(battle).m_landSeed;
  const std::vector<i16> tops = Tops();
  const float factor = Probe(battle).m_landSizeFactor;
  ASSERT_EQ(Probe(battle).m_landscape.Height(), 240 - BattlePanelHeight(320));

  game->SetState(StateGameMenu);
  Turn(240, 320);
  EXPECT_EQ(Probe(battle).m_landscape.Height(), 320 - BattlePanelHeight(240)) << "no band between land and panel";
  EXPECT_EQ(Probe(battle).m_landscape.Width(), static_cast<i32>(240.0f * factor));
  EXPECT_EQ(Probe(battle).m_landscape.m_tops.m_count, Probe(battle).m_landscape.Width());
  EXPECT_EQ(Probe(battle).m_landSeed, seed);

  Turn(320, 240);
  EXPECT_EQ(Tops(), tops) << "the same land as before the turns";
  Frame();
  EXPECT_EQ(game->m_state, StateGameMenu);
}

TEST_F(TurnTest, ANetworkGameKeepsTheHostsLand) {
  ASSERT_TRUE(StartBattle(320, 240, 1, 1)) << Error();
  game->SetState(StateGameMenu);
  game->m_isNetworkGame = 1;
  const std::vector<i16> tops = Tops();
  Turn(240, 320);
  EXPECT_EQ(Tops(), tops);
  game->m_isNetworkGame = 0;
}

}  // namespace
