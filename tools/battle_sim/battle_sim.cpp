/*
 * Plays computer-only games without a screen and reports what each game did. SimGame::State owns
 * the settings, the host, the battle and the observer. The host hands every battle event to the
 * GameObserver, which hashes a trace, counts weapon use and kills, and records violated rules:
 * value ranges, team parity, the credit ledger, one turn a round, and how a battle ended and who
 * won. The calls must come in order: Start builds the settings, wires content, seeds and creates
 * the tanks; Frame steps the battle until the cap, a quit or the game's end; Finish fills the
 * report. RunBattle drives one game, FormatReport and FormatSummary turn reports into text, and
 * VariedOptions derives a set-up from a seed.
 */
#include "tools/battle_sim/battle_sim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>

#include "battle/battle.h"
#include "battle/detail_preset.h"
#include "battle/tank.h"
#include "battle/weapon_catalogue.h"
#include "battle/weapon_def.h"
#include "platform/random.h"
#include "tools/battle_sim/sim_content.h"
#include "tools/battle_sim/sim_settings.h"

namespace sim {
namespace {

// Violation keeps only the first eight texts of a report; later ones are dropped without notice.
constexpr size_t kMaxViolations = 8;
// The ceiling CheckRanges allows for a tank's shield.
constexpr float kMaxShield = 1000.0f;
// The effect stream's seed is the game's seed turned by this odd constant,
// so the two streams of a battle never run in step.
constexpr u32 kEffectSeedSalt = 0x9E3779B9u;

// FNV-1a, 64 bits.
class Hash {
 public:
  // Each byte is XORed in and then multiplied, so the result depends on the order of the bytes.
  // The same events in the same order always give the same hash.
  void Bytes(const void* data, size_t size) {
    const u8* p = static_cast<const u8*>(data);
    for (size_t i = 0; i < size; ++i) m_value = (m_value ^ p[i]) * 0x100000001B3ull;
  }
  // Hashes the value's bytes in the machine's own byte order.
  void Int(i32 v) { Bytes(&v, sizeof v); }
  // Hashes the float's bit pattern, so 0.0f and -0.0f hash differently, as does any change in the
  // last bit.
  void Float(float v) { Bytes(&v, sizeof v); }
  u64 Value() const { return m_value; }

 private:
  u64 m_value = 0xCBF29CE484222325ull;
};

// The battle's host in the simulator: pictures and texts from the content,
// nothing shown or sent, every event handed to the game's observer.
class SimHost : public BattleHost {
 public:
  using EventSink = std::function<void(const BattleEvent&)>;
  // In SimGame::State the sink is a lambda that passes each event to the GameObserver.
  SimHost(SimContent& content, EventSink sink) : m_content(content), m_sink(std::move(sink)) {}

  // Frees the previous panel first, so only one decoded panel lives at a time. Returns null when
  // the content cannot decode the name.
  Surface* SetBackgroundPanel(const char* name) override {
    m_panel.Free();
    return m_content.DecodeImage(name, m_panel) ? &m_panel : nullptr;
  }
  // Reports failure when the content has no picture of that name, leaving *image null.
  bool AcquireImage(const char* name, Surface** image) override {
    *image = m_content.Image(name);
    return *image != nullptr;
  }
  // The content keeps its pictures for the whole run.
  void ReleaseImage(Surface* image) override { (void)image; }
  u8* LoadText(const char* name) override { return m_content.LoadText(name); }
  // Start and Frame use the first collected error as the report's setup error.
  void ReportError(const char* text) override { m_errors.push_back(text); }
  // Only sets the flag; Frame checks it after each update and ends the game.
  void RequestQuit() override { m_quit = true; }
  void OnBattleEvent(const BattleEvent& event) override { m_sink(event); }

  std::vector<std::string> m_errors;
  bool m_quit = false;

 private:
  SimContent& m_content;
  EventSink m_sink;
  Surface m_panel;
};

// Watches one game through its events: the trace hash, the turns of each
// round, the team's purses and the winner each battle ended with.
class GameObserver {
 public:
  // Keeps references to the battle and the report, so it must not outlive either. In State both
  // are declared before the watcher.
  GameObserver(Battle& battle, BattleReport& report) : m_battle(battle), m_report(report) {}

  void Violation(const std::string& text) {
    if (m_report.violations.size() < kMaxViolations) m_report.violations.push_back(text);
  }

  // A battle has started: its first turn, and the purses it starts with
  // (the credits now, less what its start already spent or earned).
  void BattleStarted() {
    // Per-battle state is cleared here, after the battle has started. Any turn counted while it
    // started is dropped, and the first tank is credited its one turn below.
    m_roundTurns.clear();
    m_lastHurt.clear();
    m_round = m_battle.Settings().m_matchState.m_currentRound;
    m_firstRound = m_round;
    m_outcome = BattleOutcome{};
    m_firings = 0;
    if (const Tank* first = m_battle.CurrentTank()) {
      m_roundTurns[first->m_id] = 1;
      m_outcome.firstTeam = first->m_team;
    }
    // The expected fresh purse. For example, 2 tanks per player and a credit start of 1000 give
    // 2000. A team now holding 2300 after +300 at the start has a base of 2000 and passes.
    const float start = static_cast<float>(m_battle.Settings().m_tanksPerPlayer) * m_battle.Settings().m_creditStart;
    for (i32 i = 0; i < m_battle.Tanks().m_count; ++i) {
      const Tank& t = *m_battle.Tanks().m_data[i];
      // BattleStarting cleared m_baseline, so only a team's first tank in the list is checked.
      if (m_baseline.count(t.m_team)) continue;
      const float base = t.m_credits - m_startChanges[t.m_team];
      // A purse carried over from the previous battle of a war also passes, even when it differs
      // from the fresh start.
      const bool carried = m_purse.count(t.m_team) && base == m_purse[t.m_team];
      if (base != start && !carried) Violation("team " + std::to_string(t.m_team) + " starts with odd credits");
      m_baseline[t.m_team] = base;
      m_purse[t.m_team] = t.m_credits;
    }
    // The start's changes are used up; later credit events go straight to the purse.
    m_startChanges.clear();
    m_starting = false;
    CheckTeams();
  }
  void BattleStarting() {
    m_starting = true;
    m_baseline.clear();
    m_startChanges.clear();
  }

