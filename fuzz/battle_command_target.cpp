// Fuzz entry for the battle's commands: the bytes become a seed, a few
// settings, the tanks (people and computers, teams, offline, host or
// client) and a run of commands from every source, valid or not (another
// tank's, out of turn, not finite, a weapon nobody holds, a jet record
// flung out of the world), given between frames of a headless battle on a
// flat land with a small arsenal. After every command and every frame:
// - every tank is inside the world (between the land's side edges, at most
//   a land's height above it and never below its bottom row) with a finite
//   velocity within the same bounds;
// - the move band is finite and no wider than the land, and so is every
//   drive still under way;
// - every selection is an entry the tank holds;
// - each team's purse is what its credit events add up to, and each of its
//   tanks holds what its inventory ledger says: a purchase adds what was
//   paid for, a sale and a death weapon's launch take one, an item used with
//   "Utility Turn" off is taken at once, and the turn's end takes one of
//   what the turn's fire command fired or used (when one is left); no count
//   goes below zero (the "Shell", never used up, is left out);
// - a turn has at most one firing or turn-ending use, items counted, and
//   what it launches is what its fire command used.
// A battle that stays unsettled for a long while (shots, falling land,
// drives, jets, the camera: anything but a person's open move band, which
// waits for its player) is a finding; a battle whose turns still go round
// without coming nearer its end is the simulator's stalemate, not one. The
// same bytes played again give the same trace.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/tank.h"
#include "battle/weapon_catalogue.h"
#include "battle/weapon_def.h"
#include "fuzz/fuzz_targets.h"

