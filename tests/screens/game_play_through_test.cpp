// The whole game, played once from a first start to quit as a person plays
// it, on the data the build made, through input alone: the menus set up two
// people and two computer players (names typed, tank types chosen), the
// people shop in the weapons depot, aim with the power slider, the angle dial
// and the keys, change weapons, fire, drive a tank to a crate and collect it,
// and the computer players take their turns in between until the battle's
// results show; then Battle Heroes, a key rebound in Customize Controls, every
// About page, a screen shot by its key, and the quit. Checked: the states
// passed, what was drawn and heard on the way, and the files the game leaves
// in its folder, read back by a second start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"
#include "engine/graphics/image_codecs.h"
#include "engine/graphics/pixel_memory.h"
#include "game/control_actions.h"
#include "game/high_score_table.h"
#include "game/menu_page.h"
#include "screens/about_screen.h"
#include "screens/battle_fixture.h"
#include "screens/battle_panel_layout.h"
#include "screens/customize_controls.h"
#include "screens/play_through_fixture.h"
#include "screens/player_settings_screen.h"
#include "battle/battle_probe.h"

namespace {

using namespace battle_fixture;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr const char* kFuel = "Fuel Can";
constexpr int kFuelToBuy = 5;
constexpr int kRounds = 4;
// A frame cap that only stops a battle that never ends.
constexpr int kBattleFrameCap = 30000;
constexpr i32 kScreenShotKey = 'P';
// The two people's names, typed in Player Settings.
constexpr const char* kPeople[2] = {"Ada", "Brom"};

std::string NameOf(const PlayerRoster& roster, i32 player) {
  String name;
  roster.GetName(name, player);
  return name.CStr();
}
std::string TypeOf(const PlayerRoster& roster, i32 player) {
  String type;
  roster.GetTankType(type, player);
  return type.CStr();
}

class GamePlayThrough : public play_through::PlayThroughTest {
 protected:
  Battle& B() { return game->m_battle; }
  MatchState& Match() { return game->m_matchState; }
  BattlePanelLayout Panel() const { return PanelOf(*game).Layout(); }
  AboutScreen& About() { return static_cast<AboutScreen&>(game->ScreenFor(StateAbout)); }
  CustomizeControlsScreen& Controls() { return static_cast<CustomizeControlsScreen&>(*game->m_controlsOverlay); }
  PlayerSettingsScreen& PlayerSettings() {
    return static_cast<PlayerSettingsScreen&>(game->ScreenFor(StatePlayerSettings));
  }
  // The weapon a tank has selected, or null.
  static WeaponDef* Selected(const Tank& tank) {
    const GrowArray<WeaponDef*>& inv = tank.m_inventory;
    return tank.m_selected >= 0 && tank.m_selected < inv.m_count ? inv.m_data[tank.m_selected] : nullptr;
  }
  static int CountOwnedId(const Tank& tank, u16 id) {
    int n = 0;
    for (i32 i = 0; i < tank.m_inventory.m_count; ++i) n += tank.m_inventory.m_data[i]->id == id;
    return n;
  }
  static int CountOwned(const Tank& tank, const char* name) {
    int n = 0;
    for (i32 i = 0; i < tank.m_inventory.m_count; ++i) n += tank.m_inventory.m_data[i]->name.Equals(name);
    return n;
  }

  // ---- Menus ----
  // The entry's page after the tap, one frame later.
  void Choose(const char* label) {
    TapEntry(label);
    DrawFrames(1);
  }
  // Steps a value entry until its value text reads `value`.
  void StepTo(const char* label, const char* value, Side side) {
    for (int i = 0; i < 60; ++i) {
      const testing_support::CapturedText* entry = FindLabel(label);
      ASSERT_NE(entry, nullptr) << label << "\n" << texts.Dump();
      for (const testing_support::CapturedText& t : texts.Texts())
        if (t.y == entry->y && t.text == value && (t.flags & TextRight)) return;
      TapEntry(label, side);
      DrawFrames(1, 100);
    }
    FAIL() << label << " never showed " << value;
  }