  void OnEvent(const BattleEvent& e) {
    // The inventory's reports (a use, a find, a free purchase) are not part
    // of the trace: the trace is what the battle did, not its bookkeeping.
    if (e.type == EventUse || e.type == EventFound || (e.type == EventCredits && e.value == 0.0f)) return;
    // Every kept event hashes its type and both tank ids, with 0 for an absent tank.
    m_hash.Int(e.type);
    m_hash.Int(e.tank ? e.tank->m_id : 0);
    m_hash.Int(e.other ? e.other->m_id : 0);
    switch (e.type) {
      case EventTurnStart:
        m_hash.Int(e.round);
        ++m_report.turns;
        TurnStarted(*e.tank, e.round);
        break;
      case EventCredits:
        m_hash.Int(e.reason);
        m_hash.Float(e.value);
        // A credit event with no tank is still hashed but is not booked to any purse.
        if (e.tank) {
          // While a battle starts, changes are set aside so BattleStarted can subtract them from
          // the credits to find the base.
          if (m_starting)
            m_startChanges[e.tank->m_team] += e.value;
          else
            m_purse[e.tank->m_team] += e.value;
        }
        break;
      case EventShot:
        m_hash.Int(e.weaponId);
        m_hash.Float(e.angle);
        m_hash.Float(e.power);
        // A sentry's shot is hashed but counts neither as a firing nor as a weapon shot.
        if (e.tank && !e.tank->IsSentry()) {
          ++m_firings;
          // Remembered so CountedWeapon can credit a child projectile's damage to this firing.
          m_lastFired[e.tank->m_id] = e.weaponId;
          WeaponUse& use = m_report.weapons[e.weaponId];
          ++use.shots;
          use.teams.insert(e.tank->m_team);
        }
        break;
      case EventDamage:
        m_hash.Int(e.weaponId);
        m_hash.Float(e.value);
        CountDamage(e);
        break;
      case EventDeath:
        CountKill(e);
        break;
      case EventBattleEnd:
        BattleEnded(e.tank);
        break;
      case EventUse:
      case EventFound:
        break;
    }
  }

  // Life, shield, armour and hazmat within their ranges.
  void CheckRanges() {
    // Frame runs this check after every update.
    for (i32 i = 0; i < m_battle.Tanks().m_count; ++i) {
      const Tank& t = *m_battle.Tanks().m_data[i];
      // Life is bounded by the tank's own maximum and shield by kMaxShield. Armour and hazmat are
      // fractions from 0 to 1.
      if (t.m_life < 0.0f || t.m_life > t.m_maxLife || t.m_shield < 0.0f || t.m_shield > kMaxShield ||
          t.m_armor < 0.0f || t.m_armor > 1.0f || t.m_hazmat < 0.0f || t.m_hazmat > 1.0f)
        Violation(std::string("tank ") + t.m_name.CStr() + " out of range");
    }
  }

  // Every member of a team holds the team's purse, which the ledger rebuilt.
  void CheckLedger() {
    // Stops at the first mismatch, so a call records at most one violation. Teams with no purse
    // entry are skipped.
    for (i32 i = 0; i < m_battle.Tanks().m_count; ++i) {
      const Tank& t = *m_battle.Tanks().m_data[i];
      auto it = m_purse.find(t.m_team);
      // Exact float equality: any difference, however small, counts.
      if (it != m_purse.end() && t.m_credits != it->second) {
        char text[160];
        std::snprintf(text, sizeof text, "ledger of team %d: %.2f, tank %s holds %.2f", t.m_team,
                      static_cast<double>(it->second), t.m_name.CStr(), static_cast<double>(t.m_credits));
        Violation(text);
        return;
      }
    }
  }

  u64 TraceHash() const { return m_hash.Value(); }
  const Tank* Winner() const { return m_winner; }