namespace {

constexpr i32 kLandW = 240;
constexpr i32 kLandH = 120;
constexpr i32 kGround = 90;
constexpr i32 kFrameCap = 1500;
// Frames a battle may stay unsettled on its own: 240 game seconds, twice
// the longest flight this land and arsenal allow, and every drive and jet.
constexpr i32 kStuckFrames = 900;
constexpr i32 kMaxCommands = 200;
constexpr float kDt = 1.0f / 30.0f;

// A check failed: its name on stderr, then the crash libFuzzer reports.
[[noreturn]] void Finding(const char* check) {
  std::fprintf(stderr, "battle command finding: %s\n", check);
  std::abort();
}

class Bytes {
 public:
  Bytes(const u8* data, size_t size) : m_data(data), m_size(size) {}
  u8 U8() { return m_pos < m_size ? m_data[m_pos++] : 0; }
  u32 U32() {
    u32 v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | U8();
    return v;
  }
  float F32() {
    const u32 bits = U32();
    float f = 0.0f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  bool More() const { return m_pos < m_size; }

 private:
  const u8* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

// Folds what the battle reports into one number, as the simulator's trace does.
struct Trace {
  u64 h = 1469598103934665603ull;
  void Add(u64 v) {
    for (int i = 0; i < 8; ++i) {
      h ^= (v >> (8 * i)) & 0xFF;
      h *= 1099511628211ull;
    }
  }
  void Float(float f) {
    u32 u = 0;
    std::memcpy(&u, &f, sizeof u);
    Add(u);
  }
};

class FuzzHost : public BattleHost {
 public:
  bool client = false;
  bool network = false;
  Trace trace;
  std::map<i32, double> ledger;  // team -> credits its events add up to
  // team -> weapon id -> how many each of its tanks holds (not the Shell)
  std::map<i32, std::map<i32, i32>> held;
  const Battle* battle = nullptr;
  i32 shellId = -1;
  i32 firingsThisTurn = 0;
  i32 launchesThisTurn = 0;
  i32 turnUse = 0;      // the weapon this turn's fire command fired or used
  i32 pendingTeam = 0;  // whose turn's end owes one of pendingUse
  i32 pendingUse = 0;

  FuzzHost() {
    MakeTank(m_body, 20, 8);
    m_turret.Create(6, 2);
    m_turret.Fill(kTeamShadePixel);
    m_wreck.Create(20, 8);
    m_wreck.Fill(0x2104);
  }
  bool AcquireImage(const char* name, Surface** image) override {
    const std::string n(name);
    *image = nullptr;
    if (n.find(" body.bmp") != std::string::npos) *image = &m_body;
    if (n.find(" turret.bmp") != std::string::npos) *image = &m_turret;
    if (n.find(" wreck.bmp") != std::string::npos) *image = &m_wreck;
    return *image != nullptr;
  }
  bool IsNetworkClient() const override { return client; }
  bool IsNetworkGame() const override { return network || client; }
  bool IsNetworkHost() const override { return network && !client; }
  void OnBattleEvent(const BattleEvent& e) override {
    trace.Add(static_cast<u64>(e.type));
    trace.Add(e.tank ? static_cast<u64>(e.tank->m_id) : 0);
    trace.Float(e.value);
    trace.Float(e.angle);
    trace.Float(e.power);
    if (!e.tank || !battle) return;
    const i32 team = e.tank->m_team;
    const WeaponDef* w = battle->FindWeaponById(static_cast<u16>(e.weaponId));
    const bool counted = w && e.weaponId != shellId;
    switch (e.type) {
      case EventCredits:
        ledger[team] += e.value;
        if (counted && e.reason == CreditPurchase) ++held[team][e.weaponId];
        if (counted && e.reason == CreditSale) --held[team][e.weaponId];
        break;
      case EventFound:
        if (counted) ++held[team][e.weaponId];
        break;
      case EventTurnStart:
        // The turn that ended takes one of what it used, when one is left.
        if (pendingUse && held[pendingTeam][pendingUse] > 0) --held[pendingTeam][pendingUse];
        pendingUse = 0;
        firingsThisTurn = launchesThisTurn = 0;
        turnUse = 0;
        break;
      case EventUse:
        if (!w) Finding("a use names a weapon of the catalogue");
        if (w->IsClass(ClassUtility) && !battle->Settings().m_utilityTurn) {
          // Used at once; the turn goes on.
          if (counted) --held[team][e.weaponId];
          break;
        }
        if (++firingsThisTurn > 1) Finding("one firing or turn-ending use per turn");
        turnUse = e.weaponId;
        if (counted) {
          pendingTeam = team;
          pendingUse = e.weaponId;
        }
        break;
      case EventShot:
        if (w && w->Kind() == KindDeath) {
          // A death weapon fires by itself as its owner dies, whatever the
          // turn, and is gone with it.
          if (counted) --held[team][e.weaponId];
        } else if (e.tank == battle->CurrentTank()) {
          if (++launchesThisTurn > 1) Finding("one launch per turn");
          if (e.weaponId != turnUse) Finding("a launch is what the fire command used");
        }
        break;
      default:
        break;
    }
  }

 private:
  static void MakeTank(Surface& s, i32 w, i32 h) {
    s.Create(w, h);
    s.Fill(kTeamColorPixel);
  }
  Surface m_body, m_turret, m_wreck;
};

WeaponDef* AddWeapon(WeaponCatalogue& c, const char* name, const char* type, WeaponKind kind, float cost,
                     float damage, float sucNum = 0.0f) {
  WeaponDef* w = new WeaponDef;
  w->name = name;
  w->type = type;
  w->weaponClass = WeaponClassOf(type);
  w->extType = static_cast<float>(kind);
  w->cost = cost;
  w->damage = damage;
  w->radius = 12.0f;
  w->size = 2.0f;
  w->sucNum = sucNum;
  w->sucSec = 0.3f;
  w->id = static_cast<u16>(c.m_weapons.m_count + 1);
  w->ComputeDerived();
  c.m_weapons.Add(w);
  return w;
}

void CheckRanges(const Battle& battle) {
  const float w = static_cast<float>(battle.Land().Width());
  const float h = static_cast<float>(battle.Land().Height());
  const MatchState& match = battle.Settings().m_matchState;
  if (!(match.m_moveRange >= 0.0f && match.m_moveRange <= w)) Finding("the move band inside the land");
  for (i32 i = 0; i < battle.Tanks().m_count; ++i) {
    const Tank& t = *battle.Tanks().m_data[i];
    if (!(t.m_life >= 0.0f && t.m_life <= t.m_maxLife)) Finding("life within its range");
    if (!(t.m_shield >= 0.0f && t.m_shield <= 1000.0f)) Finding("shield within its range");
    if (!(t.m_armor >= 0.0f && t.m_armor <= 1.0f)) Finding("armour within its range");
    if (!(t.m_hazmat >= 0.0f && t.m_hazmat <= 1.0f)) Finding("hazmat within its range");
    if (!(t.m_angle >= 0.0f && t.m_angle <= 360.0f) || !(t.m_power >= 0.0f && t.m_power <= 1000.0f))
      Finding("the aim within its limits");
    // Inside the world, moving finitely within its bounds.
    const float half = t.m_bodySize.x / 2.0f;
    if (!(t.m_pos.x >= half && t.m_pos.x <= w - half && t.m_pos.y >= -h && t.m_pos.y <= h))
      Finding("every tank inside the world");
    if (!(std::fabs(t.m_vel.x) <= w && std::fabs(t.m_vel.y) <= h)) Finding("a finite velocity within the world's bounds");
    // A drive under way stays within the land.
    if (!(t.m_moveTime >= 0.0f && std::fabs(t.m_moveVel.x * t.m_moveTime) <= w)) Finding("a drive within the land");
    // The selection is an entry the tank holds.
    if (t.m_inventory.m_count > 0 && !(t.m_selected >= 0 && t.m_selected < t.m_inventory.m_count))
      Finding("the selection a held entry");
  }
}

// Each team's purse (every mate holds it) is its start and its credit
// events; each tank holds what its team's inventory ledger says.
void CheckLedger(const Battle& battle, const std::map<i32, double>& start, const FuzzHost& host) {
  for (i32 i = 0; i < battle.Tanks().m_count; ++i) {
    const Tank& t = *battle.Tanks().m_data[i];
    auto s = start.find(t.m_team);
    auto l = host.ledger.find(t.m_team);
    const double want = (s == start.end() ? 0.0 : s->second) + (l == host.ledger.end() ? 0.0 : l->second);
    if (std::fabs(want - t.m_credits) > 1.0 + 1e-4 * std::fabs(want)) Finding("the purse is its credit events");
    std::map<i32, i32> holds;
    for (i32 k = 0; k < t.m_inventory.m_count; ++k)
      if (t.m_inventory.m_data[k]->id != host.shellId) ++holds[t.m_inventory.m_data[k]->id];
    const auto team = host.held.find(t.m_team);
    for (const auto& [id, count] : holds) {
      const i32 owed = team == host.held.end() || !team->second.count(id) ? 0 : team->second.at(id);
      if (count != owed) Finding("the inventory is its ledger");
    }
    if (team != host.held.end())
      for (const auto& [id, count] : team->second) {
        if (count < 0) Finding("no count below zero");
        const auto it = holds.find(id);
        if ((it == holds.end() ? 0 : it->second) != count) Finding("the inventory is its ledger");
      }
  }
}

u64 Play(const u8* data, size_t size) {
  Bytes in(data, size);
  const u32 seed = in.U32();
  const u8 mode = in.U8();
  GameSettings settings;
  settings.m_chatter = 0;
  settings.m_utilityTurn = mode & 1;
  settings.m_buyTime = (mode >> 1) & 3;
  settings.m_crateChance = (mode & 8) ? 30 : 0;
  settings.m_windStrength = (mode & 16) ? 5 : 0;
  MatchState& match = settings.m_matchState;
  match.m_currentRound = 1;
  match.m_currentBattle = 1;
  match.m_numTurns = 1;
  match.m_gameType = GameDeathmatch;

  FuzzHost host;
  host.network = (mode & 32) != 0;
  host.client = (mode & 64) != 0;
  WeaponCatalogue catalogue;
  AddWeapon(catalogue, "Shell", "Shell", KindPlain, 0.0f, 100.0f);
  AddWeapon(catalogue, "Missile", "Missile", KindPlain, 200.0f, 300.0f, 2.0f);
  AddWeapon(catalogue, "Fuel Can", "Utility", KindFuel, 100.0f, 20.0f);
  AddWeapon(catalogue, "Shield", "Utility", KindShield, 100.0f, 400.0f);
  AddWeapon(catalogue, "Repair", "Utility", KindRepair, 100.0f, 200.0f);
  AddWeapon(catalogue, "Jet", "Utility", KindJet, 100.0f, 2.0f);
  AddWeapon(catalogue, "Armour", "Utility", KindArmour, 100.0f, 150.0f);
  AddWeapon(catalogue, "Doom", "Death", KindDeath, 300.0f, 500.0f);
  catalogue.BuildEnabledWeaponList();

  Battle battle(settings, &host);
  host.battle = &battle;
  BattleContent content;
  content.arsenal = &catalogue;
  battle.SetContent(content);
  battle.SetScreenLayout(kLandW, kLandH + 16, 16);
  i16 tops[kLandW];
  for (i16& top : tops) top = static_cast<i16>(kGround);
  if (!battle.ShapeLand(kLandW, kLandH, tops, 0x8410)) return 0;
  battle.SetUpBattleEffects();
  battle.SeedSimulation(seed);
  battle.SeedEffects(seed ^ 0x5A5A5A5Au);
  battle.SetPerTankLevels(true);

  const i32 tanks = 2 + in.U8() % 3;
  for (i32 i = 0; i < tanks; ++i) {
    const u8 b = in.U8();
    const i32 level = (b & 1) ? 1 + (b >> 1) % 10 : 0;
    Tank* t = battle.CreatePlayer(1 + (b >> 5) % 3, level, String("T"), String("Green"), 0);
    if (!t) return 0;
    t->SetScale(1.0f);
    t->m_playState = TankInPlay;
    t->m_pos = Vec2(static_cast<float>(30 + i * (kLandW - 60) / tanks), static_cast<float>(kGround));
    t->m_hullAngle = 270.0f;
    t->m_landed = 1;
    t->m_credits = 1000.0f;
    t->UpdateTurretPivot();
  }
  battle.SetLocalTank(battle.Tanks().m_data[in.U8() % tanks]->m_id);
  std::map<i32, double> start;
  for (i32 i = 0; i < tanks; ++i) start[battle.Tanks().m_data[i]->m_team] = 1000.0;
  battle.GiveStartingWeapons();
  battle.RestartTurnOrder();
  host.ledger.clear();  // the starting purchases are in the purses now
  host.shellId = battle.CatalogueShell() ? battle.CatalogueShell()->id : -1;
  for (i32 i = tanks - 1; i >= 0; --i) {
    const Tank& t = *battle.Tanks().m_data[i];
    start[t.m_team] = t.m_credits;
    std::map<i32, i32>& held = host.held[t.m_team];
    held.clear();
    for (i32 k = 0; k < t.m_inventory.m_count; ++k)
      if (t.m_inventory.m_data[k]->id != host.shellId) ++held[t.m_inventory.m_data[k]->id];
  }

  i32 frame = 0;
  i32 commands = 0;
  i32 stuck = 0;  // frames the battle has been unsettled on its own
  auto check = [&]() {
    CheckRanges(battle);
    CheckLedger(battle, start, host);
  };
  check();
  auto frames = [&](i32 n) {
    for (i32 i = 0; i < n && frame < kFrameCap && match.endGameEvent == 0; ++i, ++frame) {
      BattleFrameInputs inputs;
      inputs.frameCount = static_cast<u32>(frame) * 2;
      battle.SetFrameInputs(inputs);
      battle.UpdateBattleScreen(kDt);
      check();
      u32 unsettled = battle.UnsettledConditions();
      // A person's open move band waits for its player's next command.
      const Tank* current = battle.CurrentTank();
      if (current && current->m_computerLevel == 0) unsettled &= ~static_cast<u32>(SettleMoveRange);
      stuck = unsettled ? stuck + 1 : 0;
      if (stuck >= kStuckFrames) Finding("the battle settles");
    }
  };
  while (in.More() && commands++ < kMaxCommands && frame < kFrameCap && match.endGameEvent == 0) {
    BattleCommand c;
    const u8 head = in.U8();
    c.type = static_cast<u8>(head % (CommandTypeCount + 1));  // one past the last: an unknown type
    const u8 who = in.U8();
    // Mostly a tank of the battle, sometimes an id nobody has.
    c.tankId = (who & 0x80) ? who : battle.Tanks().m_data[who % tanks]->m_id;
    c.entry = static_cast<i8>(in.U8());
    c.weaponId = static_cast<u16>(in.U8() % (catalogue.m_weapons.m_count + 2));
    const u8 flags = in.U8();
    c.keepBand = flags & 1;
    c.withAim = (flags >> 1) & 1;
    c.hasPosition = (flags >> 2) & 1;
    c.keys = flags >> 3;
    const float values[] = {0.0f, 1.0f, -1.0f, 45.0f, 360.0f, 725.5f, -400.0f, 1e30f, NAN, INFINITY};
    auto value = [&]() {
      const u8 v = in.U8();
      return v < 10 ? values[v] : v < 128 ? static_cast<float>(v * 8 - 500) : in.F32();
    };
    c.angle = value();
    c.power = value();
    c.value = value();
    c.position = Vec2(value(), value());
    c.velocity = Vec2(value(), value());
    const u8 src = in.U8();
    const i32 ids[] = {static_cast<i32>(in.U8() % 6), battle.Tanks().m_data[src % tanks]->m_id};
    CommandSource source = src % 3 == 0   ? CommandSource::Local()
                           : src % 3 == 1 ? CommandSource::Peer(ids, 1 + (src >> 7))
                                          : CommandSource::Computer();
    battle.Apply(c, source);
    check();
    frames(in.U8() % 64);
  }
  frames(kFrameCap);
  host.trace.Add(static_cast<u64>(frame));
  host.trace.Add(battle.UnsettledConditions());
  return host.trace.h;
}

}  // namespace

int FuzzBattleCommands(const u8* data, size_t size) {
  if (Play(data, size) != Play(data, size)) Finding("the same bytes give the same trace");
  return 0;
}

std::vector<FuzzBytes> BattleCommandSeeds() {
  std::vector<FuzzBytes> seeds;
  // Offline, with Utility Turn, on a host, on a client, with crates and wind,
  // and with the automatic buyer: a fuel can used, driving, fire after it.
  const u8 modes[] = {0x00, 0x01, 0x21, 0x41, 0x19, 0x07};
  for (u8 mode : modes) {
    // Seed, mode, three tanks (a person of team 1, computers of teams 2 and
    // 3), the person is this device's.
    FuzzBytes b = {0, 0, 0, static_cast<u8>(7 + mode), mode, 1, 0x00, 0x23, 0x45, 0};
    // type, tank, entry, weapon, flags, angle, power, value, position, velocity, source, peer id, frames
    const u8 script[][15] = {
        {10, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},      // buy a fuel can
        {6, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},       // select it
        {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10},      // use it
        {8, 0, 0, 0, 1, 0, 0, 3, 0, 0, 0, 0, 0, 0, 30},      // drive a key's step
        {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10},      // fire again
        {0, 0, 0, 0, 0, 100, 110, 0, 0, 0, 0, 0, 0, 0, 1},   // aim
        {7, 1, 0, 1, 2, 100, 110, 0, 0, 0, 0, 0, 1, 0, 60},  // a peer fires another's tank
        {12, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1},      // the computer shops
        {0, 0, 0, 0, 0, 8, 9, 7, 0, 0, 0, 0, 0, 0, 63},      // not finite
        {9, 0, 0, 0, 0xFC, 0, 0, 0, 7, 6, 5, 4, 1, 0, 63},  // a jet far off the land
    };
    for (const auto& line : script) b.insert(b.end(), line, line + sizeof line);
    seeds.push_back(b);
  }
  // What was used is what the turn's end takes, and a jet record flung out
  // of the world. Each: seed, mode, tanks, the local tank, then commands as
  // above (weapon ids: 1 Shell, 2 Missile, 3 Fuel Can, 6 Jet).
  struct Crafted {
    std::vector<u8> head;
    std::vector<std::vector<u8>> script;
  };
  const Crafted crafted[] = {
      // "Utility Turn" on: a Fuel Can used, the selection wrapped to the
      // Shell while driving, the band driven out.
      {{0, 0, 0, 11, 0x01, 1, 0x00, 0x23, 0x45, 0},
       {{10, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {10, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {6, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
        {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {8, 0, 0, 0, 0, 0, 0, 69, 0, 0, 0, 0, 0, 0, 63}}},
      // "Utility Turn" off: a Fuel Can, then a Missile fired, the Shell
      // selected and the dial turned during the countdown, the band driven out.
      {{0, 0, 0, 12, 0x00, 1, 0x00, 0x23, 0x45, 0},
       {{10, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {10, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {6, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {6, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
        {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {1, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {8, 0, 0, 0, 0, 0, 0, 69, 0, 0, 0, 0, 0, 0, 63}}},
      // A host: two peers' tanks of one team; the first fires a Missile and
      // its mate buys a Fuel Can during the countdown.
      {{0, 0, 0, 13, 0x20, 2, 0x00, 0x02, 0x23, 0x45, 2},
       {{10, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},
        {6, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},
        {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 5},
        {10, 1, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 63}}},
      // ... and during the flight.
      {{0, 0, 0, 14, 0x20, 2, 0x00, 0x02, 0x23, 0x45, 2},
       {{10, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},
        {6, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},
        {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 24},
        {10, 1, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 63}}},
      // A host: a peer's tank jets, stands on the land and sends the jet key
      // up with a velocity of (1e30, 1e30).
      {{0, 0, 0, 15, 0x21, 2, 0x00, 0x23, 0x45, 0x45, 2},
       {{10, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},
        {6, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},
        {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2},
        {9, 0, 0, 0, 12, 0, 0, 0, 70, 74, 7, 7, 1, 1, 63},
        {9, 0, 0, 0, 8, 0, 0, 0, 70, 74, 7, 7, 1, 1, 63}}},
  };
  for (const Crafted& c : crafted) {
    FuzzBytes b = c.head;
    for (const auto& line : c.script) b.insert(b.end(), line.begin(), line.end());
    seeds.push_back(b);
  }
  // The first four turns of a simulator battle (seed 8, computers of levels
  // 2 and 7), each command as this input writes it, its aim to the bit.
  static const u8 kRecordedBattle[] = {
      0, 0, 0, 8, 0, 0, 3, 45, 0,
      0x00, 0x01, 0xff, 0x00, 0x00, 0xff, 0x43, 0x96, 0x1c, 0x0a, 0xff, 0x43, 0x8b, 0x80, 0x00,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00,
      0x06, 0x01, 0x01, 0x00, 0x00, 0xff, 0x43, 0x96, 0x1c, 0x0a, 0xff, 0x43, 0x8b, 0x80, 0x00,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00,
      0x07, 0x01, 0x01, 0x00, 0x00, 0xff, 0x43, 0x96, 0x1c, 0x0a, 0xff, 0x43, 0x8b, 0x80, 0x00,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02,
      0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x43, 0x7f, 0xc4, 0x94, 0xff, 0x43, 0xb4, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00,
      0x06, 0x00, 0x04, 0x00, 0x00, 0xff, 0x43, 0x7f, 0xc4, 0x94, 0xff, 0x43, 0xb4, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00,
      0x07, 0x00, 0x04, 0x00, 0x00, 0xff, 0x43, 0x7f, 0xc4, 0x94, 0xff, 0x43, 0xb4, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x3f,
      0x00, 0x01, 0xff, 0x00, 0x00, 0xff, 0x43, 0x95, 0x7e, 0xa2, 0xff, 0x43, 0x8b, 0x80, 0x00,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00,
      0x06, 0x01, 0x03, 0x00, 0x00, 0xff, 0x43, 0x95, 0x7e, 0xa2, 0xff, 0x43, 0x8b, 0x80, 0x00,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00,
      0x07, 0x01, 0x03, 0x00, 0x00, 0xff, 0x43, 0x95, 0x7e, 0xa2, 0xff, 0x43, 0x8b, 0x80, 0x00,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x3f,
      0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x43, 0x6d, 0x1f, 0x12, 0xff, 0x43, 0xc8, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00,
      0x06, 0x00, 0x02, 0x00, 0x00, 0xff, 0x43, 0x6d, 0x1f, 0x12, 0xff, 0x43, 0xc8, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00,
      0x07, 0x00, 0x02, 0x00, 0x00, 0xff, 0x43, 0x6d, 0x1f, 0x12, 0xff, 0x43, 0xc8, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x3f,
  };
  seeds.emplace_back(kRecordedBattle, kRecordedBattle + sizeof kRecordedBattle);
  return seeds;
}