  // ---- The battle ----
  void BattleFrames(int count) { DrawFrames(count, kFrameMs); }
  // The person's turn waits for input: their tank aims, nothing moves.
  bool PersonToPlay() {
    const Tank* t = B().CurrentTank();
    return game->m_state == StateBattle && t && t->m_computerLevel == 0 && !t->m_dead &&
           Match().endGameEvent == 0 && Match().m_turnPhase == TurnAiming && Match().m_startCountdown <= 0.0f &&
           B().IsBattleSettled();
  }
  // Runs frames until the tank stands still again.
  void WaitForRest(const Tank& tank) {
    for (int i = 0; i < 600 && (tank.m_moveTime > 0.0f || !tank.m_landed); ++i) BattleFrames(1);
  }
  // Turns the wheel until the tank's selection is the named weapon; false
  // when it owns none.
  bool WheelTo(Tank& tank, const char* name) {
    for (int i = 0; i <= tank.m_inventory.m_count; ++i) {
      const WeaponDef* w = Selected(tank);
      if (w && w->name.Equals(name)) return true;
      WheelTurn(-1);
    }
    return false;
  }

  // Opens the depot with the "$" of the panel, picks the fuel from the
  // table (wheel when it is not shown) and buys with taps on "Buy".
  void ShopForFuel(Tank& tank) {
    StylusTap(Panel().buyPart);
    ASSERT_EQ(DepotOf(*game).m_open, 1) << "the $ opens the depot";
    BattleFrames(1);
    ASSERT_TRUE(texts.Has("WEAPONS DEPOT")) << texts.Dump();
    char credits[32];
    std::snprintf(credits, sizeof credits, "Credits %.0f", static_cast<double>(tank.m_credits));
    EXPECT_TRUE(texts.Has(credits)) << credits << "\n" << texts.Dump();
    const float before = tank.m_credits;

    const GrowArray<WeaponDef*>& list = game->m_weaponCatalogue.m_enabledWeapons;
    auto selectedName = [&]() -> std::string {
      const i32 s = DepotOf(*game).m_selected;
      return s >= 0 && s < list.m_count ? list.m_data[s]->name.CStr() : "";
    };
    // A tap on the row selects it (a tap on the selected row would buy).
    if (selectedName() != kFuel && texts.Has(kFuel)) TapText(kFuel);
    for (int i = 0; i < list.m_count && selectedName() != kFuel; ++i) WheelTurn(-1);
    ASSERT_EQ(selectedName(), kFuel);
    const float cost = list.m_data[DepotOf(*game).m_selected]->cost;
    BattleFrames(1);
    for (int i = 0; i < kFuelToBuy; ++i) {
      TapText("Buy");
      AdvanceMs(100);
    }
    BattleFrames(1);
    EXPECT_EQ(CountOwned(tank, kFuel), kFuelToBuy);
    EXPECT_FLOAT_EQ(tank.m_credits, before - kFuelToBuy * cost);
    std::snprintf(credits, sizeof credits, "Credits %.0f", static_cast<double>(tank.m_credits));
    EXPECT_TRUE(texts.Has(credits)) << "the depot shows what is left: " << credits << "\n" << texts.Dump();
    TapText("Close");
    EXPECT_EQ(DepotOf(*game).m_open, 0);
    BattleFrames(1);
  }

  // The nearest crate on the land, or null.
  const Crate* LandedCrate(const Tank& tank) {
    const Crate* best = nullptr;
    for (i32 i = 0; i < Probe(B()).m_crates.m_count; ++i) {
      const Crate& c = Probe(B()).m_crates.m_data[i];
      if (!c.landed || c.type == CrateMine) continue;
      if (!best || std::fabs(c.x - tank.m_pos.x) < std::fabs(best->x - tank.m_pos.x)) best = &c;
    }
    return best;
  }
  // Fuel, then taps in the green band toward the crate, as often as the
  // fuel lasts; true once the crate was collected.
  bool DriveToCrate(Tank& tank) {
    const Crate* crate = LandedCrate(tank);
    if (!crate) return false;
    const u16 id = crate->id;
    auto present = [&]() {
      for (i32 i = 0; i < Probe(B()).m_crates.m_count; ++i)
        if (Probe(B()).m_crates.m_data[i].id == id) return true;
      return false;
    };
    Listen();
    for (int leg = 0; leg < kFuelToBuy && present(); ++leg) {
      if (!WheelTo(tank, kFuel)) break;
      StylusTap(Panel().fireHit);
      if (Match().m_moveRange <= 0.0f) break;  // could not drive
      EXPECT_EQ(Match().m_turnPhase, TurnAiming) << "an item does not end the turn";
      BattleFrames(1);
      const Crate* target = nullptr;
      for (i32 i = 0; i < Probe(B()).m_crates.m_count; ++i)
        if (Probe(B()).m_crates.m_data[i].id == id) target = &Probe(B()).m_crates.m_data[i];
      if (!target) break;
      const float range = Match().m_moveRange;
      const float x = std::clamp(target->x, tank.m_pos.x - range + 1.0f, tank.m_pos.x + range - 1.0f);
      const int sx = static_cast<int>(x - Probe(B()).m_cameraX);
      const int centreY = static_cast<int>(tank.GetCenterF().y - Probe(B()).m_cameraY);
      // Above the tank, or below it where a speech bubble takes the touch.
      for (int dy : {-40, 30, -70}) {
        if (Match().m_moveRange <= 0.0f) break;
        StylusTap(sx, std::clamp(centreY + dy, 40, kHeight - game->m_panelHeight - 1));
      }
      EXPECT_EQ(Match().m_moveRange, 0.0f) << "a tap in the band drives there and closes it";
      for (int i = 0; i < 600 && present() && (tank.m_moveTime > 0.0f || !tank.m_landed); ++i) BattleFrames(1);
    }
    if (present()) return false;
    // The message waits behind a bubble already shown (a taunt) until that
    // one has had its time.
    BattleFrames(1);
    for (int i = 0; i < 300 && !texts.FindContaining("You "); ++i) BattleFrames(1);
    return true;
  }

