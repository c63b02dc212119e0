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
#include "battle/burst_spark_system.h"
#include "battle/crate.h"
#include "battle/flare_system.h"
#include "battle/floating_sprite.h"
#include "battle/floating_text_list.h"
#include "battle/game_settings.h"
#include "battle/landscape.h"
#include "battle/particle_list.h"
#include "battle/smoke_system.h"
#include "battle/trail_system.h"
#include "battle/weather.h"
#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "engine/base/vec2.h"
#include "platform/random.h"
#include "platform/types.h"

class LandscapeCatalogue;
class Projectile;
class Tank;
class WeaponCatalogue;
struct WeaponDef;

enum WindChange : i32 {
  WindPerGame = 0,
  WindAfterRound = 1,
  WindAfterShot = 2,
  WindAnytime = 3,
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

  // ---- Crates and mines (battle_crates.cpp) ---------------------------------------

  // A new random crate falling from the top of the sky: a weapon (half the
  // time), credits, health or a hidden bomb. Called by the turn change on the
  // host or offline. Draws: x (none for a land 20 wide or less), the kind,
  // the value (none for a bomb or a one-weapon catalogue).
  void DropCrate();
  // A mine of that weapon where a mine shot came to rest; nothing on a client.
  void PlaceMine(float x, float y, u16 weaponId);
  // Once per battle frame: crates fall and land, the first living tank in
  // play within reach of a crate collects it (or sets off a bomb or, driving,
  // a mine) and at most one crate goes per frame; when none went, every
  // crate is drawn onto target (null: drawing is off).
  void UpdateCrates(float dt, Surface* target);
  // A bomb or mine going off at point under the tank: the weapon's explosion
  // (radius its "size" x the explosion scale, crates kept) and its damage
  // straight to the tank. Nothing without tank or weapon.
  void DetonateCrate(const Vec2& point, Tank* tank, WeaponDef* weapon);
  // The scaled size crates are tested and drawn at (16 x 16 scaled for an
  // image that is missing).
  i32 CrateWidth() const;
  i32 CrateHeight() const;

  // ---- The view (battle_view.cpp, battle_tutorial.cpp) -----------------------------

  // Moves the camera after the current tank, the shots (m_focusPoint while
  // firing), the winner and the recently dead, at m_cameraSpeed.x pixels per
  // game second; T is the frame's game time. A land narrower than the screen
  // stands centred.
  void UpdateCamera(float T);
  // Points m_focusPoint at the shot nearest the predicted impact; after the
  // first explosion of a volley it stays on the impact while the shots are
  // within half a screen of it.
  void FocusCamera();
  // The shots with their notches at the screen's edges and their tail
  // flares; under the "Wargame" detail only their dashed paths.
  void DrawShots(Surface& target);
  // The "Show Turn" arrow over the tank, fading over a minute at "High".
  void DrawTurnMarker(Surface& target, const Tank& tank);
  // The aim cursor where full power would reach along the barrel; last: the
  // last shot's aim, faint.
  void DrawAimCursor(Surface& target, const Tank& tank, bool last);
  // One waving victory flag, (x, y) the foot of its pole on the screen;
  // index staggers its rise and wave.
  void DrawFlag(Surface& target, i32 x, i32 y, u16 colour, i32 index);
  // The jet of the current tank for dt real seconds: fuel, the ceiling and
  // floor, the jet keys (this device's tank) and their thrust (added to
  // thrust; jetting set when the jet fires), the flame drawn onto target
  // (null: drawing is off) and the periodic network update.
  void UpdateTankControls(float dt, Tank& tank, Surface* target, Vec2& thrust, bool& jetting);
  // The in-battle tutorial: its first help popups once help is asked for and
  // the battle has settled, the second group after the control panel's tips.
  void UpdateTutorial(bool settled);

  // ---- Effects --------------------------------------------------------------------