 private:
  // The weapon a shooter's damage counts for: a sentry's, the weapon that
  // placed it ("Sentry Minigun" for a machine-gun turret, else the first
  // other sentry weapon of the catalogue).
  // A cluster's or a timed drop's children hurt with their own weapon: that
  // damage counts for the weapon whose firing threw them.
  i32 CountedWeapon(const Tank* shooter, i32 weaponId) const {
    // With no shooter or no arsenal, damage counts for the weapon the event names.
    if (!shooter || !m_battle.Arsenal()) return weaponId;
    const WeaponCatalogue& catalogue = *m_battle.Arsenal();
    if (!shooter->IsSentry()) {
      const auto last = m_lastFired.find(shooter->m_id);
      // No firing is known for the shooter, or the damage came from the fired weapon itself.
      if (last == m_lastFired.end() || last->second == weaponId) return weaponId;
      const WeaponDef* fired = catalogue.FindWeaponById(static_cast<u16>(last->second));
      // Walks up to three generations below the fired weapon. For example, X fires, X's cluName
      // names Y, and Y's batName names Z. Damage from Z fails generation 0 (Y and X's drop), then
      // matches Y's drop in generation 1, so it counts for X.
      for (i32 generation = 0; fired && generation < 3; ++generation) {
        const WeaponDef* cluster = catalogue.FindWeaponByName(fired->cluName);
        const WeaponDef* drop = catalogue.FindWeaponByName(fired->batName);
        if ((cluster && cluster->id == weaponId) || (drop && drop->id == weaponId)) return last->second;
        // Descends into the cluster child when there is one, else the drop child. A drop beside a
        // cluster is checked but never followed.
        fired = cluster ? cluster : drop;
      }
      return weaponId;
    }
    // A minigun sentry maps to the weapon named "Sentry Minigun". Any other sentry maps to the
    // first sentry weapon with a different name.
    const bool minigun = shooter->m_sentryKind == SentryMinigun;
    for (i32 i = 0; i < catalogue.m_weapons.m_count; ++i) {
      const WeaponDef& w = *catalogue.m_weapons.m_data[i];
      if (w.Kind() == KindSentry && w.name.Equals("Sentry Minigun") == minigun) return w.id;
    }
    // No sentry weapon in the catalogue matched, so the reported id stands.
    return weaponId;
  }

  void CountDamage(const BattleEvent& e) {
    // Damage with no victim counts nothing.
    if (!e.other) return;
    const i32 weapon = CountedWeapon(e.tank, e.weaponId);
    // The magnitude is truncated to an integer. Damage under 1 counts nothing and does not mark
    // the victim as last hurt.
    const i64 value = static_cast<i64>(std::fabs(e.value));
    if (value == 0) return;
    WeaponUse& use = m_report.weapons[weapon];
    // Damage to a team mate is team damage, not a hit. Damage with no shooter counts as enemy
    // damage from team 0.
    if (e.tank && e.tank->m_team == e.other->m_team) {
      use.teamDamage += value;
    } else {
      use.damage += value;
      ++use.hits;
    }
    // CountKill later credits a death to this weapon.
    m_lastHurt[e.other->m_id] = {weapon, e.tank ? e.tank->m_team : 0};
  }

  // A kill: an enemy tank (not a sentry) died while the battle ran (the
  // losers' blasts after a Rounds battle are no kills).
  void CountKill(const BattleEvent& e) {
    // Skips deaths after endGameEvent is set, deaths with no tank, and sentry deaths.
    if (!e.tank || e.tank->IsSentry() || m_battle.Settings().m_matchState.endGameEvent != 0) return;
    // Any death while exactly one tank firing has happened in this battle counts, whoever caused
    // it.
    if (m_firings == 1) m_outcome.firstFiringKilled = true;
    const auto it = m_lastHurt.find(e.tank->m_id);
    // A kill needs a known last hurt by another team; a tank last hurt by its own team earns no
    // weapon a kill.
    if (it == m_lastHurt.end() || it->second.second == e.tank->m_team) return;
    ++m_report.weapons[it->second.first].kills;
  }

  void TurnStarted(const Tank& tank, i32 round) {
    // A new round number on a turn event closes the previous round. For example, turn counts {a:1,
    // b:1, c:2} flag c. The map's operator[] gives 0 to a living tank that never moved, which is
    // flagged too.
    if (round != m_round) {
      // The round that ended: every living tank in play had one turn.
      for (i32 i = 0; i < m_battle.Tanks().m_count; ++i) {
        const Tank& t = *m_battle.Tanks().m_data[i];
        // Dead tanks and tanks not in play are exempt from the one-turn rule.
        if (t.m_dead || t.m_playState != TankInPlay) continue;
        if (m_roundTurns[t.m_id] != 1)
          Violation(std::string("round ") + std::to_string(m_round) + ": " + t.m_name.CStr() + " had " +
                    std::to_string(m_roundTurns[t.m_id]) + " turns");
      }
      m_roundTurns.clear();
      m_round = round;
    }
    ++m_roundTurns[tank.m_id];
    // Team parity is rechecked at every turn start as well as at each battle start.
    CheckTeams();
  }

  // Team mates hold the same credits and the same inventory.
  void CheckTeams() {
    // Compares every pair of tanks on a team: credits exactly, then inventory entries one by one
    // in order.
    for (i32 i = 0; i < m_battle.Tanks().m_count; ++i) {
      const Tank& a = *m_battle.Tanks().m_data[i];
      for (i32 j = i + 1; j < m_battle.Tanks().m_count; ++j) {
        const Tank& b = *m_battle.Tanks().m_data[j];
        if (a.m_team != b.m_team) continue;
        bool same = a.m_credits == b.m_credits && a.m_inventory.m_count == b.m_inventory.m_count;
        for (i32 k = 0; same && k < a.m_inventory.m_count; ++k) same = a.m_inventory.m_data[k] == b.m_inventory.m_data[k];
        if (!same) Violation(std::string("team mates ") + a.m_name.CStr() + " and " + b.m_name.CStr() + " differ");
      }
    }
  }