  // The aim that drops a shot on the target from the tank's muzzle, in
  // whole degrees and power points; false when no elevation reaches it.
  bool AimAt(const Tank& tank, const Tank& target, int* angle, int* power) {
    const Vec2 m = tank.ComputeMuzzlePos();
    const Vec2 t = target.GetCenterF();
    const float dx = t.x - m.x, dy = t.y - m.y;
    const float g = Match().m_gravity;
    const float scale = Match().m_matchPowerScale * 0.1f;
    for (int elevation : {45, 55, 35, 65, 25, 75}) {
      const float e = static_cast<float>(elevation) * 3.14159265f / 180.0f;
      const float c = std::cos(e);
      const float denominator = 2.0f * c * c * (dy + std::fabs(dx) * std::tan(e));
      if (denominator <= 0.0f) continue;
      const float speed = std::sqrt(g * dx * dx / denominator);
      const int p = static_cast<int>(std::lround(speed / scale));
      if (p < 50 || p > 1000) continue;
      *power = p;
      *angle = dx >= 0.0f ? 360 - elevation : 180 + elevation;
      return true;
    }
    return false;
  }
  Tank* NearestEnemy(const Tank& tank) {
    Tank* best = nullptr;
    for (i32 i = 0; i < Probe(B()).m_tanks.m_count; ++i) {
      Tank* t = Probe(B()).m_tanks.m_data[i];
      if (t->m_team == tank.m_team || t->m_dead) continue;
      if (!best || std::fabs(t->m_pos.x - tank.m_pos.x) < std::fabs(best->m_pos.x - tank.m_pos.x)) best = t;
    }
    return best;
  }
  // Power on the slider, then the Up and Down keys; the angle on the dial's
  // ring, then its + and - buttons.
  void SetAim(Tank& tank, int angle, int power) {
    const BattlePanelLayout l = Panel();
    StylusTap(l.powerCell);
    ASSERT_EQ(PanelOf(*game).m_powerSliderOpen, 1);
    BattleFrames(1);
    const Rect& bar = l.sliderBar;
    const int barY = bar.top + static_cast<int>((1.0f - static_cast<float>(power) / 1000.0f) * 78.0f);
    StylusTap(bar.left + (bar.right - bar.left) / 2, std::clamp(barY, bar.top, bar.bottom - 1));
    EXPECT_NEAR(tank.m_power, static_cast<float>(power), 20.0f) << "the slider sets the power roughly";
    for (int i = 0; i < 100 && std::lround(tank.m_power) != power; ++i)
      PushKey(KeyOf(tank.m_power < static_cast<float>(power) ? ControlUp : ControlDown));
    EXPECT_EQ(std::lround(tank.m_power), power);
    StylusTap(l.powerCell);
    EXPECT_EQ(PanelOf(*game).m_powerSliderOpen, 0);

    StylusTap(l.anglePart);
    ASSERT_EQ(PanelOf(*game).m_angleDialOpen, 1);
    BattleFrames(1);
    const float a = static_cast<float>(angle) * 3.14159265f / 180.0f;
    auto off = [&]() {
      float d = tank.m_angle - static_cast<float>(angle);
      while (d > 180.0f) d -= 360.0f;
      while (d < -180.0f) d += 360.0f;
      return d;
    };
    // The dial stands over the land: a tank (or its speech bubble) under
    // the point takes the tap first, so the ring is tried further in or out.
    for (const float radius : {30.0f, 25.0f, 35.0f, 23.0f}) {
      const int rx = l.dialCentre.x + static_cast<int>(std::lround(radius * std::cos(a)));
      const int ry = l.dialCentre.y + static_cast<int>(std::lround(radius * std::sin(a)));
      StylusTap(rx, ry);
      if (std::fabs(off()) < 5.0f) break;
    }
    EXPECT_NEAR(off(), 0.0f, 5.0f) << "the dial sets the angle roughly";
    for (int i = 0; i < 20 && std::fabs(off()) >= 0.5f; ++i) {
      StylusTap(off() < 0.0f ? l.dialPlus : l.dialMinus);
      AdvanceMs(100);
    }
    EXPECT_LT(std::fabs(off()), 0.5f);
    StylusTap(l.anglePart);
    EXPECT_EQ(PanelOf(*game).m_angleDialOpen, 0);
  }