  // The victory fireworks, every frame of the victory display: now and then
  // a burst of sparks in one of the eight shapes over the land, with a bang;
  // then, with the particle switch on, the sparks move with 0.7 x the wind,
  // lose those inside the land and draw onto target (null: drawing is off).
  void UpdateFireworks(float dt, Surface* target);
  // The next battle's fireworks start after their first delay again.
  void ResetFireworks() { m_fireworksStarted = false; }
  // Every lit (non-zero) pixel of shape becomes a particle of its colour at
  // its place around (x, y), flying outwards at minSpeed..maxSpeed.
  // Draws per pixel: direction x, direction y, speed, place x, place y.
  void BurstFromBitmap(ParticleList& list, const Surface& shape, float x, float y, float minSpeed, float maxSpeed,
                       float life);
  // Deletes every heat-haze sprite (with its map) and empties the list.
  void ClearFloatingSprites();
  // The trail a shot leaves in flight for dt seconds, by its weapon's
  // trailType (2..6); nothing with the trails switch off, for a shot under
  // the land (but a tracer's), or when its tail lies outside the trail area.
  void EmitShotTrail(float dt, Projectile& shot, const WeaponDef& weapon);
  // Clears every effect list of the last battle: trails, smoke, weather,
  // sparks and debris, flares, firework sparks and the floating texts.
  void ClearEffects();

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
  SmokeSystem m_smoke;
  TrailSystem m_trails;
  FlareSystem m_flares;
  BurstSparkSystem m_sparks;  // the victory fireworks
  FloatingTextList m_floatingTexts;
  GrowArray<FloatingSprite*> m_explosionSprites;  // owned
  float m_fireworksTimer = 0.0f;
  bool m_fireworksStarted = false;  // the timer has had its first delay

  // Wind, in pixels per game second squared.
  Vec2 m_windVector;
  Vec2 m_windDrift;
  float m_windDriftTimer = 0.0f;

  // The view: the world position of the screen's top-left corner (the
  // camera never scrolls vertically: m_cameraY stays 0), where it moves to,
  // and how fast (pixels per game second; only x is used).
  float m_cameraX = 0.0f;
  float m_cameraY = 0.0f;
  Vec2 m_cameraTargetX;  // its y stays 0
  Vec2 m_cameraSpeed{50.0f, 50.0f};
  Vec2 m_focusPoint;       // what the camera centres on while shots fly
  Vec2 m_predictedImpact;  // where the last launched shot should land
  u8 m_cameraMoving = 0;   // moved this frame: the battle is not settled
  u8 m_cameraManual = 0;   // scrolled by hand: the automatic camera waits
  float m_directAimReach = 0.0f;  // how far beyond the barrel full power reaches
  u16 m_jetKeys = 0;              // held jet keys: 1 up, 2 left, 4 right
  float m_jetUpdateTimer = 0.0f;  // real seconds since the last jet update was sent
  i32 m_tutorialState = 0;        // 0 idle, 1 first group shown, 2 panel tips shown, 3 done
  u8 m_explodedThisTurn = 0;      // a shot has exploded since the countdown began
  float m_endTimer = 0.0f;        // real seconds since the battle ended
  // Images, the image cache's; each may be null (nothing drawn then).
  const Surface* m_arrowImage = nullptr;          // "gui\arrow.bmp"
  const Surface* m_targetTurretImage = nullptr;   // "gui\target turret.bmp"
  const Surface* m_jetImage = nullptr;            // "gui\jet.bmp"
  const Surface* m_notchRisingImage = nullptr;    // "gui\notch center.bmp"
  const Surface* m_notchFallingImage = nullptr;   // "gui\notch center decent.bmp"
  const Surface* m_notchLeftImage = nullptr;      // "gui\notch left.bmp"
  const Surface* m_notchRightImage = nullptr;     // "gui\notch right.bmp"

  // Crates and mines, in the order they came. Ids count up for the whole
  // run of the program and are never reused.
  GrowArray<Crate> m_crates;
  u16 m_crateIdCounter = 0;
  CrateSeam* m_crateSeam = nullptr;  // see CrateSeam
  // Images, the image cache's; each may be null (nothing drawn then).
  const Surface* m_crateParachuteImage = nullptr;  // "gui\crate parachute.bmp"
  const Surface* m_crateImage = nullptr;           // "gui\crate.bmp"
  const Surface* m_mineImage = nullptr;            // "weapons\mine.bmp"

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
  // Every crate and mine at its place less the scroll.
  void DrawCrates(Surface& target) const;
  // Clears every pointer to the tank (it stays in m_tanks).
  void ForgetTank(Tank* tank);
  // Stands a tank at column x on the land.
  void PlaceTankAt(Tank* tank, i32 x);
};
