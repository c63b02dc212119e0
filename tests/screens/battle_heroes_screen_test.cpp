// Battle Heroes: the table of the game type, the record and medals, Exit;
// and the recording of a finished game's teams.
#include <string>

#include "battle/battle_probe.h"
#include "battle/tank.h"
#include "game/high_score_table.h"
#include "screens/front_end_fixture.h"

namespace {

using front_end::FrontEndTest;

// The colours the medal tests expect at the centre of a hundreds, a tens and a units medal.
constexpr u16 kMedal100 = 0xF800;
constexpr u16 kMedal10 = 0x07E0;
constexpr u16 kMedal1 = 0x001F;

// Every test starts the front end at 320 by 240 in SetUp.
class BattleHeroesTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    ASSERT_TRUE(Start(320, 240)) << Error();
  }
  // A computer level of 0 marks a human in the team tests below; the tank joins the battle's own
  // tank list, and the pointer returned is the one in that list.
  Tank* AddTank(const char* name, i32 team, i32 level, i32 points, i32 kills) {
    Tank* tank = new Tank();
    tank->m_name = String(name);
    tank->m_team = team;
    tank->m_computerLevel = level;
    tank->m_points = points;
    tank->m_kills = kills;
    Probe(game->m_battle).m_tanks.Add(tank);
    return tank;
  }
};

// With no recorded heroes and no wins, the table shows its placeholder line and a record of 0 won
// and 0 lost.
TEST_F(BattleHeroesTest, AnEmptyTableSaysSo) {
  Enter(StateBattleHeroes);
  EXPECT_TRUE(texts.Has("Battle Heroes"));
  EXPECT_TRUE(texts.Has("Callsign"));
  EXPECT_TRUE(texts.Has("No heroes yet."));
  EXPECT_TRUE(texts.Has("0 Battles Won - 0 Lost"));
  EXPECT_TRUE(texts.Has("Exit"));
}

TEST_F(BattleHeroesTest, TheRuleUnderTheHeadsIsAtLeastOneRowHigh) {
  Enter(StateBattleHeroes);
  const testing_support::CapturedText* head = texts.Find("Callsign");
  ASSERT_NE(head, nullptr);
  const int h = game->m_fonts[0].GetLineHeight();
  // The test only means something for a font this small; every pixel of the row 2 below the heads'
  // line, between the menu margins less 10, must then be 0xFFFF.
  ASSERT_LT(h / 8, 3) << "a font small enough for the rule to vanish";
  const int y = head->y + h + 2;
  const int x0 = game->m_menuMargin + 10;
  const int x1 = 320 - game->m_menuMargin - 10;
  for (int x = x0; x < x1; ++x) ASSERT_EQ(Pixel(x, y), 0xFFFF) << x;
}

// Rounds read the score table and Deathmatch the kill table; each case's first row and its number
// must share a y.
TEST_F(BattleHeroesTest, TheGameTypeChoosesTheTable) {
  g_heroScores.InsertScore("Ann", 900);
  g_heroScores.InsertScore("Bob", 300);
  g_heroKills.AddToTotal("Cy", 7);
  const struct {
    i32 gameType;
    const char* head;
    const char* first;
    const char* score;
  } cases[] = {{GameRounds, "Score", "1. Ann", "900"}, {GameDeathmatch, "Kills", "1. Cy", "7"}};
  for (const auto& c : cases) {
    game->m_matchState.m_gameType = c.gameType;
    Enter(StateBattleHeroes);
    EXPECT_TRUE(texts.Has(c.head)) << c.head;
    EXPECT_TRUE(texts.Has(c.first)) << texts.Dump();
    EXPECT_TRUE(texts.Has(c.score));
    EXPECT_EQ(YOf(c.first), YOf(c.score));
    EXPECT_FALSE(texts.Has("No heroes yet."));
  }
  EXPECT_GT(YOf("1. Cy"), YOf("Callsign"));
}

TEST_F(BattleHeroesTest, StoredNamesAreShownPrintable) {
  g_heroScores.InsertScore("Zed\x1b[2J", 50);
  game->m_matchState.m_gameType = GameRounds;
  Enter(StateBattleHeroes);
  // The escape byte in the stored name is shown as "?".
  EXPECT_TRUE(texts.Has("1. Zed?[2J")) << texts.Dump();
}