  // One turn of a person: shopping on their first turn, the crate while
  // none was collected, then a shot at the nearest enemy with a weapon
  // that is not an item.
  void PlayPersonsTurn() {
    Tank& tank = *B().CurrentTank();
    // The tutorial's tips come first; the "Show tutorial" key puts them away.
    if (game->m_helpPopups.Count() > 0) {
      PushKey(KeyOf(ControlShowTutorial));
      ASSERT_EQ(game->m_helpPopups.Count(), 0);
    }
    if (shoppers.empty()) {
      // A look at the in-game menu first, and back to the battle.
      PushKey(KeyOf(ControlExit));
      ASSERT_EQ(game->m_state, StateGameMenu);
      BattleFrames(1);
      TapEntry("Resume");
      ASSERT_EQ(game->m_state, StateBattle);
      BattleFrames(1);
    }
    if (std::find(shoppers.begin(), shoppers.end(), &tank) == shoppers.end()) {
      shoppers.push_back(&tank);
      ShopForFuel(tank);
    }
    if (!crateCollected) {
      const Crate* crate = LandedCrate(tank);
      if (crate && CountOwned(tank, kFuel) > 0) {
        const Crate seen = *crate;
        const float credits = tank.m_credits, life = tank.m_life;
        const i32 owned = CountOwnedId(tank, seen.value);
        if (DriveToCrate(tank)) {
          crateCollected = true;
          crateEffect = CrateEffectSeen(seen, tank, credits, life, owned);
        }
      }
    }
    // Back from the fuel to a weapon: the "Next weapon" key first, the
    // wheel for the rest.
    PushKey(KeyOf(ControlNextWeapon));
    for (int i = 0; i <= tank.m_inventory.m_count; ++i) {
      const WeaponDef* w = Selected(tank);
      if (w && !w->IsClass(ClassUtility) && w->Kind() != KindDeath && w->Kind() != KindMine) break;
      WheelTurn(1);
    }
    const WeaponDef* weapon = Selected(tank);
    ASSERT_NE(weapon, nullptr);
    ASSERT_FALSE(weapon->IsClass(ClassUtility)) << weapon->name.CStr();
    if (Tank* enemy = NearestEnemy(tank)) {
      int angle = 0, power = 0;
      if (AimAt(tank, *enemy, &angle, &power)) SetAim(tank, angle, power);
    }
    fireSounds.push_back(weapon->soundFire.CStr());
    hitSounds.push_back(weapon->soundHit.CStr());
    // FIRE on even turns, the "Fire cannon" key on odd ones.
    if (personTurns++ % 2 == 0)
      StylusTap(Panel().fireHit);
    else
      PushKey(KeyOf(ControlFireCannon));
    EXPECT_EQ(Match().m_turnPhase, TurnCountdown) << "the shot counts down";
  }

