// Battle: the state of one battle and the operations that run it. It owns the
// land, the weather, the wind, the particle lists and the battle's two random
// streams, and it reads and writes the player settings through a reference.
//
// It can be built with no window, sound device, data file or network: what
// it needs from the program around it goes through a BattleHost, and the
// screen layout is handed in with SetScreenLayout. The game object owns one
// and implements the host; tests and the simulator build their own.
//
// Random streams: m_random decides everything that changes the simulation
// (land, wind, placement, shots, crates, the computer player); m_fxRandom
// only what is seen (weather, bursts, sparks, scorch). The stage build seeds
// m_random from m_landSeed, so a seed and the same settings, content and
// frame times give the same battle, with drawing on or off.
//
// Tanks: m_tanks owns them, in turn order. A tank is deleted only through
// RemoveTank, which first clears every pointer to it (its shots, grains,
// last attackers, the volley tank, the winner, the local tank, and the
// host's own through BattleHost::OnTankRemoved).
#pragma once

#include "battle/battle_host.h"
#include "battle/game_settings.h"
#include "battle/landscape.h"
#include "battle/particle_list.h"
#include "battle/weather.h"
#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "engine/base/vec2.h"
#include "platform/random.h"
#include "platform/types.h"

class LandscapeCatalogue;
class Projectile;
class Surface;
class Tank;
class WeaponCatalogue;
struct WeaponDef;

enum WindChange : i32 {
  WindPerGame = 0,
  WindAfterRound = 1,
  WindAfterShot = 2,
  WindAnytime = 3,
};

// Codes of the fatal out-of-memory message (kOutOfMemoryFormat,
// engine/framework/error_report.h) whose call sites are in the battle.
enum BattleOutOfMemoryCode : i32 {
  OomTank = 5816,  // creating a tank
};

// m_landSeed before the first stage build.
constexpr u32 kNoLandSeed = 0xFFFFFFFFu;

class Battle {
 public:
  // A null host is the null host: nothing loaded, nothing reported.
  Battle(GameSettings& settings, BattleHost* host);
  ~Battle();
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;

  // The screen the battle is shown on: its size and the height of the
  // control band below the land. Set at every orientation change.
  void SetScreenLayout(i32 screenWidth, i32 screenHeight, i32 panelHeight);
  // sqrt(W x H) / 600 for widths up to 800, / 900 above.
  float GetScreenSizeFactor() const;
  // Rows of land: the screen height less the control band (at least 1).
  i32 LandHeight() const;

  // ---- Stage --------------------------------------------------------------------

  // Builds the land for a new battle: seed, size, background (index, or -1
  // for a random enabled one), its land.txt section, weather and style. True
  // when the landscape was created; false after an error (reported; for
  // land.txt errors the quit flag is set too). Callers stop the battle start
  // when it fails.
  bool LoadLandscape(i32 backgroundIndex, bool keepSeed);
  // The profile between 2h/5 and 5h/6, settling no higher than h/5.
  void BuildLandscapeProfile(bool generate);
  // Releases the layer textures, sizes the particle areas and sets the
  // weather up (warmed up when any falls).
  void SetUpBattleEffects();

  // ---- Wind -----------------------------------------------------------------------

  // Horizontal bound of the wind for the "Wind" setting (0 when disabled);
  // the vertical bound is a third of it.
  float WindBound() const;
  // drift false: a new wind within the bounds; drift true: the wind drifts
  // by m_windDrift for dt seconds, the drift redrawn when its timer runs out.
  void UpdateWind(bool drift, float dt);
  // Every battle frame: held at (0, 0) when disabled; drifts in "Anytime"
  // mode while no shot is in flight.
  void TickWind(float dt);
  // A new wind when the wind is on, (0, 0) when it is disabled: the draw at
  // the start of a game, a round or a turn as "Change Wind" says.
  void NewWind();

  // ---- Players (battle_players.cpp) ---------------------------------------------

