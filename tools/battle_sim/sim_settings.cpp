/*
 * Maps menu setting names onto members of GameSettings or of its match state, each with a kind and
 * a range, so a run can change any setting by name. ApplySetting finds the entry by exact name,
 * parses the value into a float according to its kind, checks it against the range and writes it
 * through the entry's member pointer. SettingNames lists the table in its order for
 * --list-settings. The table is built once, on first use, and only read after that.
 */
#include "tools/battle_sim/sim_settings.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace sim {
namespace {

// Toggle takes ON/OFF or 1/0, Int a whole number, Float any finite number, and Choice one of its
// texts or its whole stored number.
enum class Kind { Toggle, Int, Float, Choice };

// A setting: where it lives (a member of the settings or of the match
// record), its kind and range, and for a choice its texts from index 0 (or
// from `first`, for "Difficulty").
struct Setting {
  // Each builder below sets exactly one of the five member pointers, and ApplySetting writes
  // through whichever is non-null; min and max hold the range as floats, even for integers.
  Setting(const char* n, Kind k) : name(n), kind(k) {}
  const char* name;
  Kind kind;
  u8 GameSettings::*toggle = nullptr;
  i32 GameSettings::*integer = nullptr;
  float GameSettings::*real = nullptr;
  i32 MatchState::*matchInteger = nullptr;
  float MatchState::*matchReal = nullptr;
  float min = 0.0f;
  float max = 0.0f;
  std::vector<const char*> choices;
};

// The range is 0..1, with min left at its default of 0.
Setting Toggle(const char* name, u8 GameSettings::*member) {
  Setting s(name, Kind::Toggle);
  s.toggle = member;
  s.max = 1.0f;
  return s;
}
Setting Int(const char* name, i32 GameSettings::*member, i32 min, i32 max) {
  Setting s(name, Kind::Int);
  s.integer = member;
  s.min = static_cast<float>(min);
  s.max = static_cast<float>(max);
  return s;
}
Setting MatchInt(const char* name, i32 MatchState::*member, i32 min, i32 max) {
  Setting s(name, Kind::Int);
  s.matchInteger = member;
  s.min = static_cast<float>(min);
  s.max = static_cast<float>(max);
  return s;
}
Setting Float(const char* name, float GameSettings::*member, float min, float max) {
  Setting s(name, Kind::Float);
  s.real = member;
  s.min = min;
  s.max = max;
  return s;
}
// The range runs from first to first + count - 1. Difficulty has 10 texts from 1, so its range is
// 1..10 and "3. Easy" stores 3.
Setting Choice(const char* name, i32 GameSettings::*member, std::initializer_list<const char*> choices, i32 first = 0) {
  Setting s(name, Kind::Choice);
  s.integer = member;
  s.choices = choices;
  s.min = static_cast<float>(first);
  s.max = static_cast<float>(first + static_cast<i32>(choices.size()) - 1);
  return s;
}
// The indices start at 0, so "Deathmatch" stores 1 in m_gameType.
Setting MatchChoice(const char* name, i32 MatchState::*member, std::initializer_list<const char*> choices) {
  Setting s = Choice(name, nullptr, choices);
  s.matchInteger = member;
  return s;
}

const std::vector<Setting>& Settings() {
  using G = GameSettings;
  using M = MatchState;
  // A function-local static, built on the first call; ApplySetting takes the first entry whose
  // name matches, so each name appears once.
  static const std::vector<Setting> table = {
      // Play.
      Int("Humans", &G::m_numHumans, 0, 8),
      Int("Computers", &G::m_numComputers, 0, 8),
      Int("Tanks", &G::m_tanksPerPlayer, 1, 5),
      MatchChoice("Game Type", &M::m_gameType, {"Rounds", "Deathmatch"}),
      MatchInt("Battles", &M::m_numBattles, 1, 50),
      MatchInt("Rounds", &M::m_numRounds, 1, 50),
      Choice("Land Size", &G::m_landSize, {"1 Screen", "2x", "3x", "4x", "5x"}),
      Choice("Difficulty", &G::m_difficulty,
             {"1. Easiest", "2. Very Easy", "3. Easy", "4. Moderate", "5. Fun", "6. Challenging", "7. Hard",
              "8. Very Hard", "9. Mastery", "10. Elite"},
             1),
      // Gameplay.
      Choice("Wind", &G::m_windStrength, {"Disabled", "Low", "Medium", "High"}),
      Choice("Change Wind", &G::m_windChange, {"Per game", "After round", "After shot", "Anytime"}),
      Choice("Explosion Size", &G::m_explosionSize, {"Small", "Normal", "Large", "Massive"}),
      Toggle("Variance", &G::m_variance),
      Toggle("Utility Turn", &G::m_utilityTurn),
      Toggle("Randomize Turns", &G::m_randomizeTurns),
      Int("Crates", &G::m_crateChance, 0, 100),
      [] {
        // The only float of the match state is built inline, since no helper makes a match-state
        // float.
        Setting s("Update Scale", Kind::Float);
        s.matchReal = &MatchState::m_updateScale;
        s.min = 1.0f;
        s.max = 20.0f;
        return s;
      }(),
      // Graphics.
      Toggle("Tracking", &G::m_tracking),
      Toggle("Draw Smoke", &G::m_drawSmoke),
      Choice("Detail", &G::m_detail, {"Old School", "Simple", "High", "Wargame"}),
      Toggle("High Contrast", &G::m_highContrast),
      Choice("Land Type", &G::m_landType, {"Flat", "Hill", "Gulley", "Plateau", "Slope", "Random"}),
      Toggle("Show AI Stats", &G::m_showAiStats),
      Toggle("Show Team Color", &G::m_showTeamColor),
      Toggle("Small Buy Fonts", &G::m_smallBuyFonts),
      Toggle("Power Save", &G::m_powerSave),
      Toggle("Show Turn", &G::m_showTurn),
      Toggle("Show Blast Circles", &G::m_showBlastCircles),
      Toggle("Show Points", &G::m_showPoints),
      Toggle("Show Power", &G::m_showPower),
      Toggle("Show Tank Stats", &G::m_showTankStats),
      Toggle("Auto Scroll", &G::m_autoScroll),
      Toggle("Show Last Aim", &G::m_showLastAim),
      Toggle("Text Static", &G::m_textStatic),
      Toggle("Cached Drawing", &G::m_cachedDrawing),
      Toggle("Show Framerate", &G::m_showFramerate),
      Choice("Demo Mode", &G::m_demoMode, {"Off", "Normal", "Fast Test"}),
      // Audio.
      Toggle("Sound", &G::m_soundOn),
      Toggle("Music", &G::m_musicOn),
      // Economy.
      Choice("Buy Time", &G::m_buyTime, {"Anytime", "Round", "Start", "Automatic"}),
      Float("Credit Start", &G::m_creditStart, 0.0f, 10000.0f),
      Float("Credit Round", &G::m_creditRound, 0.0f, 10000.0f),
      Float("Credit Turn", &G::m_creditTurn, 0.0f, 10000.0f),
      Float("Credit Kill", &G::m_creditKill, 0.0f, 10000.0f),
      Float("Credit Damage", &G::m_creditDamage, 0.0f, 100.0f),
      Float("Sell Back Rate", &G::m_sellBackRate, 0.0f, 100.0f),
      // Tanks.
      MatchChoice("Kickback", &M::m_kickback, {"Off", "Low", "Normal", "High"}),
      Choice("Player Size", &G::m_playerSize, {"Small", "Normal", "Large"}),
      Toggle("Relative Turrets", &G::m_relativeTurrets),
      Toggle("Bury Tanks", &G::m_buryTanks),
      Float("Power Scale", &G::m_powerScale, 0.1f, 5.0f),
      Int("Hitpoints", &G::m_hitpoints, 100, 10000),
      Toggle("Chatter", &G::m_chatter),
      Toggle("Colorize Team", &G::m_colorizeTeam),
      // The effect switches: no menu shows them one by one (the "Detail"
      // preset sets them, settings.dat keeps them), so a run names them here
      // to switch each alone; set after "Detail", which overwrites them.
      Toggle("Weather", &G::m_weatherOn),
      Toggle("Particles", &G::m_particlesOn),
      Toggle("Trails", &G::m_trailsOn),
      Toggle("Flares", &G::m_flaresOn),
      Toggle("Overlay", &G::m_overlayOn),
      Toggle("Explosion A", &G::m_explosionOptionA),
      Toggle("Explosion B", &G::m_explosionOptionB),
  };
  return table;
}

// Fails on empty text, trailing characters, out-of-range values (errno) and infinity or NaN.
// strtod skips leading spaces, so " 5" passes while "5 " fails.
bool ParseNumber(const std::string& text, float& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v)) return false;
  out = static_cast<float>(v);
  return true;
}

}  // namespace