  // What a collected crate did, as the player sees it: the message above
  // the tank and the change to the tank.
  std::string CrateEffectSeen(const Crate& crate, const Tank& tank, float credits, float life, i32 owned) {
    const testing_support::CapturedText* said = texts.FindContaining("You ");
    const std::string message = said ? said->text : "";
    switch (crate.type) {
      case CrateCredits:
        EXPECT_FLOAT_EQ(tank.m_credits, credits + crate.value);
        EXPECT_EQ(message, "You found " + std::to_string(crate.value) + " credits.") << texts.Dump();
        break;
      case CrateWeapon:
        EXPECT_EQ(CountOwnedId(tank, crate.value), owned + 1) << "the crate's weapon joins the inventory";
        EXPECT_EQ(message.rfind("You found a ", 0), 0u) << message << "\n" << texts.Dump();
        break;
      case CrateHealth:
        EXPECT_GE(tank.m_life, life);
        EXPECT_EQ(message.rfind("You gained ", 0), 0u) << message << "\n" << texts.Dump();
        break;
      default:  // a hidden bomb goes off under the tank
        EXPECT_LT(tank.m_life, life);
        break;
    }
    if (crate.type != CrateBomb) {
      EXPECT_GE(sounds.Count("RobotLimb5.wav"), 1) << "the pick-up sound";
    }
    return message;
  }

  // ---- The steps of the evening, each ending where it says ----

  // The splash, then the content and the main menu.
  void StartTheGame() {
    ASSERT_TRUE(StartFresh(kWidth, kHeight)) << Error();
    DrawFrames(3);
    ASSERT_EQ(game->m_state, StateMainMenu);
    ASSERT_TRUE(texts.Has("Play")) << texts.Dump();
  }

  // Settings: a crate every turn, items that leave the turn going, and the
  // players' own shopping. Ends on the settings page.
  void ChangeTheRules() {
    Choose("Settings");
    ASSERT_EQ(game->m_menu.m_currentPage, MenuPageSettings);
    Choose("Gameplay Options");
    ASSERT_EQ(game->m_menu.m_currentPage, MenuPageGameplay);
    StepTo("Crates", "100", Side::Up);
    EXPECT_EQ(game->m_crateChance, 100);
    TapEntry("Utility Turn");
    DrawFrames(1);
    EXPECT_EQ(game->m_utilityTurn, 0);
    Choose("Done");
    Choose("Economy Options");
    ASSERT_EQ(game->m_menu.m_currentPage, MenuPageEconomy);
    StepTo("Buy Time", "Anytime", Side::Up);
    EXPECT_EQ(game->m_buyTime, BuyAnytime);
    Choose("Done");
    ASSERT_EQ(game->m_menu.m_currentPage, MenuPageSettings);
    Listen();
    EXPECT_TRUE(Heard("click.wav")) << "the menu clicks";
  }

  // Player Settings: the first two players' names typed and tank types
  // chosen with the type button. Ends on the main page.
  void NameThePlayers() {
    Choose("Customize Players");
    ASSERT_EQ(game->m_state, StatePlayerSettings);
    const std::string firstType = TypeOf(game->m_roster, 0);
    for (int p = 0; p < 2; ++p) {
      if (p > 0) {
        TapText(">");
        DrawFrames(1);
      }
      ASSERT_EQ(PlayerSettings().m_selectedPlayer, p);
      for (size_t i = NameOf(game->m_roster, p).size(); i > 0; --i) TypeText("\b");
      TypeText(kPeople[p]);
      for (int t = 0; t <= p; ++t) {
        DrawFrames(1);
        TapText(TypeOf(game->m_roster, p));
      }
      DrawFrames(1);
      EXPECT_TRUE(texts.Has("Player " + std::to_string(p + 1) + ": " + kPeople[p])) << texts.Dump();
      chosenTypes.push_back(TypeOf(game->m_roster, p));
      EXPECT_TRUE(texts.Has(chosenTypes.back())) << "the type button shows the choice";
    }
    EXPECT_NE(chosenTypes[0], chosenTypes[1]);
    EXPECT_NE(chosenTypes[0], firstType) << "a tap on the type moves to the next model";
    Listen();
    EXPECT_EQ(Heard("typing.wav"), game->m_noKeyboard != 0) << "typing ticks on a device without a keyboard";
    TapText("Done");
    ASSERT_EQ(game->m_state, StateMainMenu);
    DrawFrames(1);
    EXPECT_EQ(game->m_menu.m_currentPage, MenuPageSettings);
    Choose("Done");
    ASSERT_EQ(game->m_menu.m_currentPage, MenuPageMain);
  }

