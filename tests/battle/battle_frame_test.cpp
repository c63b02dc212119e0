// The battle frame: pause and fast-forward, the clocks it keeps, its sound
// loops, and the separation of update from drawing: a battle plays the same
// whether its frames are drawn or not.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/float_to_int.h"
#include "battle_fixture.h"
#include "battle_probe.h"

namespace battle_test {
namespace {


// Each test starts from two tanks, A and B, made by the fixture's AddTank; m_a and m_b keep them
// so a test can change their computer level or start them moving.
class Frame : public BattleFixture {
 protected:
  Tank* m_a = nullptr;
  Tank* m_b = nullptr;
  void SetUp() override {
    BattleFixture::SetUp();
    m_a = AddTank(1, 30.0f, 0, "A");
    m_b = AddTank(2, 170.0f, 0, "B");
  }
};

// Opening the menu offline freezes the frame: the shot keeps its position and the turn clock stays
// at zero. With networkGame set and the menu still open, the same call moves the shot, so only the
// offline case pauses.
TEST_F(Frame, TheInGameMenuPausesAGameOffline) {
  WeaponDef& w = AddWeapon("Missile");
  Projectile* shot = AddShot(w, m_a, 100.0f, 20.0f, 5.0f, 0.0f);
  m_host.menuOpen = true;
  m_battle.UpdateBattleScreen(kDt);
  EXPECT_FLOAT_EQ(shot->m_pos.x, 100.0f);
  EXPECT_FLOAT_EQ(shot->m_pos.y, 20.0f);
  EXPECT_FLOAT_EQ(Match().m_turnClock, 0.0f);
  m_host.networkGame = true;  // a network game runs on under the menu
  m_battle.UpdateBattleScreen(kDt);
  EXPECT_GT(shot->m_pos.x, 100.0f);
}

// The base scale is 6. While a human tank is alive, holding the stylus leaves the scale at 8, as
// it was before the frame. Once both tanks are computers it becomes 3 × 6 = 18, and the frame's
// game time is kDt × 18. Releasing the stylus brings it back to the base 6.
TEST_F(Frame, HoldingTheStylusSpeedsUpABattleOfComputers) {
  Probe(m_battle).m_baseUpdateScale = 6.0f;
  m_host.stylusHeld = true;
  m_battle.UpdateBattleScreen(kDt);
  EXPECT_FLOAT_EQ(Match().m_updateScale, 8.0f);  // a human is alive: as it was
  m_a->m_computerLevel = 4;
  m_b->m_computerLevel = 4;
  m_battle.UpdateBattleScreen(kDt);
  EXPECT_FLOAT_EQ(Match().m_updateScale, 18.0f);
  EXPECT_FLOAT_EQ(Probe(m_battle).m_frameGameTime, kDt * 18.0f);
  m_host.stylusHeld = false;
  m_battle.UpdateBattleScreen(kDt);
  EXPECT_FLOAT_EQ(Match().m_updateScale, 6.0f);
}

// The countdown drops by the raw frame time kDt while the turn clock stays at zero. From 0.05 it
// reaches exactly zero on the second frame. Only on the third frame does the turn clock move, and
// then by game time: kDt times the update scale.
TEST_F(Frame, TheStartCountdownRunsInRealTimeBeforeTheTurnClock) {
  Match().m_startCountdown = 0.05f;
  m_battle.UpdateBattleScreen(kDt);
  EXPECT_FLOAT_EQ(Match().m_startCountdown, 0.05f - kDt);
  EXPECT_FLOAT_EQ(Match().m_turnClock, 0.0f);
  m_battle.UpdateBattleScreen(kDt);
  EXPECT_FLOAT_EQ(Match().m_startCountdown, 0.0f);
  m_battle.UpdateBattleScreen(kDt);
  EXPECT_FLOAT_EQ(Match().m_turnClock, kDt * Match().m_updateScale);
}

// The menu pauses the battle, yet the taunt timer still falls by real time: 1.0 − 0.25 = 0.75.
// Starting at 0.1, a 0.25 step passes zero and the timer restarts somewhere between 30 and 90.
TEST_F(Frame, IdleTauntsCountRealTimeEvenWhilePaused) {
  m_host.menuOpen = true;
  Probe(m_battle).m_idleTauntTimer = 1.0f;
  m_battle.UpdateBattleScreen(0.25f);
  EXPECT_FLOAT_EQ(Probe(m_battle).m_idleTauntTimer, 0.75f);
  Probe(m_battle).m_idleTauntTimer = 0.1f;
  m_battle.UpdateBattleScreen(0.25f);
  EXPECT_GE(Probe(m_battle).m_idleTauntTimer, 30.0f);
  EXPECT_LE(Probe(m_battle).m_idleTauntTimer, 90.0f);
}

// The first frame of driving starts the looped sound once. The test then runs up to 100 frames
// until no tank moves, plus one more frame. The loop was still started only once, so it is not
// restarted each frame, and the single stop names the file without the loop suffix.
TEST_F(Frame, TheMoveSoundLoopsWhileATankDrives) {
  m_a->StartMove(Probe(m_battle).m_landscape, Vec2(4.0f, 0.0f), 0.5f);
  m_battle.UpdateBattleScreen(kDt);
  EXPECT_EQ(m_host.CountSound("tank moving.wav (loop)"), 1);
  RunFrames(kDt, 100, [&] { return !m_battle.AnyTankMoving(); });
  m_battle.UpdateBattleScreen(kDt);
  EXPECT_EQ(m_host.CountSound("tank moving.wav (loop)"), 1);
  EXPECT_EQ(m_host.stopped, std::vector<std::string>{"tank moving.wav"});
}

// A battle whose players fire a fixed script of aims and weapons, traced by
// its events, its lives and its land. Played with drawing off and with every
// effect drawn, it must come out the same.
class ScriptedBattle : public TestBattle {
 public:
  // Builds the battle, plays it and returns a text trace: each host event, both lives and points,
  // the land's top per column, and the shot count, round and end event. Two calls that differ only
  // in draw must return the same text.
  std::string Play(bool draw) {
    Build();
    m_settings.m_flaresOn = m_settings.m_particlesOn = m_settings.m_trailsOn = 1;
    m_settings.m_drawSmoke = m_settings.m_overlayOn = m_settings.m_showPoints = 1;
    m_settings.m_showBlastCircles = m_settings.m_chatter = 1;
    m_settings.m_explosionOptionA = m_settings.m_explosionOptionB = 1;
    m_settings.m_windStrength = 2;
    m_settings.m_windChange = WindAfterShot;
    Match().m_gameType = GameRounds;
    Match().m_numRounds = 4;
    m_host.AddImage("effects\\explosion1.bmp", 16, 16, 0x8410);
    m_host.AddImage("flares\\09.bmp", 8, 8, 0xFFFF);
    GrowArray<String> taunts;
    taunts.Add(String("Boom."));
    // All three taunt lists point at the local taunts; they are set back to null before returning,
    // since taunts is destroyed with this call.
    Probe(m_battle).m_turnTaunts = Probe(m_battle).m_idleTaunts = Probe(m_battle).m_deathTaunts = &taunts;

    Surface screen;
    Surface overlay;
    screen.Create(kScreenW, kScreenH);
    overlay.Create(kScreenW, kScreenH);
    // Only the drawn run gets surfaces to draw on; the other run does every update with none.
    if (draw) {
      Probe(m_battle).m_screen = &screen;
      Probe(m_battle).m_overlaySurface = &overlay;
    }
    WeaponDef& cluster = AddWeapon("Cluster", KindPlain, "Bomb");
    cluster.cluNum = 3.0f;
    cluster.cluRecurse = 1.0f;
    cluster.fodder = 1.0f;
    cluster.crackle = 0.5f;
    cluster.muzzleSmoke = 2.0f;
    cluster.trailType = 3.0f;
    WeaponDef& nuke = AddWeapon("Nuke", KindPlain, "NUKE");
    nuke.radius = 25.0f;
    nuke.earth = 5.0f;
    WeaponDef& roller = AddWeapon("Roller", KindRoller, "Roller");
    WeaponDef& fallout = AddWeapon("Fallout", KindPlain, "Bomb");
    fallout.iradiate = 0.02f;
    fallout.irDmg = 10.0f;
    fallout.irTime = 20.0f;
    // One weapon per shot, in this order: a recursive cluster, a wide earth-moving nuke, a roller
    // and an irradiating bomb.
    WeaponDef* script[] = {&cluster, &nuke, &roller, &fallout};

    Tank* a = AddTank(1, 40.0f, 0, "A");
    Tank* b = AddTank(2, 160.0f, 0, "B");
    // The battle's generator and the aims generator get the same seeds in both runs, so any
    // difference in the trace would come from drawing.
    Probe(m_battle).m_random.Seed(99);
    Probe(m_battle).m_fxRandom.Seed(draw ? 1 : 2);  // the effects draw differently; the battle must not care
    Probe(m_battle).m_currentTank = 0;
    plat::Random aims(5);
    i32 fired = 0;
    // Plays at most 6000 frames and stops early once an end-game event is set.
    for (i32 frame = 0; frame < 6000 && Match().endGameEvent == 0; ++frame) {
      Probe(m_battle).m_frameCount = static_cast<u32>(frame * 2);
      Tank* current = m_battle.CurrentTank();
      // Aims only when the turn is waiting for aim and nothing is in motion. A aims between 290
      // and 329, B between 210 and 249, and power runs from 170 to 289.
      if (Match().m_turnPhase == TurnAiming && m_battle.IsBattleSettled()) {
        current->m_angle = current == a ? 290.0f + static_cast<float>(aims.Next() % 40)
                                        : 210.0f + static_cast<float>(aims.Next() % 40);
        current->m_power = 170.0f + static_cast<float>(aims.Next() % 120);
        // Emptying the inventory and adding one weapon makes selection 0 the scripted weapon;
        // fired++ % 4 steps through the script.
        current->m_inventory.m_count = 0;
        current->m_inventory.Add(script[fired++ % 4]);
        current->m_selected = 0;  // the countdown launches the selection
        m_battle.FireWeapon(current, nullptr, false);
      }
      m_battle.UpdateBattleScreen(kDt);
    }
    std::ostringstream trace;
    for (const BattleEvent& e : m_host.events)
      trace << e.type << ' ' << (e.tank ? e.tank->m_id : 0) << ' ' << (e.other ? e.other->m_id : 0) << ' '
            << e.reason << ' ' << e.weaponId << ' ' << e.value << ' ' << e.angle << ' ' << e.power << '\n';
    trace << "life " << a->m_life << ' ' << b->m_life << " points " << a->m_points << ' ' << b->m_points << '\n';
    for (i32 x = 0; x < kLandW; ++x) trace << Probe(m_battle).m_landscape.m_tops.m_data[x] << ' ';
    trace << "\nfired " << fired << " round " << Match().m_currentRound << " end " << Match().endGameEvent;
    // The surfaces live in this call, so the battle must not keep pointers to them after Play
    // returns.
    Probe(m_battle).m_screen = nullptr;
    Probe(m_battle).m_overlaySurface = nullptr;
    Probe(m_battle).m_turnTaunts = Probe(m_battle).m_idleTaunts = Probe(m_battle).m_deathTaunts = nullptr;
    return trace.str();
  }
};

// Each run has its own battle. The undrawn run must reach end 1, must have fired, and must not
// leave both lives at 1000. The drawn trace must then match it exactly.
TEST(DrawnOrNot, ABattlePlaysTheSameDrawnOrNot) {
  ScriptedBattle notDrawn;
  ScriptedBattle drawn;
  const std::string off = notDrawn.Play(false);
  const std::string on = drawn.Play(true);
  EXPECT_NE(off.find("end 1"), std::string::npos) << off.substr(off.size() - 80);
  EXPECT_NE(off.find("fired"), std::string::npos);
  EXPECT_EQ(off.find("life 1000 1000"), std::string::npos) << "nobody was hit: a weak test";
  EXPECT_EQ(on, off);
}

}  // namespace
}  // namespace battle_test