  // The scale tanks are drawn at: "Player Size" x 0.25 + 0.15, x 0.85 on
  // screens narrower than 240, x 2 on screens 480 wide or more.
  float GetPlayerScale() const;
  // The tanks of a new game: human i plays roster entry i (names[i],
  // models[i]; a missing entry is empty), each player "Tanks" times, every
  // player on a team of its own. attract: the attract battle picks its own
  // computers, tanks and game type (the caller saves the player's set-up
  // aside first). Offline a game gets at least one human and one computer
  // player, a network game at most one human.
  void CreatePlayersForNewGame(const GrowArray<String>& names, const GrowArray<String>& models, bool attract);
  // One tank, appended to m_tanks: id 0 takes the lowest free id; an unknown
  // model becomes the second of m_tankModels ("Green"). Null when its
  // sprites cannot be acquired (reported by the host) or memory runs out
  // (reported, quit flag set); nothing is left behind.
  Tank* CreatePlayer(i32 team, i32 computerLevel, const String& name, const String& model, i32 id);
  bool IsIdUsed(i32 id) const;
  // The lowest team number from 1 up that no tank has.
  i32 FindFreeTeam() const;
  WeaponDef* FindWeaponById(u16 id) const;
  Tank* FindPlayerById(i32 id) const;
  // A computer player's name (one draw), "Whopper" under the "Wargame" detail.
  const char* ComputerName();
  // A default player name (one draw).
  void AssignRandomName(String& name);
  // Every tank of the model "Sentry" goes; the rest keep their order.
  void RemoveSentries();
  // Deletes the tank at `index` after clearing every pointer to it; the
  // others keep their order and the current tank index keeps its tank.
  void RemoveTank(i32 index);
  void DeleteAllTanks();

  // ---- Shots ----------------------------------------------------------------------

  void ClearShots();

  // ---- Battle start (battle_start.cpp) --------------------------------------------

  // Clears the state of the last battle: shots, sentries, turn state, the
  // winner, wind drift, effects (and the host's share, OnBattleReset).
  void ResetBattle();
  // A new land, the tanks placed on it, the host told (OnBattleStarted).
  // False when the land could not be built (nothing is placed then).
  bool StartBattle();
  // Resets every tank for the battle (and its scores in the first battle or
  // round of a game), then, unless this is a network client, shuffles the
  // turn order and stands the tanks in play across the land.
  void PlaceTanks();
  // With "Randomize Turns": 2n random swaps of the n tanks.
  void ShuffleTurnOrder();

  GameSettings& m_settings;
  BattleHost m_nullHost;  // stands in when no host is given
  BattleHost* m_host;
  const LandscapeCatalogue* m_catalogue = nullptr;  // the game's, for the whole run

  plat::Random m_random;    // the simulation stream
  plat::Random m_fxRandom;  // visual effects only

  // Screen layout (SetScreenLayout).
  i32 m_screenWidth = 320;
  i32 m_screenHeight = 240;
  i32 m_panelHeight = 32;

  // Stage.
  u32 m_landSeed = kNoLandSeed;
  float m_landSizeFactor = 3.0f;
  i32 m_landWidth = 0;
  u8 m_weatherSnow = 0;
  u8 m_weatherRain = 0;
  u8 m_weatherDust = 0;
  u8 m_weatherHail = 0;
  // The host's land size on a network client (from its landscape record).
  u16 m_hostLandWidth = 0;
  u16 m_hostLandHeight = 0;

  Landscape m_landscape;
  Weather m_weather;
  ParticleList m_effects;  // sparks and debris, drawn as pixels

  // Wind, in pixels per game second squared.
  Vec2 m_windVector;
  Vec2 m_windDrift;
  float m_windDriftTimer = 0.0f;

  // Shots in flight, owned.
  GrowArray<Projectile*> m_shots;

  // Tanks, owned, in turn order.
  GrowArray<Tank*> m_tanks;
  i32 m_currentTank = 0;          // index into m_tanks: whose turn it is
  Tank* m_localTank = nullptr;    // this device's (the last human tank created)
  Tank* m_volleyTank = nullptr;   // the tank whose fire countdown runs
  Tank* m_winner = nullptr;       // of the battle that just ended
  // The game's, for the whole run: the arsenal and the tank models
  // ("MA1", "Green", "MSPO", "Barrowgun").
  const WeaponCatalogue* m_weaponCatalogue = nullptr;
  const GrowArray<String>* m_tankModels = nullptr;

 private:
  // Clears every pointer to the tank (it stays in m_tanks).
  void ForgetTank(Tank* tank);
  // Stands a tank at column x on the land.
  void PlaceTankAt(Tank* tank, i32 x);
};

// Every pixel but the colour key gets the hue (degrees) and saturation
// (0..1), keeping its lightness ("Colorize Team"). Nothing for null.
void RecolorSurface(Surface* surface, float hue, float saturation);
