// The chat box over a network battle: a line that came in shows for ten
// seconds, the line being typed for as long as it is open, under the
// minimap, in the top right when the land needs no minimap, and under the
// results once the battle is over.
#include <string>
#include <vector>

#include "battle/battle_probe.h"
#include "battle/tank.h"
#include "game/control_actions.h"
#include "game/network_link_stub.h"
#include "game/screen_fixture.h"
#include "game/text_fit.h"
#include "screens/battle_fixture.h"

namespace {

using namespace battle_fixture;

using screen_fixture::ScreenTest;

class BattleChatTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    StartNetworkBattle(2);
  }
  // A host playing its own tank, nobody connected, on a land of
  // landSize + 1 screens.
  void StartNetworkBattle(i32 landSize) {
    LeaveNetwork();
    ASSERT_TRUE(StartBattle(kW, kH, 1, 1, GameDeathmatch, landSize)) << Error();
    game->m_isNetworkGame = 1;
    game->m_isServer = 1;
    Probe(game->m_battle).m_localTank = Current();
    game->m_network = &session;
  }
  void TearDown() override {
    LeaveNetwork();
    ScreenTest::TearDown();
  }
  void LeaveNetwork() {
    if (!game) return;
    game->m_network = nullptr;
    game->m_isNetworkGame = 0;
    game->m_isServer = 0;
  }
  // One battle frame's text record.
  TextFitRecord RecordFrame() {
    return RecordTexts([&] { Frame(); });
  }
  static const TextFitItem* FindText(const TextFitRecord& r, const std::string& text) {
    for (const TextFitItem& t : r.items)
      if (t.kind == TextFitItem::Text && t.text == text) return &t;
    return nullptr;
  }
  static std::string All(const TextFitRecord& r) {
    std::string all;
    for (const TextFitItem& t : r.items) all += t.text + "|";
    return all;
  }

  SentChatStub session;
  static constexpr int kW = 320;
  static constexpr int kH = 240;
};

TEST_F(BattleChatTest, AReceivedLineShowsForTenSecondsThenGoes) {
  game->m_chatLog.AddLine("Ann: hello");
  const TextFitRecord shown = RecordFrame();
  const TextFitItem* line = FindText(shown, "Ann: hello");
  ASSERT_NE(line, nullptr) << All(shown);
  for (const std::string& fault : CheckTextFit(shown))
    EXPECT_EQ(fault.find("Ann: hello"), std::string::npos) << fault;

  // Nine seconds on it still shows; past ten it has gone.
  Frame(9000 / static_cast<int>(kFrameMs));
  EXPECT_NE(FindText(RecordFrame(), "Ann: hello"), nullptr);
  Frame(1100 / static_cast<int>(kFrameMs));
  EXPECT_EQ(FindText(RecordFrame(), "Ann: hello"), nullptr);
}

TEST_F(BattleChatTest, TheOpenLineShowsWithItsCursorUnderTheLog) {
  game->m_chatLog.AddLine("Ann: hello");
  Frame(11000 / static_cast<int>(kFrameMs));  // the line is old
  game->m_chatActive = 1;
  Type("gg");
  const TextFitRecord r = RecordFrame();
  const TextFitItem* typed = FindText(r, "gg");
  const TextFitItem* cursor = FindText(r, "_");
  const TextFitItem* old = FindText(r, "Ann: hello");
  ASSERT_NE(typed, nullptr) << All(r);
  ASSERT_NE(cursor, nullptr) << All(r);
  ASSERT_NE(old, nullptr) << "an open line shows the log with it: " << All(r);
  EXPECT_GT(typed->rect.top, old->rect.top);
  EXPECT_GE(cursor->rect.left, typed->rect.right - 1);
  for (const std::string& fault : CheckTextFit(r)) {
    EXPECT_EQ(fault.find("\tgg"), std::string::npos) << fault;
    EXPECT_EQ(fault.find("hello"), std::string::npos) << fault;
  }
}

// Enter opens the line, and Enter sends it: an empty line is nobody's
// message and closes without a word reaching the log.
TEST_F(BattleChatTest, EnterSendsALineButNotAnEmptyOne) {
  const i32 enter = KeyOf(ControlChatTaunt);
  for (const char* typed : {"", "gg"}) {
    SCOPED_TRACE(std::string("typed \"") + typed + "\"");
    Key(enter);
    ASSERT_EQ(game->m_chatActive, 1);
    Type(typed);
    Key(enter);
    EXPECT_EQ(game->m_chatActive, 0);
  }
  EXPECT_EQ(session.lines, std::vector<std::string>{"gg"});
}

// Where the box stands: its typed line's left edge and how far down.
TEST_F(BattleChatTest, TheBoxStandsUnderTheMinimapOrTopRightOrUnderTheResults) {
  for (const bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "a land wider than the screen" : "a land the screen shows whole");
    StartNetworkBattle(wide ? 2 : 0);
    game->m_chatActive = 1;
    Type("gg");
    Frame();  // the HUD lays the minimap out
    const i32* minimap = HudOf(*game).m_minimapRect;
    ASSERT_EQ(minimap[2] > 0, wide);
    const TextFitRecord r = RecordFrame();
    const TextFitItem* typed = FindText(r, "gg");
    ASSERT_NE(typed, nullptr) << All(r);
    if (wide) {
      EXPECT_EQ(typed->anchor.x, minimap[0]);
      EXPECT_GE(typed->rect.top, minimap[1] + minimap[3]);
      EXPECT_LE(typed->rect.right, kW / 2);
    } else {
      EXPECT_EQ(typed->anchor.x, kW / 2 + 4);
      EXPECT_LT(typed->rect.top, kH / 2);
    }
  }

  // The battle ends: the box goes under the results' text, across the screen.
  Probe(game->m_battle).m_tanks.m_data[1]->m_life = 0.0f;
  for (int i = 0; i < 10 && game->m_matchState.endGameEvent == 0; ++i) Frame();
  ASSERT_GT(game->m_matchState.endGameEvent, 0);
  Frame();
  const i32 bottom = HudOf(*game).m_textBottom;
  const TextFitRecord r = RecordFrame();
  const TextFitItem* typed = FindText(r, "gg");
  ASSERT_NE(typed, nullptr) << All(r);
  EXPECT_EQ(typed->anchor.x, 4);
  EXPECT_GE(typed->rect.top, bottom);
  EXPECT_LT(typed->rect.bottom, kH);
}

}  // namespace