  void BattleEnded(const Tank* winner) {
    m_winner = winner;
    // A war's rounds count on from battle to battle: a battle's own are
    // those from its first round to the one it ended in.
    m_outcome.rounds = m_battle.Settings().m_matchState.m_currentRound - m_firstRound + 1;
    m_report.battleRounds.push_back(m_outcome.rounds);
    m_outcome.winnerTeam = winner ? winner->m_team : 0;
    m_outcome.noProgress = m_battle.Settings().m_matchState.endGameEvent == kEndNoProgress;
    m_report.outcomes.push_back(m_outcome);
    // The winner's id goes into the trace, with 0 for a draw.
    m_hash.Int(winner ? winner->m_id : 0);
    const MatchState& match = m_battle.Settings().m_matchState;
    if (match.m_gameType == GameRounds) {
      // A Rounds battle must end just past its last round: with 5 rounds, the current round must
      // be 6.
      if (match.m_currentRound != match.m_numRounds + 1)
        Violation("a Rounds battle ended in round " + std::to_string(match.m_currentRound));
    } else if (m_outcome.noProgress) {
      // A draw for want of progress comes only after the quiet rounds it waits for.
      if (m_outcome.rounds <= kNoProgressRounds)
        Violation("a Deathmatch drawn without progress after " + std::to_string(m_outcome.rounds) + " rounds");
    } else if (LivingTeams() >= 2) {
      Violation("a Deathmatch ended with " + std::to_string(LivingTeams()) + " teams alive");
    }
    // Pointer comparison: ExpectedWinner returns the team's first tank in the list, so the
    // reported winner must be that same tank.
    if (winner != ExpectedWinner()) Violation("the winner differs from the one the final stats give");
    CheckLedger();
  }

  // Sentries count toward a living team too; only dead and out-of-play tanks are excluded.
  i32 LivingTeams() const {
    std::set<i32> teams;
    for (i32 i = 0; i < m_battle.Tanks().m_count; ++i) {
      const Tank& t = *m_battle.Tanks().m_data[i];
      if (!t.m_dead && t.m_playState == TankInPlay) teams.insert(t.m_team);
    }
    return static_cast<i32>(teams.size());
  }

  // The winner recomputed from the tanks' stats: Rounds, the team of most
  // points (none on a draw); Deathmatch, the team of most kills, then of
  // most life (sentries aside). Ties go to the team met first in the list.
  const Tank* ExpectedWinner() const {
    struct Team {
      i32 team = 0;
      const Tank* first = nullptr;
      i64 points = 0;
      i64 kills = 0;
      float life = 0.0f;
      i32 members = 0;
    };
    std::vector<Team> teams;
    for (i32 i = 0; i < m_battle.Tanks().m_count; ++i) {
      const Tank& t = *m_battle.Tanks().m_data[i];
      auto it = std::find_if(teams.begin(), teams.end(), [&](const Team& x) { return x.team == t.m_team; });
      if (it == teams.end()) {
        // The team's first tank in list order is the tank this function returns as winner.
        teams.push_back(Team{t.m_team, &t});
        it = teams.end() - 1;
      }
      it->points += t.m_points;
      it->kills += t.m_kills;
      if (!t.IsSentry()) {
        // Life is a fraction of maximum life, added up over non-sentry members. Sentries add
        // points and kills but no life.
        it->life += t.m_maxLife > 0.0f ? t.m_life / t.m_maxLife : 0.0f;
        ++it->members;
      }
    }
    if (teams.empty()) return nullptr;
    // A Deathmatch its last tanks could not end is a draw, whatever the stats.
    if (m_battle.Settings().m_matchState.endGameEvent == kEndNoProgress) return nullptr;
    if (m_battle.Settings().m_matchState.m_gameType == GameRounds) {
      // Every team with equal points is a draw; with a single team, a Rounds battle is always a
      // draw here.
      const bool draw = std::all_of(teams.begin(), teams.end(), [&](const Team& x) { return x.points == teams[0].points; });
      if (draw) return nullptr;
      const Team* best = &teams[0];
      for (const Team& x : teams)
        if (x.points > best->points) best = &x;
      return best->first;
    }
    const Team* best = &teams[0];
    // Mean life fraction as a percentage. For example, members at 50% and 100% give 75.
    auto percent = [](const Team& x) { return x.members > 0 ? x.life / static_cast<float>(x.members) * 100.0f : 0.0f; };
    for (const Team& x : teams)
      if (x.kills > best->kills || (x.kills == best->kills && percent(x) > percent(*best))) best = &x;
    return best->first;
  }