  // Play: two people, two computer players, a short Rounds battle on one
  // screen of land; "Start Game" loads it. Ends in the battle.
  void StartANewGame() {
    Choose("Play");
    ASSERT_EQ(game->m_menu.m_currentPage, MenuPagePlay);
    StepTo("Humans", "2", Side::Up);
    StepTo("Computers", "2", Side::Up);
    StepTo("Game Type", "Rounds", Side::Up);
    StepTo("Rounds", std::to_string(kRounds).c_str(), Side::Down);
    StepTo("Land Size", "1 Screen", Side::Down);
    Listen();
    TapEntry("Start Game");
    ASSERT_EQ(game->m_state, StateLoading);
    EXPECT_EQ(sounds.Count("Mechanismus4.wav"), 1) << "Start Game sounds";
    Listen();
    DrawFrames(1);
    EXPECT_TRUE(texts.Has("Loading...")) << texts.Dump();
    DrawFrames(1);
    ASSERT_EQ(game->m_state, StateBattle) << Error();
    ASSERT_EQ(Probe(B()).m_tanks.m_count, 4);
    int people = 0;
    for (i32 i = 0; i < 4; ++i) {
      const Tank& t = *Probe(B()).m_tanks.m_data[i];
      if (t.m_computerLevel != 0) continue;
      const int p = t.m_name.Equals(kPeople[0]) ? 0 : 1;
      ++people;
      EXPECT_TRUE(t.m_name.Equals(kPeople[p])) << t.m_name.CStr();
      EXPECT_TRUE(t.m_model.Equals(chosenTypes[p].c_str())) << t.m_model.CStr();
    }
    EXPECT_EQ(people, 2);
  }

  // The battle by input, the computer players' turns in between, until its
  // results show.
  void PlayTheBattle() {
    int frames = 0;
    int computerTurns = 0;
    const Tank* lastTurn = nullptr;
    for (; frames < kBattleFrameCap && game->m_state == StateBattle && Match().endGameEvent == 0; ++frames) {
      if (PersonToPlay()) {
        PlayPersonsTurn();
        if (HasFatalFailure()) return;
      }
      const Tank* now = B().CurrentTank();
      if (now != lastTurn && now && now->m_computerLevel != 0) ++computerTurns;
      lastTurn = now;
      BattleFrames(1);
    }
    Listen();
    ASSERT_EQ(Match().endGameEvent, 1) << "after " << frames << " frames, round " << Match().m_currentRound;
    EXPECT_EQ(shoppers.size(), 2u) << "both people shopped";
    EXPECT_GE(personTurns, 2 * kRounds);
    EXPECT_GT(computerTurns, 0);
    EXPECT_TRUE(crateCollected) << "a person drove to a crate";
    RecordProperty("crate", crateEffect);
    for (const std::string& s : fireSounds) EXPECT_TRUE(s.empty() || Heard(s)) << "fired: " << s;
    EXPECT_TRUE(Heard("Panel1.wav")) << "the depot's sale";
    EXPECT_TRUE(Heard("Pipe1.wav")) << "the fuel";
    bool exploded = false;
    for (const std::string& s : hitSounds) exploded = exploded || Heard(s);
    EXPECT_TRUE(exploded) << "a person's shot exploded";
  }

  // The results: the verdict, the winner, the way on. Ends on the main page.
  void SeeTheResults() {
    BattleFrames(30);
    ASSERT_NE(Probe(B()).m_winner, nullptr);
    const std::string winner = Probe(B()).m_winner->m_name.CStr();
    const bool personWon = Probe(B()).m_winner->m_computerLevel == 0;
    EXPECT_TRUE(texts.Has(personWon ? "Victory!" : "Defeat!")) << texts.Dump();
    EXPECT_TRUE(texts.Has(winner + " wins the battle!")) << texts.Dump();
    EXPECT_TRUE(texts.Has("Click anywhere to continue.")) << texts.Dump();
    Listen();
    EXPECT_TRUE(Heard(personWon ? "battle won.wav" : "battle lost.wav"));
    StylusTap(kWidth / 2, kHeight / 2);
    ASSERT_EQ(game->m_state, StateMainMenu);
    DrawFrames(1);
    EXPECT_EQ(game->m_battlesPlayed, 1u);
    EXPECT_EQ(game->m_wins + game->m_losses, 1u);
  }

  // High Scores: the table of a Rounds game and the player's record.
  void VisitTheBattleHeroes() {
    Choose("High Scores");
    ASSERT_EQ(game->m_state, StateBattleHeroes);
    EXPECT_TRUE(texts.Has("Battle Heroes"));
    EXPECT_TRUE(texts.Has("Score")) << "a Rounds game ranks by score";
    if (g_heroScores.Count() > 0) {
      const std::string best = g_heroScores.m_names.m_data[0].CStr();
      EXPECT_TRUE(best == kPeople[0] || best == kPeople[1]) << best;
      EXPECT_TRUE(texts.Has("1. " + best)) << texts.Dump();
    } else {
      EXPECT_TRUE(texts.Has("No heroes yet.")) << texts.Dump();
    }
    char record[64];
    std::snprintf(record, sizeof record, "%u Battles Won - %u Lost", game->m_wins, game->m_losses);
    EXPECT_TRUE(texts.Has(record)) << texts.Dump();
    TapText("Exit");
    ASSERT_EQ(game->m_state, StateMainMenu);
    DrawFrames(1);
  }

