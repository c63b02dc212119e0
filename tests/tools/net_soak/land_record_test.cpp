// How make net-soak compares a client's land at each turn's start with its
// host's (support/land_digests.h, the land_record program): over the war in
// the logs alone, a difference counted once, and as outliving the next turn
// only when that turn differs too.
#include <string>

#include <gtest/gtest.h>

#include "support/land_digests.h"

namespace {

using testing_support::CompareWarLand;
using testing_support::LandComparison;

// Log lines as the game writes them, around some of its other lines.
std::string Turn(int battle, int turn, const char* digest) {
  return "currentPlayerId 3\nland at battle " + std::to_string(battle) + " turn " + std::to_string(turn) + ": " +
         digest + "\nm_numTurns " + std::to_string(turn) + "\n";
}

TEST(LandRecord, ComparesTheTurnsOfTheWarBothLogsHave) {
  const std::string war = Turn(1, 2, "a1") + Turn(1, 3, "a2") + Turn(2, 1, "b1") + Turn(2, 2, "b2");
  const std::string won = "Battle 2 of 2 complete.\nSpider has won.\n";
  // The host goes on into its next war, whose turns count from battle 1
  // again; a client may hear the first of them before it is stopped.
  const std::string hostNextWar = "Starting game in 10 seconds.\n" + Turn(1, 2, "c1") + Turn(1, 3, "c2");
  struct Case {
    const char* what;
    std::string host, client;
    int compared, differ, outlived;
  } cases[] = {
      {"the same land at every turn", war + won, war + won, 4, 0, 0},
      {"a difference the next turn's land mends",
       war + won, Turn(1, 2, "ff") + Turn(1, 3, "a2") + Turn(2, 1, "b1") + Turn(2, 2, "b2") + won, 4, 1, 0},
      {"a battle's last turn and the next one's first are not in a row",
       war + won, Turn(1, 2, "a1") + Turn(1, 3, "ff") + Turn(2, 1, "ee") + Turn(2, 2, "b2") + won, 4, 2, 0},
      {"the same difference two turns in a row",
       war + won, Turn(1, 2, "ff") + Turn(1, 3, "ee") + Turn(2, 1, "b1") + Turn(2, 2, "b2") + won, 4, 2, 1},
      {"the host's next war is not this war", war + won + hostNextWar, war + won, 4, 0, 0},
      {"nor the start of it a client heard", war + won + hostNextWar, war + won + Turn(1, 2, "c1"), 4, 0, 0},
      {"a turn one side did not log is not compared", war + won, Turn(1, 3, "a2") + Turn(2, 2, "b2") + won, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LandComparison got = CompareWarLand(c.host, c.client);
    EXPECT_EQ(got.compared, c.compared);
    EXPECT_EQ(got.differ, c.differ);
    EXPECT_EQ(got.outlived, c.outlived);
  }
}

}  // namespace
