// A Deathmatch that can no longer end: the rounds that bring it no nearer
// its end are counted, and after 100 of them the battle is a draw; a round
// with progress starts the count again. The host decides, a client takes
// the draw from the host's record.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "battle_probe.h"

namespace battle_test {
namespace {

// A battle of the fixture, a Deathmatch of one battle, played turn by turn.
struct ProgressBattle : TestBattle {
  ProgressBattle() {
    Build();
    m_settings.m_crateChance = 0;
    Match().m_gameType = GameDeathmatch;
    Match().m_numBattles = 1;
  }

  Tank* Sentry(i32 team, float x) {
    Tank* s = AddTank(team, x, 0, "Sentry");
    s->m_model = kSentryModel;
    s->m_maxLife = s->m_life = 500.0f;
    return s;
  }

  // Turns until the battle has ended or `maxRounds` rounds were played,
  // calling `during` as each round starts; the round the battle ended in
  // (0: it did not).
  template <typename During>
  i32 PlayRounds(i32 maxRounds, During during) {
    for (i32 guard = 0; guard < 4 * maxRounds; ++guard) {
      const i32 round = Match().m_currentRound;
      if (round > maxRounds) break;
      m_battle.NextTurn();
      if (Match().m_currentRound != round) during(Match().m_currentRound);
      m_battle.UpdateBattleFlow(0.0f, 0.0f);
      if (Match().endGameEvent != 0) return Match().m_currentRound;
    }
    return 0;
  }
};

enum class Happening {
  Nothing,
  TankHurt,         // a tank hurt by a shot (and mended within the round)
  LifeBackAndGone,  // a team's life rises one round and falls back the next
  TeamWeaker,       // a team's life falls below its least without a shot
};

struct ProgressCase {
  const char* name;
  bool sentries;  // the last of each team is a sentry, its main tank dead
  Happening what;
  i32 round;      // the round in which it happens
  i32 drawnIn;    // the round the battle is drawn in
};

// Round 1 sets the least strengths; the 100 quiet rounds after the last
// progress end the battle as the next round starts.
TEST(Progress, ADeathmatchWithoutProgressFor100RoundsIsADraw) {
  const ProgressCase cases[] = {
      {"two sentries out of reach", true, Happening::Nothing, 0, 102},
      {"two tanks out of reach", false, Happening::Nothing, 0, 102},
      {"a tank hurt in round 60", false, Happening::TankHurt, 60, 161},
      {"life that came back and went again", false, Happening::LifeBackAndGone, 60, 102},
      {"a team weaker than before", true, Happening::TeamWeaker, 60, 161},
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressBattle t;
    Tank* a = t.AddTank(1, 20.0f, 0, "A");
    Tank* b = t.AddTank(2, 180.0f, 0, "B");
    Tank* victim = b;
    Probe(t.m_battle).m_currentTank = 0;
    if (c.sentries) {
      a->m_dead = b->m_dead = 1;
      a->m_life = b->m_life = 0.0f;
      t.Sentry(1, 40.0f);
      victim = t.Sentry(2, 160.0f);
      Probe(t.m_battle).m_currentTank = 2;
    }
    const i32 end = t.PlayRounds(200, [&](i32 round) {
      if (round == c.round && c.what == Happening::TankHurt) t.m_battle.ReportDamage(a, *victim, 0, 10);
      if (round == c.round && c.what == Happening::TeamWeaker) victim->m_life -= 10.0f;
      if (round == c.round && c.what == Happening::LifeBackAndGone) victim->m_life += 50.0f;
      if (round == c.round + 1 && c.what == Happening::LifeBackAndGone) victim->m_life -= 50.0f;
    });
    EXPECT_EQ(end, c.drawnIn);
    EXPECT_EQ(t.Match().endGameEvent, kEndNoProgress);
    EXPECT_EQ(Probe(t.m_battle).m_winner, nullptr);
    const std::vector<BattleEvent> ends = t.m_host.EventsOf(EventBattleEnd);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].tank, nullptr);
  }
}

// Over the battle: a draw, and why.
TEST(Progress, TheDrawSaysWhyOverTheBattle) {
  ProgressBattle t;
  t.AddTank(1, 20.0f, 0, "A");
  t.AddTank(2, 180.0f, 0, "B");
  Probe(t.m_battle).m_currentTank = 0;
  ASSERT_GT(t.PlayRounds(200, [](i32) {}), 0);
  Surface screen;
  screen.Create(TestBattle::kScreenW, TestBattle::kScreenH);
  t.m_battle.DrawVictory(&screen);
  const std::vector<std::string>& texts = t.m_host.centeredTexts;
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0], "Draw!");
  EXPECT_EQ(texts[1], "No tank can hurt another:");
  EXPECT_EQ(texts[2], "the battle is a draw.");
}

// A draw by the rule goes to the clients as any end: the host sends the
// final tanks and the record, then says why; a client's end has no winner,
// whatever the kills say.
TEST(Progress, TheHostSaysWhyAndAClientTakesTheDraw) {
  ProgressBattle host;
  host.AddTank(1, 20.0f, 0, "A")->m_kills = 1;
  host.AddTank(2, 180.0f, 0, "B");
  Probe(host.m_battle).m_currentTank = 0;
  host.m_host.networkGame = true;
  EXPECT_GT(host.PlayRounds(200, [](i32) {}), 0);
  EXPECT_EQ(host.Match().endGameEvent, kEndNoProgress);
  EXPECT_EQ(host.m_host.Taken().broadcasts,
            std::vector<std::string>{"No tank can hurt another: the battle is a draw."});

  ProgressBattle client;
  client.AddTank(1, 20.0f, 0, "A")->m_kills = 1;
  client.AddTank(2, 180.0f, 0, "B");
  client.m_host.networkGame = true;
  client.m_host.networkClient = true;
  Probe(client.m_battle).m_hostBattleOpen = true;  // the host's battle has started
  client.m_battle.ApplyHostMatch(host.Match());
  EXPECT_EQ(client.m_host.battlesEnded, 1);
  EXPECT_EQ(Probe(client.m_battle).m_winner, nullptr);
}

}  // namespace
}  // namespace battle_test