  // Customize Controls: one pass over the actions, the screen shot bound to
  // a key of its own, every other key given as it was. Ends on the main page.
  void BindTheScreenShotKey() {
    Choose("Settings");
    Choose("Customize Controls");
    ASSERT_EQ(game->m_controlsScreenOpen, 1);
    DrawFrames(1);
    EXPECT_TRUE(texts.Has("Customize Controls"));
    EXPECT_EQ(KeyOf(ControlScreenShot), -1) << "no key takes screen shots at first";
    std::vector<i32> keysBefore;
    for (i32 a = 0; a < ControlActionCount; ++a) keysBefore.push_back(KeyOf(a));
    TapText("Customize");
    ASSERT_EQ(Controls().m_definingAction, 0);
    for (int step = 0; step < ControlActionCount && Controls().m_definingAction >= 0; ++step) {
      DrawFrames(1);
      const i32 action = Controls().m_definingAction;
      const std::string prompt =
          std::string("Press a button to define \"") + game->m_controls.GetActionName(action) + "\".";
      EXPECT_TRUE(texts.Has(prompt)) << texts.Dump();
      if (action == ControlScreenShot)
        PushKey(kScreenShotKey);
      else if (keysBefore[action] == -1)
        StylusTap(kWidth / 2, kHeight / 2);  // left unassigned
      else
        PushKey(keysBefore[action]);
    }
    ASSERT_EQ(Controls().m_definingAction, -1);
    for (i32 a = 0; a < ControlActionCount; ++a)
      EXPECT_EQ(KeyOf(a), a == ControlScreenShot ? kScreenShotKey : keysBefore[a]) << a;
    EXPECT_TRUE(std::filesystem::exists(dir.Host("controls.dat"))) << "a whole pass saves";
    DrawFrames(1);
    TapText("Done");
    EXPECT_EQ(game->m_controlsScreenOpen, 0);
    DrawFrames(1);
    Choose("Done");
    ASSERT_EQ(game->m_menu.m_currentPage, MenuPageMain);
  }

  // About: every page, forward with its button, and back to the menu.
  void ReadTheAboutPages() {
    Choose("About");
    ASSERT_EQ(game->m_state, StateAbout);
    EXPECT_TRUE(texts.Has("Barrowgun was produced by")) << texts.Dump();
    const i32 lastPage = About().m_pages.m_count + 1;
    ASSERT_GE(About().m_pages.m_count, 1) << "about.txt has pages";
    for (i32 page = 1; page <= lastPage; ++page) {
      TapText("\\/");
      DrawFrames(1);
      ASSERT_EQ(About().m_page, page);
      if (page == 1) {
        EXPECT_TRUE(texts.Has("Statistics")) << texts.Dump();
        EXPECT_TRUE(texts.FindContaining("Battles: ") != nullptr);
      } else {
        EXPECT_TRUE(texts.Has(About().m_pages.m_data[page - 2].CStr())) << "page " << page;
      }
    }
    TapText("\\/");
    EXPECT_EQ(About().m_page, lastPage) << "the last page stays";
    TapText("Exit");
    ASSERT_EQ(game->m_state, StateMainMenu);
    DrawFrames(1);
  }

  // The screen-shot key: the next free "shotNNNN.jpg", a JPEG of the screen.
  void TakeAScreenShot(const char* expectedName) {
    PushKey(kScreenShotKey);
    const std::string shot = dir.Host(expectedName);
    ASSERT_TRUE(std::filesystem::exists(shot)) << expectedName;
    const std::string bytes = game_fixture::ReadFile(shot);
    u16* pixels = nullptr;
    i32 w = 0, h = 0;
    ASSERT_EQ(DecodeJpeg(reinterpret_cast<const u8*>(bytes.data()), static_cast<u32>(bytes.size()), &pixels, &w, &h),
              S_OK);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    FreePixels(pixels);
  }