TEST_F(BattleHeroesTest, ExitReturnsToTheMenuAndOtherTapsDoNothing) {
  Enter(StateBattleHeroes);
  // A tap away from Exit leaves the state as it is and makes no click.
  Tap(5, 5);
  EXPECT_EQ(game->m_state, StateBattleHeroes);
  EXPECT_EQ(sounds.Count("click.wav"), 0);
  TapText("Exit");
  EXPECT_EQ(game->m_state, StateMainMenu);
  EXPECT_EQ(sounds.Count("click.wav"), 1);
}

TEST_F(BattleHeroesTest, AnyKeyReturnsToTheMenu) {
  Enter(StateBattleHeroes);
  KeyDown('Q');
  EXPECT_EQ(game->m_state, StateMainMenu);
}

// Wins split into hundreds, tens and units, each a row centred on x = 160 with medals 15 by 20, 13
// by 18 and 11 by 16. A zero digit draws no row, so 20 and 5 put their only row just under the
// record.
TEST_F(BattleHeroesTest, MedalsShowHundredsTensAndUnitsInRows) {
  const int cx = 160;
  const struct {
    u32 wins;
    int rows[3];  // medals per row, top first (0: no row)
    u16 colours[3];
    int widths[3];
    int heights[3];
  } cases[] = {
      {123, {1, 2, 3}, {kMedal100, kMedal10, kMedal1}, {15, 13, 11}, {20, 18, 16}},
      {20, {2, 0, 0}, {kMedal10, 0, 0}, {13, 0, 0}, {18, 0, 0}},
      {5, {5, 0, 0}, {kMedal1, 0, 0}, {11, 0, 0}, {16, 0, 0}},
  };
  for (const auto& c : cases) {
    game->m_wins = c.wins;
    game->m_losses = 4;
    Enter(StateBattleHeroes);
    const std::string record = std::to_string(c.wins) + " Battles Won - 4 Lost";
    ASSERT_TRUE(texts.Has(record)) << texts.Dump();
    int y = YOf(record) + game->m_fonts[2].GetLineHeight();
    for (int row = 0; row < 3 && c.rows[row]; ++row) {
      // For two tens medals: left = 160 - 26 / 2 = 147, and the centres tested are 153 and 166.
      const int left = cx - c.rows[row] * c.widths[row] / 2;
      const int midY = y + c.heights[row] / 2;
      for (int k = 0; k < c.rows[row]; ++k)
        EXPECT_EQ(Pixel(left + k * c.widths[row] + c.widths[row] / 2, midY), c.colours[row])
            << c.wins << " wins, row " << row << ", medal " << k;
      // The pixel one past the last medal must not be that row's colour.
      EXPECT_NE(Pixel(left + c.rows[row] * c.widths[row] + 1, midY), c.colours[row]) << "no extra medal";
      y += c.heights[row];
    }
    for (u16 colour : {kMedal100, kMedal10, kMedal1}) {
      bool below = false;
      // A row 2 below the last one is scanned across the screen for any medal colour.
      for (int x = 0; x < 320; ++x) below = below || Pixel(x, y + 2) == colour;
      EXPECT_FALSE(below) << c.wins << " wins: no further row";
    }
  }
}