bool ApplySetting(GameSettings& settings, const std::string& name, const std::string& value, std::string& error) {
  for (const Setting& s : Settings()) {
    if (name != s.name) continue;
    float number = 0.0f;
    bool ok = false;
    switch (s.kind) {
      case Kind::Toggle:
        // The texts are case sensitive: "on" or "true" are refused.
        if (value == "ON" || value == "1") number = 1.0f, ok = true;
        if (value == "OFF" || value == "0") number = 0.0f, ok = true;
        break;
      case Kind::Choice:
        for (size_t i = 0; i < s.choices.size() && !ok; ++i)
          if (value == s.choices[i]) number = s.min + static_cast<float>(i), ok = true;
        // A choice also takes its number: for Difficulty, "3" and "3. Easy" both store 3, while
        // "2.5" fails as not whole and "11" fails the range.
        if (!ok) ok = ParseNumber(value, number) && number == std::floor(number);
        break;
      case Kind::Int:
        // Only the value must be whole, so "5.0" passes, and "1e2" sets Hitpoints to 100.
        ok = ParseNumber(value, number) && number == std::floor(number);
        break;
      case Kind::Float:
        ok = ParseNumber(value, number);
        break;
    }
    // For example, Crates "101" fails here. On any failure the settings are left unchanged.
    if (!ok || number < s.min || number > s.max) {
      error = "\"" + name + "\" does not take \"" + value + "\"";
      return false;
    }
    if (s.toggle) settings.*s.toggle = static_cast<u8>(number);
    if (s.integer) settings.*s.integer = static_cast<i32>(number);
    if (s.real) settings.*s.real = number;
    // Match-state entries are written into the match state that the settings hold.
    if (s.matchInteger) settings.m_matchState.*s.matchInteger = static_cast<i32>(number);
    if (s.matchReal) settings.m_matchState.*s.matchReal = number;
    return true;
  }
  error = "no setting is called \"" + name + "\"";
  return false;
}

// The names come out in table order, as --list-settings prints them.
std::vector<std::string> SettingNames() {
  std::vector<std::string> names;
  for (const Setting& s : Settings()) names.push_back(s.name);
  return names;
}

}  // namespace sim