  // "Exit" on the main page: the next frame ends the message loop, and the
  // exit (as the framework runs it) saves and fails nothing.
  void Quit() {
    TapEntry("Exit");
    EXPECT_EQ(game->m_quit, 1);
    AdvanceMs(kFrameMs);
    EXPECT_EQ(game->DrawFrame(), E_FAIL) << "the quit ends the message loop";
    EXPECT_EQ(game->ExitInstance(), S_OK);
    EXPECT_FALSE(game->HasFailed()) << "the program's exit code would be 1: " << Error();
  }

  // log.txt: written, and no resource or other failure in it.
  void CheckTheLog() {
    ASSERT_TRUE(std::filesystem::exists(dir.Host("log.txt")));
    const std::string log = game_fixture::ReadFile(dir.Host("log.txt"));
    EXPECT_NE(log.find("Saved settings"), std::string::npos) << log;
    EXPECT_EQ(log.find("Failed to acquire resource"), std::string::npos) << log;
    for (const char* bad : {"Error", "error", "FAILED", "Failed"})
      EXPECT_EQ(log.find(bad), std::string::npos) << bad << "\n" << log;
  }

  // A second start reads back the players, the rules and the key binding.
  void StartAgainAndReadBack() {
    ASSERT_TRUE(StartFresh(kWidth, kHeight)) << Error();
    EXPECT_EQ(NameOf(game->m_roster, 0), kPeople[0]);
    EXPECT_EQ(NameOf(game->m_roster, 1), kPeople[1]);
    EXPECT_EQ(TypeOf(game->m_roster, 0), chosenTypes[0]);
    EXPECT_EQ(TypeOf(game->m_roster, 1), chosenTypes[1]);
    EXPECT_EQ(game->m_numHumans, 2);
    EXPECT_EQ(game->m_numComputers, 2);
    EXPECT_EQ(game->m_crateChance, 100);
    EXPECT_EQ(game->m_battlesPlayed, 1u);
    DrawFrames(3);
    ASSERT_EQ(game->m_state, StateMainMenu);
    EXPECT_EQ(KeyOf(ControlScreenShot), kScreenShotKey) << "controls.dat was read";
  }

  std::vector<std::string> chosenTypes;  // the tank types picked for the two people
  std::vector<const Tank*> shoppers;
  bool crateCollected = false;
  std::string crateEffect;
  int personTurns = 0;
  std::vector<std::string> fireSounds;
  std::vector<std::string> hitSounds;
  std::vector<std::string> heard;  // every effect of the evening, in order
  // What was played since the last call joins what was heard.
  void Listen() {
    heard.insert(heard.end(), sounds.Played().begin(), sounds.Played().end());
    sounds.Clear();
  }
  bool Heard(const std::string& name) const { return std::find(heard.begin(), heard.end(), name) != heard.end(); }
};

TEST_F(GamePlayThrough, AFirstEveningFromStartToQuitThroughInputAlone) {
#ifndef BG_DATA_PAK
  GTEST_SKIP() << "this test program is built without BG_DATA_PAK";
#else
  ASSERT_NO_FATAL_FAILURE(StartTheGame());
  ASSERT_NO_FATAL_FAILURE(ChangeTheRules());
  ASSERT_NO_FATAL_FAILURE(NameThePlayers());
  ASSERT_NO_FATAL_FAILURE(StartANewGame());
  ASSERT_NO_FATAL_FAILURE(PlayTheBattle());
  ASSERT_NO_FATAL_FAILURE(SeeTheResults());
  ASSERT_NO_FATAL_FAILURE(VisitTheBattleHeroes());
  ASSERT_NO_FATAL_FAILURE(BindTheScreenShotKey());
  ASSERT_NO_FATAL_FAILURE(ReadTheAboutPages());
  ASSERT_NO_FATAL_FAILURE(TakeAScreenShot("shot0000.jpg"));
  ASSERT_NO_FATAL_FAILURE(Quit());
  EXPECT_EQ(states, (std::vector<i32>{StateSplash, StateMainMenu, StatePlayerSettings, StateMainMenu, StateLoading,
                                      StateBattle, StateGameMenu, StateBattle, StateMainMenu, StateBattleHeroes,
                                      StateMainMenu, StateAbout, StateMainMenu}));
  CheckTheLog();
  game.reset();

  ASSERT_NO_FATAL_FAILURE(StartAgainAndReadBack());
  ASSERT_NO_FATAL_FAILURE(TakeAScreenShot("shot0001.jpg"));
  game->ExitInstance();
#endif
}

}  // namespace