  Battle& m_battle;
  BattleReport& m_report;
  Hash m_hash;
  i32 m_round = 0;
  i32 m_firstRound = 0;  // the round the battle started in
  std::map<i32, i32> m_roundTurns;      // tank id -> turns in the round
  std::map<i32, float> m_purse;         // team -> credits the ledger rebuilt
  std::map<i32, float> m_baseline;      // team -> credits at the battle's start
  std::map<i32, float> m_startChanges;  // team -> changes while the battle started
  // True between BattleStarting and BattleStarted, while credit events go to m_startChanges.
  bool m_starting = false;
  const Tank* m_winner = nullptr;
  std::map<i32, std::pair<i32, i32>> m_lastHurt;  // tank id -> (weapon, attacker's team) that last hurt it
  std::map<i32, i32> m_lastFired;                 // tank id -> the weapon of its last firing
  BattleOutcome m_outcome;         // of the battle being played
  i32 m_firings = 0;               // by tanks (not sentries) in this battle
};

// The options' settings on the game's defaults, in order; a "Detail" set
// applies its preset at once, as the menu does.
bool MakeSettings(const SimOptions& options, GameSettings& s, std::string& error) {
  // The player counts are set before the loop so a setting can read them, and set again after so
  // no setting can change them.
  s.m_numHumans = 0;
  s.m_numComputers = static_cast<i32>(options.levels.size());
  for (const auto& [name, value] : options.settings) {
    if (!ApplySetting(s, name, value, error)) return false;
    // The preset is applied at once, so settings after "Detail" override the values it set.
    if (name == "Detail") ApplyDetailPreset(s);
  }
  // Computers only: the slots are the players.
  s.m_numHumans = 0;
  s.m_numComputers = static_cast<i32>(options.levels.size());
  s.m_matchState.m_matchPowerScale = s.m_powerScale;
  const bool oneLevel =
      std::all_of(options.levels.begin(), options.levels.end(), [&](i32 l) { return l == options.levels[0]; });
  // A shared difficulty is set only when every slot has the same level; otherwise the battle uses
  // per-tank levels.
  if (oneLevel && !options.levels.empty()) s.m_difficulty = options.levels[0];
  return true;
}

u64 LandHash(const Landscape& land) {
  Hash h;
  // Hashes the column tops as raw i16 bytes, so the land hash changes with any column's height.
  h.Bytes(land.m_tops.m_data, sizeof(i16) * static_cast<size_t>(land.m_tops.m_count));
  return h.Value();
}

// Always 16 lowercase hex digits, zero-padded.
std::string Hex(u64 v) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

}  // namespace

// Checks the ranges, then builds settings on a scratch copy so a bad setting name or value fails
// before any game starts.
bool CheckOptions(const SimOptions& options, std::string& error) {
  if (options.levels.empty() || options.levels.size() > 16) {
    error = "--levels needs 1 to 16 computer players";
    return false;
  }
  for (i32 level : options.levels)
    if (level < 1 || level > 10) {
      error = "a computer player's level is 1 to 10";
      return false;
    }
  if (!options.teams.empty() && options.teams.size() != options.levels.size()) {
    error = "--teams needs one team per slot of --levels";
    return false;
  }
  for (i32 team : options.teams)
    if (team < 1 || team > 15) {
      error = "teams are 1 to 15";
      return false;
    }
  if (options.screenWidth < 64 || options.screenHeight < 64 || options.screenWidth > 2048 ||
      options.screenHeight > 2048) {
    error = "--screen takes 64x64 to 2048x2048";
    return false;
  }
  // !(frameTime > 0) also rejects NaN.
  if (options.battles < 1 || options.frameCap < 1 || !(options.frameTime > 0.0f) || options.frameTime > 0.5f) {
    error = "--battles and --frame-cap take a positive count, the frame time 0 to 0.5 s";
    return false;
  }
  GameSettings settings;
  return MakeSettings(options, settings, error);
}

// Members are built in declaration order. Settings and host come before battle, which takes them;
// battle and report come before watcher, which holds references to both.
struct SimGame::State {
  State(SimContent& c, const SimOptions& o, i32 index)
      : content(c),
        options(o),
        host(c, [this](const BattleEvent& e) { watcher.OnEvent(e); }),
        battle(settings, &host),
        watcher(battle, report) {
    // Each game's seed is the base seed plus its index, so with seed 100 game 3 plays seed 103.
    report.seed = o.seed + static_cast<u32>(index);
  }

  SimContent& content;
  const SimOptions options;
  BattleReport report;
  GameSettings settings;
  SimHost host;
  Battle battle;
  GameObserver watcher;
  Surface screen;
  Surface overlay;
  // Tank -> slot index for the tanks made in Start. Sentries made later are not in it, and Finish
  // looks up their slot by team.
  std::map<const Tank*, i32> slots;
  // Set while the game cannot step: before a successful Start and after it ends.
  bool over = false;

  // With drawing on, the battle draws into screen (the heat haze from
  // overlay); the frame count is 2 a frame, as the game's.
  BattleFrameInputs FrameInputs(u32 frameCount) {
    // Without drawing, the screen and overlay pointers keep their defaults.
    BattleFrameInputs inputs;
    if (options.draw) {
      inputs.screen = &screen;
      inputs.overlay = &overlay;
    }
    inputs.frameCount = frameCount;
    return inputs;
  }