// A damaged settings.dat can hold any count: it reads as stored (not as a
// negative number), and the hundreds, tens of millions of medals, make a row
// across the whole screen without drawing the ones it cannot show.
TEST_F(BattleHeroesTest, AHugeCountOfWinsShowsAsStoredWithARowAcrossTheScreen) {
  const struct {
    u32 wins;
    const char* record;
    int tens, units;
  } cases[] = {
      {4294967295u, "4294967295 Battles Won - 4294967295 Lost", 9, 5},
      {2147483648u, "2147483648 Battles Won - 4294967295 Lost", 4, 8},
      {2147483647u, "2147483647 Battles Won - 4294967295 Lost", 4, 7},
  };
  for (const auto& c : cases) {
    game->m_wins = c.wins;
    game->m_losses = 4294967295u;
    Enter(StateBattleHeroes);
    ASSERT_TRUE(texts.Has(c.record)) << texts.Dump();
    int y = YOf(c.record) + game->m_fonts[2].GetLineHeight();
    // The hundreds run to tens of millions of 15-wide medals, so the middle row of the 20-high row
    // is medal colour across all 320 pixels.
    for (int x = 0; x < 320; ++x) ASSERT_EQ(Pixel(x, y + 10), kMedal100) << c.wins << " wins, x " << x;
    y += 20;
    const struct {
      int count, width, height;
      u16 colour;
    } rows[] = {{c.tens, 13, 18, kMedal10}, {c.units, 11, 16, kMedal1}};
    for (const auto& row : rows) {
      // For 9 tens: 117 / 2 = 58, so left is 102 and medals cover 102 to 218; every pixel outside
      // must not be the row's colour.
      const int left = 160 - row.count * row.width / 2;
      for (int x = 0; x < 320; ++x) {
        const bool inside = x >= left && x < left + row.count * row.width;
        EXPECT_EQ(Pixel(x, y + row.height / 2) == row.colour, inside) << c.wins << " wins, x " << x;
      }
      y += row.height;
    }
  }
}

// Team 2 has no human and gets no entry, so each table holds two. Ann's score of 100 is the team's
// 300 points over its three tanks, while her kill entry takes the team's whole 5.
TEST_F(BattleHeroesTest, TheFirstHumanOfATeamRecordsTheTeam) {
  // Team 1: two humans and a computer, 300 points and 5 kills between them.
  AddTank("Ann", 1, 0, 120, 2);
  AddTank("Bot", 1, 3, 100, 1);
  AddTank("Bea", 1, 0, 80, 2);
  // Team 2: a computer alone is nobody's record.
  AddTank("Cpu", 2, 5, 900, 9);
  // Team 3: a human alone.
  AddTank("Cy", 3, 0, 40, 1);
  RecordHighScores(Probe(game->m_battle).m_tanks);
  ASSERT_EQ(g_heroScores.Count(), 2);
  EXPECT_STREQ(g_heroScores.m_names.m_data[0].CStr(), "Ann");
  EXPECT_EQ(g_heroScores.m_scores.m_data[0], 100);
  EXPECT_STREQ(g_heroScores.m_names.m_data[1].CStr(), "Cy");
  EXPECT_EQ(g_heroScores.m_scores.m_data[1], 40);
  ASSERT_EQ(g_heroKills.Count(), 2);
  EXPECT_STREQ(g_heroKills.m_names.m_data[0].CStr(), "Ann");
  EXPECT_EQ(g_heroKills.m_scores.m_data[0], 5);
  // A second game adds to the kills of the same name.
  RecordHighScores(Probe(game->m_battle).m_tanks);
  EXPECT_EQ(g_heroKills.m_scores.m_data[0], 10);
  EXPECT_EQ(g_heroScores.Count(), 4);
}

TEST_F(BattleHeroesTest, RecordedHeroesSurviveTheSettingsFile) {
  AddTank("Ann", 1, 0, 300, 4);
  RecordHighScores(Probe(game->m_battle).m_tanks);
  game->SaveSettings();
  g_heroScores.Clear();
  g_heroKills.Clear();
  // The tables are cleared first, so anything shown afterwards came from the settings file; Load
  // must return more than 0.
  ASSERT_GT(game->Load(SettingsPath().c_str()), 0);
  game->m_matchState.m_gameType = GameRounds;
  Enter(StateBattleHeroes);
  EXPECT_TRUE(texts.Has("1. Ann"));
  EXPECT_TRUE(texts.Has("300"));
  game->m_matchState.m_gameType = GameDeathmatch;
  Redraw();
  EXPECT_TRUE(texts.Has("1. Ann"));
  EXPECT_TRUE(texts.Has("4"));
}

TEST_F(BattleHeroesTest, TheBattleRecordsThroughItsHost) {
  AddTank("Ann", 1, 0, 60, 3);
  // Recording through the battle's host reaches the same tables: Ann alone gives one kill entry.
  game->m_battleHost.RecordHighScores();
  EXPECT_EQ(g_heroKills.Count(), 1);
}

}  // namespace