  // BattleStarting must come before the reset so the start's credit events go aside. BattleStarted
  // must come after, so it sees the first tank and the credits.
  bool StartBattle() {
    watcher.BattleStarting();
    battle.ResetBattle();
    const bool ok = battle.StartBattle();
    watcher.BattleStarted();
    ++report.battlesPlayed;
    return ok;
  }
};

SimGame::SimGame(SimContent& content, const SimOptions& options, i32 index)
    : m_state(std::make_unique<State>(content, options, index)) {}

SimGame::~SimGame() = default;

Battle& SimGame::GetBattle() { return m_state->battle; }

bool SimGame::Start() {
  State& g = *m_state;
  BattleReport& report = g.report;
  const SimOptions& options = g.options;
  SimContent& content = g.content;
  Battle& battle = g.battle;
  GameSettings& settings = g.settings;
  MatchState& match = settings.m_matchState;
  // Set first so every failing return below leaves Frame refusing to run.
  g.over = true;
  if (!MakeSettings(options, settings, report.setupError)) return false;

  // The virtual screen and what follows from it.
  battle.SetScreenLayout(options.screenWidth, options.screenHeight, BattlePanelHeight(options.screenWidth));
  // The scales follow the layout, so they come after SetScreenLayout.
  battle.UpdateExplosionScale();
  battle.UpdatePlayerScale();
  BattleContent wiring;
  wiring.lands = &content.m_landscapes;
  wiring.arsenal = &content.m_weapons;
  wiring.tankModels = &content.m_tankModels;
  wiring.turnTaunts = &content.m_turnTaunts;
  wiring.idleTaunts = &content.m_idleTaunts;
  wiring.deathTaunts = &content.m_deathTaunts;
  battle.SetContent(wiring);
  BattleImages images;
  images.crate = content.Image("gui\\crate.bmp");
  images.crateParachute = content.Image("gui\\crate parachute.bmp");
  images.mine = content.Image("weapons\\mine.bmp");
  images.muzzleFlash = content.Image("flares\\04.bmp");
  images.arrow = content.Image("gui\\arrow.bmp");
  images.targetTurret = content.Image("gui\\target turret.bmp");
  images.jet = content.Image("gui\\jet.bmp");
  images.notchRising = content.Image("gui\\notch center.bmp");
  images.notchFalling = content.Image("gui\\notch center decent.bmp");
  images.notchLeft = content.Image("gui\\notch left.bmp");
  images.notchRight = content.Image("gui\\notch right.bmp");
  battle.SetImages(images);
  const bool oneLevel =
      std::all_of(options.levels.begin(), options.levels.end(), [&](i32 l) { return l == options.levels[0]; });
  // Tanks get their own levels only when the levels differ.
  battle.SetPerTankLevels(!oneLevel);
  if (options.draw) {
    g.screen.Create(options.screenWidth, options.screenHeight);
    g.overlay.Create(options.screenWidth, options.screenHeight);
  }
  battle.SetFrameInputs(g.FrameInputs(0));

  // A new game, as the loading sequence makes one.
  battle.SeedSimulation(report.seed);
  // The effect stream's seed is derived from the same game seed, so a replay of the seed repeats
  // both streams.
  battle.SeedEffects(report.seed ^ kEffectSeedSalt);
  battle.DeleteAllTanks();
  match.m_currentRound = 1;
  match.m_currentBattle = 1;
  // Wind fixed for the whole game is set once here; the other wind modes change it during play.
  if (settings.m_windStrength != 0 && settings.m_windChange == WindPerGame) battle.UpdateWind(false, 0.0f);
  const GrowArray<String> noNames;
  if (options.teams.empty() && oneLevel) {
    // With one level and no teams, the battle makes the players itself. Slots come from list
    // position: with 2 tanks per player, tanks 0 and 1 are slot 0, and 2 and 3 are slot 1.
    battle.CreatePlayersForNewGame(noNames, noNames, false);
    for (i32 i = 0; i < battle.Tanks().m_count; ++i) g.slots[battle.Tanks().m_data[i]] = i / settings.m_tanksPerPlayer;
  } else {
    const String model("Green");
    for (size_t slot = 0; slot < options.levels.size(); ++slot) {
      // Each slot takes its team from --teams, or else the battle's next free team.
      const i32 team = options.teams.empty() ? battle.FindFreeTeam() : options.teams[slot];
      const String name(battle.ComputerName());
      // Each slot gets tanksPerPlayer tanks sharing name, team and level. A failed creation is
      // skipped, not reported.
      for (i32 t = 0; t < settings.m_tanksPerPlayer; ++t)
        if (Tank* tank = battle.CreatePlayer(team, options.levels[slot], name, model, 0))
          g.slots[tank] = static_cast<i32>(slot);
    }
  }
  if (battle.Tanks().m_count == 0) {
    report.setupError = "no tank could be made (the tank pictures are missing)";
    return false;
  }
  if (!g.StartBattle()) {
    report.setupError = g.host.m_errors.empty() ? "the land could not be built" : g.host.m_errors.front();
    return false;
  }
  // Set after the battle starts, from the match state's update scale.
  battle.SetBaseUpdateScale(match.m_updateScale);
  g.over = false;
  return true;
}

bool SimGame::Frame() {
  State& g = *m_state;
  if (g.over) return false;
  BattleReport& report = g.report;
  Battle& battle = g.battle;
  MatchState& match = g.settings.m_matchState;
  // Checked before stepping, so frames never exceeds frameCap.
  if (report.frames >= g.options.frameCap) {
    g.over = true;
    return false;
  }
  // The game counts 2 a frame, so frame n is given n*2.
  battle.SetFrameInputs(g.FrameInputs(static_cast<u32>(report.frames) * 2));
  battle.UpdateBattleScreen(g.options.frameTime);
  g.watcher.CheckRanges();
  ++report.frames;
  if (g.host.m_quit) {
    report.setupError = g.host.m_errors.empty() ? "the battle asked to quit" : g.host.m_errors.front();
    g.over = true;
    return false;
  }
  // A zero endGameEvent means the battle is still running.
  if (match.endGameEvent == 0) return true;
  // A Deathmatch war with battles left starts the next one in the same game, wrapped in the same
  // watcher calls as the first.
  if (match.m_gameType == GameDeathmatch && match.m_currentBattle < match.m_numBattles) {
    // The next battle of the war at once, rather than after the end's show.
    g.watcher.BattleStarting();
    battle.ContinueAfterBattle(false);
    g.watcher.BattleStarted();
    ++report.battlesPlayed;
    return true;
  }
  report.finished = true;
  g.over = true;
  return false;
}

BattleReport SimGame::Finish() {
  State& g = *m_state;
  BattleReport& report = g.report;
  // A game that failed before its first frame is returned with no tank list.
  if (!report.setupError.empty() && report.frames == 0) return report;
  Battle& battle = g.battle;
  const MatchState& match = g.settings.m_matchState;
  GameObserver& watcher = g.watcher;
  // An unfinished game records where it stood: the turn phase, the current tank, and the name of
  // each set bit of the unsettled conditions.
  if (!report.finished) {
    report.phase = match.m_turnPhase;
    report.currentTank = battle.CurrentTankIndex();
    const u32 failed = battle.UnsettledConditions();
    for (i32 bit = 0; bit < kSettleConditionCount; ++bit)
      if (failed & (1u << bit)) report.unsettled.push_back(SettleConditionName(1u << bit));
    // A quit already has its own setup error, so only a plain cap is a violation.
    if (report.setupError.empty()) watcher.Violation("the frame cap came first");
  }
  watcher.CheckLedger();

  // The war's round counter, which runs across battles.
  report.rounds = match.m_currentRound;
  report.shotsAgedOut = static_cast<i32>(battle.ShotsAgedOut());
  report.traceHash = watcher.TraceHash();
  report.landHash = LandHash(battle.Land());
  const Tank* winner = watcher.Winner();
  for (i32 i = 0; i < battle.Tanks().m_count; ++i) {
    const Tank& t = *battle.Tanks().m_data[i];
    TankReport r;
    r.name = t.m_name.CStr();
    auto it = g.slots.find(&t);
    if (it != g.slots.end()) {
      r.slot = it->second;
    } else {
      // A sentry belongs to the slot of its team's first tank in the tank
      // list (never in the order of addresses, which differs run to run).
      for (i32 k = 0; k < battle.Tanks().m_count; ++k) {
        const Tank* first = battle.Tanks().m_data[k];
        const auto slot = g.slots.find(first);
        if (first->m_team == t.m_team && slot != g.slots.end()) {
          r.slot = slot->second;
          break;
        }
      }
    }
    r.team = t.m_team;
    r.level = t.m_computerLevel;
    r.sentry = t.IsSentry();
    r.dead = t.m_dead != 0;
    r.life = t.m_life;
    r.maxLife = t.m_maxLife;
    r.points = t.m_points;
    r.kills = t.m_kills;
    r.deaths = t.m_deaths;
    r.shots = t.m_shots;
    r.hits = t.m_hits;
    r.damageDealt = t.m_damageDealt;
    r.credits = t.m_credits;
    r.weapons = t.m_inventory.m_count;
    // A winner is reported only for a finished game, matching the observer's last battle winner.
    if (report.finished && &t == winner) {
      report.winnerSlot = r.slot;
      report.winnerTeam = t.m_team;
      report.winnerName = r.name;
    }
    report.tanks.push_back(r);
  }
  return report;
}

SimOptions VariedOptions(const SimOptions& base, u32 seed, std::string& description) {
  // Its own stream, apart from the game's: the seed picks the set-up.
  plat::Random random;
  // A stream apart from the game's: the same seed always gives the same set-up and leaves the
  // game's own stream untouched.
  random.Seed(seed * 2654435761u + 12345u);
  // Gives 0 to n-1.
  auto pick = [&](i32 n) { return random.Next() % n; };
  struct Size {
    i32 w, h;
  };
  static constexpr Size kScreens[] = {{176, 220}, {240, 320}, {320, 240}, {480, 640},
                                      {640, 480}, {800, 600}, {1024, 768}};
  SimOptions o = base;
  o.seed = seed;
  const Size screen = kScreens[pick(7)];
  o.screenWidth = screen.w;
  o.screenHeight = screen.h;
  // 2 to 6 players, each at level 1 to 10.
  const i32 players = 2 + pick(5);
  o.levels.clear();
  for (i32 i = 0; i < players; ++i) o.levels.push_back(1 + pick(10));
  o.teams.clear();
  // Teams 1 and 2 alternate, chosen half the time and only with 4 or more players.
  if (players >= 4 && pick(2) == 0)
    for (i32 i = 0; i < players; ++i) o.teams.push_back(1 + i % 2);
  auto choose = [&](const char* name, std::initializer_list<const char*> values) {
    const char* value = values.begin()[pick(static_cast<i32>(values.size()))];
    o.settings.emplace_back(name, value);
  };
  o.settings.clear();
  // Rounds is picked one time in four; its round count is picked only then.
  const bool rounds = pick(4) == 0;
  o.settings.emplace_back("Game Type", rounds ? "Rounds" : "Deathmatch");
  if (rounds) choose("Rounds", {"3", "5", "10"});
  choose("Wind", {"Disabled", "Low", "Medium", "High"});
  choose("Change Wind", {"Per game", "After round", "After shot", "Anytime"});
  choose("Weather", {"ON", "OFF"});
  choose("Crates", {"0", "10", "50", "100"});
  choose("Update Scale", {"4", "8", "12", "20"});
  choose("Land Size", {"1 Screen", "2x", "3x", "5x"});
  choose("Land Type", {"Flat", "Hill", "Gulley", "Plateau", "Slope", "Random"});
  choose("Hitpoints", {"300", "500", "1000", "2000"});
  choose("Credit Start", {"0", "1000", "3000", "10000"});
  choose("Credit Round", {"0", "500", "1000", "3000"});
  // The base's settings come after the picked ones, and MakeSettings applies them in order.
  for (const auto& s : base.settings) o.settings.push_back(s);

  // The description lists the screen, the levels, and every setting in the order it is applied.
  description = std::to_string(screen.w) + "x" + std::to_string(screen.h) + " levels";
  for (size_t i = 0; i < o.levels.size(); ++i) description += (i ? "," : " ") + std::to_string(o.levels[i]);
  if (!o.teams.empty()) description += " teams of two";
  for (const auto& [name, value] : o.settings) description += ", " + name + "=" + value;
  return o;
}

BattleReport RunBattle(SimContent& content, const SimOptions& options, i32 index) {
  // Finish runs even when Start fails, so a failed set-up still yields a report carrying its
  // error.
  SimGame game(content, options, index);
  if (game.Start())
    while (game.Frame()) {
    }
  return game.Finish();
}

std::string FormatReport(const BattleReport& r) {
  char head[256];
  std::string line;
  // Any setup error, including a quit after some frames, prints as not played.
  if (!r.setupError.empty()) {
    std::snprintf(head, sizeof head, "seed %u: not played: ", r.seed);
    return head + r.setupError;
  }
  // Only the last battle's outcome decides whether a draw is shown as a no-progress draw.
  const bool stuck = !r.outcomes.empty() && r.outcomes.back().noProgress;
  const std::string outcome = !r.finished        ? "unfinished"
                              : r.winnerSlot >= 0 ? "winner slot " + std::to_string(r.winnerSlot) + " (" +
                                                        r.winnerName + ", team " + std::to_string(r.winnerTeam) + ")"
                              : stuck ? "draw (" + std::to_string(kNoProgressRounds) + " rounds without progress)"
                                      : "draw";
  std::snprintf(head, sizeof head, "seed %u: %s; battles %d, rounds %d, turns %d, frames %d; trace %s land %s", r.seed,
                outcome.c_str(), r.battlesPlayed, r.rounds, r.turns, r.frames, Hex(r.traceHash).c_str(),
                Hex(r.landHash).c_str());
  line = head;
  if (r.shotsAgedOut > 0) line += "; " + std::to_string(r.shotsAgedOut) + " shots aged out";
  for (const TankReport& t : r.tanks) {
    char tank[256];
    std::snprintf(tank, sizeof tank, "; [%d] %s%s L%d team %d life %.0f/%.0f pts %d k %d d %d shots %d hits %d dmg %d cr %.0f",
                  t.slot, t.name.c_str(), t.sentry ? " (sentry)" : "", t.level, t.team, static_cast<double>(t.life),
                  static_cast<double>(t.maxLife), t.points, t.kills, t.deaths, t.shots, t.hits, t.damageDealt,
                  static_cast<double>(t.credits));
    line += tank;
  }
  // An unfinished game lists every unsettled condition, each followed by a comma.
  if (!r.finished) {
    line += "; at the cap: phase " + std::to_string(r.phase) + ", current tank " + std::to_string(r.currentTank) +
            ", not settled:";
    if (r.unsettled.empty()) line += " (everything settled)";
    for (const std::string& u : r.unsettled) line += " " + u + ",";
  }
  for (const std::string& v : r.violations) line += "; VIOLATION " + v;
  return line;
}

std::string FormatSummary(const std::vector<BattleReport>& reports, const SimOptions& options) {
  i32 played = 0, finished = 0, draws = 0, broken = 0, stuck = 0;
  i64 frames = 0, turns = 0;
  std::vector<i32> battleRounds;
  std::vector<i32> wins(options.levels.size(), 0);
  for (const BattleReport& r : reports) {
    // Games with a setup error are left out of the counts, frames and wins.
    if (!r.setupError.empty()) continue;
    ++played;
    finished += r.finished ? 1 : 0;
    for (const BattleOutcome& o : r.outcomes) stuck += o.noProgress ? 1 : 0;
    draws += r.finished && r.winnerSlot < 0 ? 1 : 0;
    broken += r.violations.empty() ? 0 : 1;
    frames += r.frames;
    turns += r.turns;
    battleRounds.insert(battleRounds.end(), r.battleRounds.begin(), r.battleRounds.end());
    // A win is counted only when the slot index fits the options' level list.
    if (r.finished && r.winnerSlot >= 0 && r.winnerSlot < static_cast<i32>(wins.size())) ++wins[r.winnerSlot];
  }
  const double gameSeconds = static_cast<double>(frames) * static_cast<double>(options.frameTime);
  char text[256];
  std::snprintf(text, sizeof text,
                "summary: %d played, %d finished, %d draws, %d battles drawn without progress, %d with violations; %lld "
                "turns, %lld frames (%.0f s of battle);",
                played, finished, draws, stuck, broken, static_cast<long long>(turns), static_cast<long long>(frames),
                gameSeconds);
  std::string line = text;
  if (!battleRounds.empty()) {
    std::sort(battleRounds.begin(), battleRounds.end());
    // For an even count this takes the upper middle: with 4 battles, index 2.
    line += " " + std::to_string(battleRounds.size()) + " battles ended, median " +
            std::to_string(battleRounds[battleRounds.size() / 2]) + " rounds;";
  }
  i32 decided = 0, firstWins = 0, firstKills = 0, ended = 0;
  // Counts outcomes from every report, including those skipped above.
  for (const BattleReport& r : reports)
    for (const BattleOutcome& o : r.outcomes) {
      ++ended;
      firstKills += o.firstFiringKilled ? 1 : 0;
      if (o.winnerTeam == 0) continue;
      ++decided;
      firstWins += o.winnerTeam == o.firstTeam ? 1 : 0;
    }
  line += " the first mover won " + std::to_string(firstWins) + " of " + std::to_string(decided) +
          " battles with a winner; the first firing killed in " + std::to_string(firstKills) + " of " +
          std::to_string(ended) + ";";
  line += " wins by slot:";
  for (size_t i = 0; i < wins.size(); ++i)
    line += " " + std::to_string(i) + " (L" + std::to_string(options.levels[i]) + ") " + std::to_string(wins[i]);
  return line;
}

}  // namespace sim
