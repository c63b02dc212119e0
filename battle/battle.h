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
// Frame: UpdateBattleScreen runs the stages of one frame in a fixed order,
// each updating and then drawing. One gate, Drawing(), covers every pixel
// the battle draws (into m_screen); drawing draws no random number and
// writes no simulation state.
//
// Tanks: m_tanks owns them, in turn order. A tank is deleted only through
// RemoveTank, which first clears every pointer to it (its shots, grains,
// last attackers, the volley tank, the winner, the local tank, and the
// host's own through BattleHost::OnTankRemoved).
#pragma once

#include "battle/battle_command.h"
#include "battle/battle_event.h"
#include "battle/battle_host.h"
#include "battle/burst_spark_system.h"
#include "battle/crate.h"
#include "battle/flare_system.h"
#include "battle/floating_sprite.h"
#include "battle/floating_text_list.h"
#include "battle/game_settings.h"
#include "battle/host_snapshot.h"
#include "battle/landscape.h"
#include "battle/particle_list.h"
#include "battle/shot_candidate.h"
#include "battle/smoke_system.h"
#include "battle/trail_system.h"
#include "battle/weapon_list.h"
#include "battle/weather.h"
#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "engine/base/vec2.h"
#include "engine/graphics/surface.h"
#include "platform/random.h"
#include "platform/types.h"

class BattleOverlays;
class BitmapFont;
class LandscapeCatalogue;
class MunitionsDraft;
struct NetEvent;
enum class NetEventKind : u8;
struct NetEventList;
class Projectile;
class Surface;
class Tank;
class WeaponCatalogue;
struct WeaponDef;

enum BuyTime : i32 {
  BuyAnytime = 0,
  BuyRound = 1,
  BuyStart = 2,
  BuyAutomatic = 3,
};

enum WindChange : i32 {
  WindPerGame = 0,
  WindAfterRound = 1,
  WindAfterShot = 2,
  WindAnytime = 3,
};

// Codes of the fatal out-of-memory message (kOutOfMemoryFormat,
// engine/framework/error_report.h) whose call sites are in the battle.
enum BattleOutOfMemoryCode : i32 {
  OomQueueEntry = 3631,  // queuing the further shots of a firing
  OomFirstShot = 3649,   // the first shot of a firing
  OomShot = 5132,        // creating a queued shot
  OomTank = 5816,        // creating a tank
};

// m_landSeed before the first stage build.
constexpr u32 kNoLandSeed = 0xFFFFFFFFu;

// The height of the control band below the battle on a screen this wide:
// 32 below 320, 16 up to 480, 64 at exactly 480, 32 above.
i32 BattlePanelHeight(i32 screenWidth);
// How far beyond the barrel the aim cursor stands at full power on a screen
// this wide: 120 below 240, 175 below 480, 350 from 480 on.
i32 DirectAimReach(i32 screenWidth);

// The conditions of a settled battle, one bit each (UnsettledConditions).
enum SettleCondition : u32 {
  SettleCurrentTank = 1u << 0,      // the current tank index is valid
  SettleShots = 1u << 1,            // no shot in flight
  SettleLaunchQueue = 1u << 2,      // the current tank's launch queue is empty
  SettleFallingLand = 1u << 3,      // no falling pixels or columns
  SettleTanksLanded = 1u << 4,      // every living tank in play has landed
  SettleTanksDriving = 1u << 5,     // ... and has no move time left
  SettleTanksJetting = 1u << 6,     // ... and no jet time
  SettleCamera = 1u << 7,           // the camera is not moving
  SettleMoveRange = 1u << 8,        // the move band is closed
  SettleSprites = 1u << 9,          // no heat-haze sprite
  SettleStartCountdown = 1u << 10,  // the start countdown is over
  SettleLandCrumbling = 1u << 11,   // a network host's land has stopped crumbling
};
constexpr i32 kSettleConditionCount = 12;
// The condition's name for reports ("shots", "falling land"...); "" for a
// value that is not one bit of SettleCondition.
const char* SettleConditionName(u32 condition);

// A team's strength: the life of its living tanks in play, sentries with
// them (the watch on a Deathmatch's progress).
struct TeamStrength {
  i32 team = 0;
  float life = 0.0f;
};

// A team's sums (Battle::GetTeamStats).
struct TeamStats {
  float shots = 0.0f;
  float hits = 0.0f;
  float damage = 0.0f;
  i32 members = 0;
  i32 kills = 0;
  i32 deaths = 0;
};

// The distance squared from p to the segment a-b into d2, when the foot of
// the perpendicular lies on the segment; false for a segment shorter than
// 0.1 or a foot beyond either end.
bool SegmentDistanceSquared(const Vec2& p, const Vec2& a, const Vec2& b, float& d2);

// What the game hands the battle for the whole run (Battle::SetContent):
// the lands, the arsenal, the tank models ("MA1", "Green", "MSPO",
// "Barrowgun") and the taunt lists, CR LF lines. Null: none.
struct BattleContent {
  const LandscapeCatalogue* lands = nullptr;
  const WeaponCatalogue* arsenal = nullptr;
  const GrowArray<String>* tankModels = nullptr;
  const GrowArray<String>* turnTaunts = nullptr;
  const GrowArray<String>* idleTaunts = nullptr;
  const GrowArray<String>* deathTaunts = nullptr;
};

// The image cache's pictures the battle draws with (Battle::SetImages);
// each may be null (nothing drawn then).
struct BattleImages {
  const Surface* arrow = nullptr;           // "gui\arrow.bmp"
  const Surface* targetTurret = nullptr;    // "gui\target turret.bmp"
  const Surface* jet = nullptr;             // "gui\jet.bmp"
  const Surface* notchRising = nullptr;     // "gui\notch center.bmp"
  const Surface* notchFalling = nullptr;    // "gui\notch center decent.bmp"
  const Surface* notchLeft = nullptr;       // "gui\notch left.bmp"
  const Surface* notchRight = nullptr;      // "gui\notch right.bmp"
  const Surface* crateParachute = nullptr;  // "gui\crate parachute.bmp"
  const Surface* crate = nullptr;           // "gui\crate.bmp"
  const Surface* mine = nullptr;            // "weapons\mine.bmp"
  const Surface* muzzleFlash = nullptr;     // "flares\04.bmp"
};

// What the game gives each battle frame (Battle::SetFrameInputs).
struct BattleFrameInputs {
  Surface* screen = nullptr;   // the picture the battle draws into
  Surface* overlay = nullptr;  // the full-screen copy the heat haze is drawn from (null: none)
  bool drawingOff = false;     // a dedicated host draws nothing; the simulation still runs
  u32 frameCount = 0;          // the game's frame counter (2 per frame)
  BattleOverlays* overlays = nullptr;  // what the screens draw over the battle (null: nothing)
};

class Battle {
 public:
  // A null host is the null host: nothing loaded, nothing reported.
  Battle(GameSettings& settings, BattleHost* host);
  ~Battle();
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;

  // The screen the battle is shown on: its size and the height of the
  // control band below the land, and what follows from the width (the
  // world margin, the direct aim's reach). Set at every orientation change.
  void SetScreenLayout(i32 screenWidth, i32 screenHeight, i32 panelHeight);
  // sqrt(W x H) / 600 for widths up to 800, / 900 above.
  float GetScreenSizeFactor() const;
  // Rows of land: the screen height less the control band (at least 1).
  i32 LandHeight() const;
  // m_explosionScale: "Explosion Size" x the screen size factor.
  void UpdateExplosionScale();
  // m_objectSize, m_shotScale and m_trailSize from "Player Size" and the
  // screen's width.
  void UpdatePlayerScale();

  // The game's content and pictures, for the whole run.
  void SetContent(const BattleContent& content);
  void SetImages(const BattleImages& images);
  // The floating texts (points, the tracer's angle): their font, drift and
  // mode (FloatingTextList::Init).
  void InitFloatingTexts(const BitmapFont* font, float driftX, float driftY, i32 mode) {
    m_floatingTexts.Init(font, driftX, driftY, mode);
  }
  // The colour ramp of the rocket trails: the picture's first row.
  void SetTrailColorRamp(const Surface* ramp) { m_trails.SetColorRamp(ramp); }
  // Before each frame: where it draws, whether it draws, the frame count.
  void SetFrameInputs(const BattleFrameInputs& inputs);
  // The picture the battle draws into.
  void SetDrawTarget(Surface* screen) { m_screen = screen; }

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
  // A plain land of one colour, width x height, solid in column x from
  // tops[x] down (width entries), with no sky: the ground of a benchmark or
  // fuzz run. False when the land cannot be made (it is empty then).
  bool ShapeLand(i32 width, i32 height, const i16* tops, u16 colour);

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
  // The wind held at this vector until the next draw or drift.
  void SetWind(const Vec2& wind) { m_windVector = wind; }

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
  // The most tanks a battle holds: every player the menus allow (a network
  // game's "Max Players" is no more) with all its tanks, and a sentry for
  // each of them. A sentry beyond it is not placed, and a client refuses a
  // host's tank beyond it.
  static constexpr i32 kMaxTanks =
      2 * (GameSettings::kMaxHumans + GameSettings::kMaxComputers) * GameSettings::kMaxTanksPerPlayer;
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
  // A tank the caller built (not through CreatePlayer) joins the end of the
  // turn order; the battle owns it from now on.
  void AdoptTank(Tank* tank) { m_tanks.Add(tank); }

  // ---- Commands (battle_command.cpp) ------------------------------------------------

  // The one way a player's decision reaches the battle (see battle_command.h):
  // checked against the source, the turn, the phase and the limits, then
  // acted on, forwarded to the host (a client's own tank) or refused.
  CommandResult Apply(BattleCommand command, const CommandSource& source);
  // From now on the tap sees every command Apply is given (null: none).
  void SetCommandTap(CommandTap* tap) { m_commandTap = tap; }

  // ---- Shots ----------------------------------------------------------------------

  void ClearShots();

  // ---- Firing and explosions (battle_firing.cpp, battle_explosion.cpp,
  //      battle_beam.cpp, battle_damage.cpp) ----------------------------------------

  // The one way a tank fires: null weapon = its selected entry (else its
  // first "Shell"). In phase Aiming (not immediate) a utility item acts at
  // once and a weapon starts the fire countdown (null is returned);
  // otherwise the weapon launches. A client only sends its request.
  // `refused` (when given) is set when the battle said no: nothing to fire,
  // an item that cannot be used now, a death weapon by hand.
  Projectile* FireWeapon(Tank* tank, WeaponDef* weapon, bool immediate, bool* refused = nullptr);
  // The first shot now, the weapon's further shots queued; phase Firing.
  Projectile* LaunchWeapon(Tank* tank, WeaponDef* weapon);
  // One physics sub-step of the tank's launch queue: due shots go into shots.
  void UpdateLaunchQueue(float t, Tank* tank, GrowArray<Projectile*>& shots);
  // Scorch, crater, crates within reach (unless keepCrates) and smoke
  // sources over the changed columns. No damage.
  void ExplodeAt(i32 x, i32 y, float radius, float crackle, float fodder, bool keepCrates);
  // The explosion's flare and, for a "NUKE", the heat-haze sprite.
  void AddExplosionEffects(const Vec2& position, WeaponDef* weapon);
  // A ray (repeat) or beam of the mask along the barrel from (x0, y0): the
  // land under it is carved and each tank it passes is hit once. A missing
  // or empty mask carves and hits nothing.
  void FireBeam(Projectile* shot, const Surface* mask, i32 x0, i32 y0, float pivotX, float pivotY, float angle,
                float scale, bool repeat);
  // Hits every tank of `remaining` (but the owner) within halfWidth + 1.2
  // hit radii of the segment, and takes it off the list.
  void BeamDamage(GrowArray<Tank*>& remaining, Projectile* shot, i32 x1, i32 y1, i32 x2, i32 y2, i32 halfWidth);
  // The shot's explosion on one tank, as both the step and the beams deal
  // it: the push spread by ids and turn count, the client's life floor, the
  // damage number and the credit. Returns the damage credited.
  i32 ShotHitsTank(Projectile& shot, Tank& tank, float force);
  // Reports damage to the host (EventDamage): a shot's, a grain's, a mine's.
  void ReportDamage(const Tank* attacker, const Tank& victim, i32 weaponId, i32 value);
  // A drifting damage number near (x, y) (visual only).
  void AddFloatingDamage(float x, float y, i32 value);
  // dealt x "Credit Damage" to the attacker (taken back for a team mate);
  // nothing for no attacker or dealt <= 0. The attacker's team shares it.
  void CreditDamage(Tank* attacker, Tank* victim, i32 dealt);
  // The radiation grains, one tick per real second.
  void TickHazards(float T);
  // The tank is dead: it stops, bursts into flares and smoke.
  void ExplodeTank(Tank* tank);
  // With a winner, every tank of another team explodes.
  void ExplodeLosers();
  // Every change of a tank's credits goes through here, so the battle's
  // events see it; the caller shares the team's state afterwards. A
  // purchase or sale names its weapon, and is reported even when free.
  void AddCredits(Tank& tank, float amount, CreditReason reason, const WeaponDef* weapon = nullptr);
  // A fire command fired or used the weapon (EventUse).
  void ReportUse(Tank& tank, const WeaponDef& weapon);

  // ---- The battle frame (battle_frame.cpp, battle_step.cpp) ------------------------

  // One frame of the battle state: dt real seconds. Every stage updates and
  // then, while drawing is on, draws into m_screen. Returns 0.
  i32 UpdateBattleScreen(float dt);
  // One physics sub-step of every launch queue and every shot.
  void StepProjectiles(float t);
  // Game seconds after which a shot explodes where it is, for it will never
  // come down: the longest a shot can take to come to rest under the
  // settings in force (see battle_step.cpp).
  float MaxShotAge() const;
  // Nothing moves any more and the current tank may act (see
  // UnsettledConditions).
  bool IsBattleSettled() const { return UnsettledConditions() == 0; }
  // Every living tank in play has landed and has no move or jet time left.
  bool AreTanksAtRest() const;
  // The settle conditions that do not hold now (SettleCondition bits).
  u32 UnsettledConditions() const;
  // Drawing is on and there is a picture to draw into.
  bool Drawing() const { return !m_drawingOff && m_screen != nullptr; }

  // ---- Turns and battle flow (battle_turn.cpp, battle_flow.cpp, battle_victory.cpp) ----

  // After the physics of a frame: countdown, firing, the computer's turn,
  // time-outs (offline and on the host).
  void UpdateTurn(float T);
  // Ends the current turn and starts the next living tank's.
  void NextTurn();
  // The current tank ran out of time (host of a network game).
  void TurnTimeout(Tank* tank);
  // The end of every battle frame: HUD upkeep, deaths, the end of a battle
  // and what follows it.
  void UpdateBattleFlow(float dt, float T);
  // Decides the winner and closes the battle.
  void EndBattle();
  // The texts over a finished battle.
  void DrawVictory(Surface* target);
  // Leaves a finished battle: the next battle of a war, or back to the menu
  // or lobby (through the host).
  void ContinueAfterBattle(bool force);
  // Sometimes (a draw 0..99 from m_fxRandom at most percent) a speech bubble with a random line
  // over the tank (null: the current tank). Offline with "Chatter" only.
  void SayTaunt(const GrowArray<String>* lines, i32 percent, Tank* tank);
  // The turn state of a new battle (ResetBattle).
  void ResetTurnState();

  // ---- Questions for the screens and the session (battle_queries.cpp) ------------------
  //
  // What the program around the battle reads, as const views; what it wants
  // done it asks with a command (Apply) or one of the named operations.

  const GameSettings& Settings() const { return m_settings; }
  const GrowArray<Tank*>& Tanks() const { return m_tanks; }
  // Index into Tanks() of the tank whose turn it is.
  i32 CurrentTankIndex() const { return m_currentTank; }
  // Shots in flight.
  const GrowArray<Projectile*>& Shots() const { return m_shots; }
  // This device's tank in a network game (null on a host nobody plays on).
  const Tank* LocalTank() const { return m_localTank; }
  // The tank this device's player may command: offline the current tank
  // when a person plays it, in a network game this device's own tank; null
  // when there is none.
  const Tank* ControlledTank() const;
  // The current tank is the one this device's player commands.
  bool IsControlledTurn() const;
  // The check Apply runs before it acts, for the command on the tank it
  // names: CommandApplied when Apply would act on it (or forward it), else
  // what Apply answers. Whether the depot takes a purchase or a sale is only
  // known when it is tried.
  CommandResult MayCommand(const BattleCommand& command, const Tank& tank, const CommandSource& source) const;
  const Landscape& Land() const { return m_landscape; }
  Vec2 Wind() const { return m_windVector; }
  // The world position of the screen's top-left corner.
  float CameraX() const { return m_cameraX; }
  float CameraY() const { return m_cameraY; }
  const GrowArray<Crate>& Crates() const { return m_crates; }
  // 0 idle, 1 the first help shown, 2 the panel's tips shown, 3 done.
  i32 TutorialStep() const { return m_tutorialState; }
  // 0..4, the lights on FIRE.
  i32 CountdownStep() const { return m_countdownStep; }
  // The last explosion: its shake (damage / 30) and the seconds since.
  float ShakeAmount() const { return m_shakeAmount; }
  float BlastTimer() const { return m_blastTimer; }
  const Tank* Winner() const { return m_winner; }
  u16 JetKeys() const { return m_jetKeys; }
  // This device's land over the host's, per axis (1 until a land arrives).
  float NetScaleX() const { return m_netScaleX; }
  float NetScaleY() const { return m_netScaleY; }
  const WeaponCatalogue* Arsenal() const { return m_weaponCatalogue; }
  // The game's frame counter as the last SetFrameInputs gave it.
  u32 FrameCount() const { return m_frameCount; }
  // The picture the battle draws into (null: none).
  const Surface* DrawTarget() const { return m_screen; }
  // Statistics: shots that met MaxShotAge, SimulateShot calls so far.
  u32 ShotsAgedOut() const { return m_shotsAgedOut; }
  u32 ShotSimulations() const { return m_shotSimulations; }
  const GrowArray<String>* TankModels() const { return m_tankModels; }

  // ---- A Deathmatch that can no longer end (battle_progress.cpp) ----
  // A round brings a Deathmatch nearer its end when a tank (not a sentry) is
  // hurt, a team is gone, or a team's strength falls below the least it has
  // had since the last such round. WatchProgress counts the rounds without
  // (at each new round, host and offline); after kNoProgressRounds of them
  // the battle ends as a draw.
  void ResetProgressWatch();
  void NoteTankHurt(const Tank& victim);
  void WatchProgress();
  bool NoProgressLeft() const { return m_quietRounds >= kNoProgressRounds; }

  // ---- Queries over the tank list (battle_queries.cpp) -----------------------------

  bool IsCurrentTankValid() const { return m_currentTank >= 0 && m_currentTank < m_tanks.m_count; }
  Tank* CurrentTank() const { return IsCurrentTankValid() ? m_tanks.m_data[m_currentTank] : nullptr; }
  i32 CountHumanTanks() const;
  i32 CountLivingHumanTanks() const;
  bool AllComputers() const;
  Tank* FirstHumanTank() const;
  Tank* FirstComputerTank() const;
  Tank* FirstTankOfTeam(i32 team) const;
  // The nearest tank of another team that is in play (alive in a
  // Deathmatch); the first of equal distances; null when none.
  Tank* FindNearestEnemy(const Tank* tank) const;
  void CollectTeams(GrowArray<i32>& teams) const;
  i32 CountLivingTeams() const;
  i32 CountTeamTanks(i32 team) const;
  i32 GetTeamPoints(i32 team) const;
  i32 GetTeamKills(i32 team) const;
  u16 GetTeamColor(i32 team) const;
  const char* GetTeamName(i32 team) const;
  // The mean life of the team's tanks (sentries aside) in percent, a
  // destroyed tank's as 0.
  float GetTeamLifePercent(i32 team) const;
  TeamStats GetTeamStats(i32 team) const;
  bool IsDraw() const;
  Tank* RoundsWinner() const;
  Tank* DeathmatchWinner() const;
  bool AnyTankMoving() const;
  // Crates lying in the battle that are not mines.
  i32 CountNonMineCrates() const;

  // ---- The economy (battle_economy.cpp, battle_team_inventory.cpp,
  //      battle_weapon_list.cpp, battle_move.cpp) -----------------------------------
  //
  // Every tank owns the weapon named "Shell" (the catalogue's first of that
  // name), never buys it twice, never sells it and never uses it up; a tank
  // owns at most one death weapon. Every change of credits goes through
  // AddCredits and every change of an inventory or purse is shared with the
  // team (SyncTeamInventory). Purchases come from the enabled weapons only.

  // The first entry of the list that passes every filter: the weapon
  // itself, its name, its class text (the type column) and its kind. A null
  // or 0 filter passes everything; null entries never match.
  static WeaponDef* FindWeapon(const GrowArray<WeaponDef*>& list, const WeaponDef* weapon, const char* name,
                               const char* classText, i32 kind);
  // Empties `out` and fills it with every match, in list order.
  static void FilterWeapons(GrowArray<WeaponDef*>& out, const GrowArray<WeaponDef*>& list, const WeaponDef* weapon,
                            const char* name, const char* classText, i32 kind);
  // Empties `out` and fills it with the weapons of the list the tank can
  // afford and may shop for: no item kinds (fuel, tracer, shield, repair,
  // armour, death, hazmat, mine, jet), nothing it owns, not the "Shell".
  void CollectAffordableWeapons(const Tank& tank, const GrowArray<WeaponDef*>& list, GrowArray<WeaponDef*>& out) const;
  // A random enabled weapon of the kind, bought when factor > 0 and the
  // credits exceed factor x its cost. False (and no draw) when no enabled
  // weapon has the kind.
  bool BuyWeaponOfKind(Tank* tank, i32 kind, float factor);
  // Buys one for the tank: refused for a second "Shell" or death weapon,
  // short credits, or a weapon that is not enabled. "Panel1.wav" /
  // "Panel3.wav" when asked. The new entry is selected.
  bool BuyWeapon(Tank* tank, WeaponDef* weapon, bool playSound);
  // Sells one back at "Sell Back Rate" per cent of its cost; refused for the
  // "Shell" and for a weapon the tank does not own.
  bool SellWeapon(Tank* tank, WeaponDef* weapon, bool playSound);
  // The automatic buyer: the items its level allows, then random weapons
  // while at least two are affordable. A client only asks its host.
  void AutoBuy(Tank* tank);
  // At the battle start (not on a client): the "Shell" for everyone, the
  // automatic buyer for computers (and everyone with "Buy Time" Automatic).
  void GiveStartingWeapons();
  // Every other tank of the tank's team takes its inventory (the same
  // weapons in the same order), credits, selection and may-buy flag; the
  // host of a network game then sends the tank to every client.
  void SyncTeamInventory(Tank* tank);
  // One entry of what the tank used is used up (never the "Shell"): the
  // selected entry when it holds it, else the first that does. Null uses
  // nothing. An inventory left empty gets the "Shell" back.
  void ConsumeWeapon(Tank* tank, const WeaponDef* used);
  // Builds m_weaponList for the shown tank and hands it to the host.
  void RefreshWeaponList();
  // The tank drives `distance` pixels at 4 pixels per game second (one that
  // is buried does not start: "click.wav"); the move band closes either
  // way. Returns true.
  bool MoveTank(Tank* tank, float distance);
  // Inventory entries equal to the weapon.
  static i32 CountOwned(const Tank& tank, const WeaponDef* weapon);
  // The catalogue's "Shell", or null.
  WeaponDef* CatalogueShell() const;
  // The tank the weapon selector and the depot show: the current tank
  // offline; in a network game the local tank (a host without a player of
  // its own shows a computer's turn).
  Tank* ShownTank() const;

  // ---- The computer player (battle_ai.cpp, battle_shot_search.cpp) -----------------
  //
  // A computer tank acts in its turn once the battle is settled: it picks a
  // target, searches an aim that hits by simulating shots through the wind
  // and gravity, spoils it by an error that shrinks with its level, picks a
  // weapon or item and fires like a person. Its random choices are the
  // simulation stream's. The same shot simulation predicts where a shot
  // lands (the camera) and draws the "ShowMe" aim preview.

  // The level the tank plays and buys at: "Difficulty", or with
  // m_perTankLevels a computer tank's own level.
  i32 AiLevel(const Tank& tank) const;
  // on: each computer tank plays at its own m_computerLevel (the simulator's
  // and the fuzz target's mixed levels).
  void SetPerTankLevels(bool on) { m_perTankLevels = on; }
  // Every frame in phase Aiming: the current tank's move, when the computer
  // plays it.
  void UpdateComputerPlayer();
  // A tank of another team in play (alive in a Deathmatch) to aim at; null
  // when there is none.
  Tank* ChooseTarget(Tank* tank);
  // Sets the tank's angle and power to the best shot found at the target;
  // true when it hits. Without a hit, `nearestMissSquared` (when given) gets
  // the squared distance from the target of the miss it took (-1: none).
  bool SearchShot(Tank* tank, Tank* target, float* nearestMissSquared = nullptr);
  // The powers and windows of angles tried, until one hits.
  void BuildShotCandidates(Tank* tank, const Tank* target, GrowArray<ShotCandidate>& candidates);
  // One power over a window of angles: a new candidate with the first angle
  // that hits, or the one that came nearest. The tank's aim is restored.
  void TryPowerWindow(Tank* tank, const Vec2& target, float radius, float power, i32 centreAngle, i32 window,
                      GrowArray<ShotCandidate>& candidates);
  // Flies a point from `position` at `velocity` in steps of radius / speed
  // until it comes within `radius` of the target (true, miss 0), leaves the
  // battle area, goes into the land or has taken 1000 steps (false, miss =
  // its distance squared from the target). position ends where it stopped.
  bool SimulateShot(Vec2& position, Vec2& velocity, const Vec2& target, float radius, float& missSquared);
  // The path the tank's current aim would take, one point per step of its
  // hit radius, until it leaves the area or hits the land.
  void ComputeAimPreview(const Tank& tank, GrowArray<Vec2>& points) const;
  // With "Auto Scroll": m_predictedImpact = where the tank's aim lands.
  void PredictImpact(const Tank& tank);
  // A computer with a move range drives: toward the target it used the fuel
  // to close in on (m_hasDriveGoal), else a random distance either way; true
  // when it did.
  bool SpendMoveRange();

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

  // ---- A network client's copy of the host's battle (battle_snapshots.cpp) ---------
  //
  // The host's records arrive in its land units; each value is scaled to
  // this device's land and bounded to this battle's world before use (the
  // first value bounded in a battle is logged through the host).

  // The whole land of a new battle: the stage built at the host's
  // proportions, the scales from the host's land to this one set. False
  // (nothing changed) for a land too small to scale from.
  bool ApplyHostLand(const HostLand& land);
  // A span of the host's columns; every column then takes the host's
  // heights again, and shots still flying here end where they are. False
  // for a span of another land.
  bool ApplyHostLandSpan(const HostLand& land);
  // A tank the host made (ignored when the id exists already); false when
  // it cannot be created.
  bool AddHostTank(const HostTank& tank);
  // The state block of a tank that exists; false for an unknown id. A tank
  // that was alive and is now dead explodes.
  bool ApplyHostTank(const TankStateBlock& state);
  // The host's match record replaces this battle's; its sizes and forces
  // scaled. The host's end of the battle is applied once per battle.
  void ApplyHostMatch(const MatchState& match);
  // The host starts a battle: the battle is reset and its end awaited.
  void StartHostBattle();
  // A tank's inventory as the host lists it (weapon ids); false for an
  // unknown tank.
  bool ApplyHostWeapons(i32 tankId, const u8* weaponIds, i32 count);
  // A shot the host saw fired, with its aim bounded; false for an unknown
  // tank or weapon.
  bool ApplyHostFire(i32 tankId, u16 weaponId, float angle, float power);
  // A crate the host dropped (add) or took away.
  void ApplyHostCrate(bool add, u16 crateId, u16 type, u16 value, const Vec2& hostPos);
  // Another player's aim, and while it jets its flight; false for an
  // unknown tank.
  bool ApplyHostAim(i32 tankId, float angle, float power, const Vec2& hostPos, const Vec2& hostVel, u16 jetKeys);
  // Host land units to this battle's world, bounded to it.
  Vec2 HostPointToWorld(const Vec2& hostPoint, const char* what);
  Vec2 HostVelocityToWorld(const Vec2& hostVelocity, const char* what);
  // An aim from the host: an angle beyond two turns brought into one, a
  // power within 0..1000.
  float HostAngle(float degrees);
  float HostPower(float power, const char* what);
  // This battle's world to the host's land units (what a client sends).
  Vec2 WorldToHostUnits(const Vec2& worldPoint) const;
  // A session begins or ends: the scales are 1 and no battle is open.
  void ResetHostScale();

  // ---- What the battle has for the network (battle_net_events.cpp) ---------------
  //
  // The battle never calls the network: in a network game it posts events
  // (battle/net_event.h), each carrying what it sends as it is now, and the
  // session drains them into packets in order. Offline nothing is posted.

  // The tank's record (kPacketInitPlayer, kPacketUpdatePlayer) to every client.
  void PostPlayer(Tank* tank, i32 packetId);
  // The match record to every client, with the current tank's id.
  void PostMatch();
  // The land's columns changed since the last span (an empty span when none).
  void PostLandSpan();
  // A crate or mine created (kItemCreate) or gone (kItemRemove).
  void PostItem(i32 action, const Crate& crate);
  // The tank's inventory, to its player.
  void PostPlayerWeapons(Tank* tank);
  // The tank's aim, jet keys and motion, to the other side.
  void PostUpdate(const Tank* tank);
  // A request record (kServerFire, kServerBuy, ..., kPacketFireShot) for the
  // tank: its aim, and the weapon given or else its selected one.
  void PostRequest(Tank* tank, i32 packetId, u16 weaponId, float parameter);
  // A system line to every client and the log. Data, never a format.
  void PostBroadcast(const char* text);
  // A client is ready to go on after a battle.
  void PostReady();
  // Every other tank of the tank's team leaves the battle (state Out, life
  // 0) and every client is told.
  void MarkTeamOut(Tank* tank);
  // ---- The network session's roster (battle_roster.cpp) ------------------------

  // A peer's tank on a team of its own, waiting out of play for the next
  // war; null when it cannot be created.
  Tank* AddPeerTank(const String& name, const String& model, void* peer);
  // The tank leaves the battle (state Out, life 0), with its team mates too
  // (MarkTeamOut) when withTeam.
  void PutTankOut(Tank* tank, bool withTeam);
  // Every tank's life goes to 0 (the war restarts).
  void EndEveryLife();
  // Every tank plays the war that starts.
  void PutEveryTankInPlay();
  // Every tank but the waiting ones is alive for the battle that starts.
  void ReviveTanksInPlay();
  // The tank's peer, or every tank's, is gone.
  void ForgetPeer(Tank* tank);
  void ForgetPeers();
  // This device has no tank any more (it left or lost the session).
  void ForgetLocalTank();
  // This device plays the tank of that id; false (nothing changed) for an
  // unknown id.
  bool SetLocalTank(i32 tankId);
  // The tank's player acted: its missed turns count from 0 again.
  void ResetMissedTurns(Tank* tank);

  // The events posted since the last call, in order (battle/net_event.h).
  NetEventList TakeNetEvents();
  bool HasNetEvents() const;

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
  // A new battle's view: the camera at the left edge and automatic again,
  // the tutorial idle, the fireworks waiting for their first delay.
  void ResetView();
  // Scrolled by hand: the camera's left edge to x, held between 0 and the
  // land's width less viewWidth; the automatic camera waits.
  void ScrollCameraTo(float x, float viewWidth);
  // The tutorial starts again from its first group once the battle settles.
  void RestartTutorial();
  // After its first group the tutorial moves on to the control panel's tips:
  // true once, when it did (the caller shows them).
  bool AdvanceTutorialToPanelTips();
  // The game's "Update Scale" as the battle state was entered; the frame
  // runs an all-computer offline battle from it.
  void SetBaseUpdateScale(float scale) { m_baseUpdateScale = scale; }
  // The simulation stream starts again from the seed.
  void SeedSimulation(u32 seed) { m_random.Seed(seed); }
  // The effects stream starts again from the seed.
  void SeedEffects(u32 seed) { m_fxRandom.Seed(seed); }
  // The computer players' picks of the draft change what the battle holds:
  // they draw from the simulation stream.
  void LendRandomTo(MunitionsDraft& draft);
  // The turn order starts again at its first tank.
  void RestartTurnOrder() { m_currentTank = 0; }
  // Every tank takes the scale of "Player Size" (GetPlayerScale), then the
  // battle's own sizes follow (UpdatePlayerScale).
  void ApplyPlayerSize();
  // Every tank aims relative to its hull or not ("Relative Turrets").
  void SetRelativeAim(bool relative);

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

 private:
  // The battle's own state. The tests plant and read it through their
  // probe (tests/battle/battle_probe.h); nothing else reaches it.
  friend struct BattleProbe;

  GameSettings& m_settings;

  plat::Random m_random;    // the simulation stream
  plat::Random m_fxRandom;  // visual effects only

  Landscape m_landscape;
  ParticleList m_effects;  // sparks and debris, drawn as pixels
  SmokeSystem m_smoke;
  TrailSystem m_trails;
  FlareSystem m_flares;
  BurstSparkSystem m_sparks;  // the victory fireworks
  FloatingTextList m_floatingTexts;

  // Wind, in pixels per game second squared.
  Vec2 m_windVector;

  // Shots in flight, owned.
  GrowArray<Projectile*> m_shots;

  // Tanks, owned, in turn order.
  GrowArray<Tank*> m_tanks;
  i32 m_currentTank = 0;          // index into m_tanks: whose turn it is
  Tank* m_localTank = nullptr;    // this device's (the last human tank created)
  // The watch on a Deathmatch's progress: rounds in a row without any, a
  // tank hurt in this round, each team's least strength since the last.
  i32 m_quietRounds = 0;
  bool m_tankHurtThisRound = false;
  GrowArray<TeamStrength> m_teamLowStrength;
  const WeaponCatalogue* m_weaponCatalogue = nullptr;  // the game's arsenal, for the whole run

  // ---- The frame ----
  Surface* m_screen = nullptr;  // the picture the battle draws into (the game's g_screen)
  // The game's full-screen copy of m_screen that the heat-haze sprites are
  // drawn from (null: the sprites are not drawn).
  Surface* m_overlaySurface = nullptr;
  // The game's frame counter (2 per frame), written by the game before each frame.
  u32 m_frameCount = 0;
  u32 m_shotsAgedOut = 0;  // shots that met MaxShotAge (a statistic)

  // Each computer tank plays at its own m_computerLevel instead of the one
  // "Difficulty" of the game (SetPerTankLevels).
  bool m_perTankLevels = false;

  u32 m_shotSimulations = 0;  // SimulateShot calls so far (a statistic)
  // Sees every command Apply is given (null: none).
  CommandTap* m_commandTap = nullptr;

  const LandscapeCatalogue* m_catalogue = nullptr;  // the game's, for the whole run
  // The image cache's pictures; each may be null (nothing drawn then).
  const Surface* m_arrowImage = nullptr;          // "gui\arrow.bmp"
  const Surface* m_targetTurretImage = nullptr;   // "gui\target turret.bmp"
  const Surface* m_jetImage = nullptr;            // "gui\jet.bmp"
  const Surface* m_notchRisingImage = nullptr;    // "gui\notch center.bmp"
  const Surface* m_notchFallingImage = nullptr;   // "gui\notch center decent.bmp"
  const Surface* m_notchLeftImage = nullptr;      // "gui\notch left.bmp"
  const Surface* m_notchRightImage = nullptr;     // "gui\notch right.bmp"
  const Surface* m_crateParachuteImage = nullptr;  // "gui\crate parachute.bmp"
  const Surface* m_crateImage = nullptr;           // "gui\crate.bmp"
  const Surface* m_mineImage = nullptr;            // "weapons\mine.bmp"
  const Surface* m_muzzleFlashImage = nullptr;     // "flares\04.bmp"
  // The tank models ("MA1", "Green", "MSPO", "Barrowgun") and the taunt
  // lists, CR LF lines: the game's, for the whole run (null: none).
  const GrowArray<String>* m_tankModels = nullptr;
  const GrowArray<String>* m_turnTaunts = nullptr;
  const GrowArray<String>* m_idleTaunts = nullptr;
  const GrowArray<String>* m_deathTaunts = nullptr;
  // "Update Scale" as it was when the battle state was entered; the frame
  // sets m_updateScale from it in an all-computer offline battle.
  float m_baseUpdateScale = 8.0f;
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
  // Values of the host's records bounded so far; whether this battle logged one.
  u32 m_hostValuesBounded = 0;
  Weather m_weather;
  GrowArray<FloatingSprite*> m_explosionSprites;  // owned
  Vec2 m_windDrift;
  float m_windDriftTimer = 0.0f;
  // The view: the world position of the screen's top-left corner (the
  // camera never scrolls vertically: m_cameraY stays 0), where it moves to,
  // and how fast (pixels per game second; only x is used).
  float m_cameraX = 0.0f;
  float m_cameraY = 0.0f;
  Vec2 m_cameraTargetX;  // its y stays 0
  Vec2 m_focusPoint;       // what the camera centres on while shots fly
  Vec2 m_predictedImpact;  // where the last launched shot should land
  u8 m_cameraMoving = 0;   // moved this frame: the battle is not settled
  u8 m_cameraManual = 0;   // scrolled by hand: the automatic camera waits
  float m_directAimReach = 0.0f;  // how far beyond the barrel full power reaches
  u16 m_jetKeys = 0;              // held jet keys: 1 up, 2 left, 4 right
  i32 m_tutorialState = 0;        // 0 idle, 1 first group shown, 2 panel tips shown, 3 done
  u8 m_explodedThisTurn = 0;      // a shot has exploded since the countdown began
  float m_endTimer = 0.0f;        // real seconds since the battle ended
  // Crates and mines, in the order they came. Ids count up for the whole
  // run of the program and are never reused.
  GrowArray<Crate> m_crates;
  u16 m_crateIdCounter = 0;
  Tank* m_volleyTank = nullptr;   // the tank whose fire countdown runs
  Tank* m_winner = nullptr;       // of the battle that just ended
  u8 m_drawingOff = 0;          // a dedicated host draws nothing; the simulation still runs
  float m_frameGameTime = 0.0f;  // T of the frame being run (the victory fireworks read it)
  i32 m_worldMargin = 50;  // shots further than this outside the land sideways go
  float m_idleTauntTimer = 0.0f;
  float m_shakeAmount = 0.0f;  // damage / 30 of the last explosion
  float m_blastTimer = 0.0f;   // seconds since the last explosion
  // ---- Firing ----
  float m_firingTime = 0.0f;  // game seconds since the last launch
  // ---- Turns and battle flow ----
  i32 m_countdownStep = 0;  // 0..4, the lights on FIRE
  i32 m_loserBlastCount = 0;
  i32 m_loserBlastMax = 0;
  // ---- The computer player ----
  // Seconds the last, the fastest and the slowest search took ("Show AI
  // Stats"); 0 until measured. Wall-clock figures: never an input.
  float m_aiThinkTime = 0.0f;
  float m_aiThinkMin = 0.0f;
  float m_aiThinkMax = 0.0f;
  // Where the current computer tank took its fuel to drive toward (a target
  // out of reach), until the drive; set or cleared at each of its decisions.
  bool m_hasDriveGoal = false;
  float m_driveGoalX = 0.0f;
  // ---- The economy ----
  WeaponList m_weaponList;  // the weapon selector's rows (RefreshWeaponList)
  BattleHost m_nullHost;  // stands in when no host is given
  BattleHost* m_host;
  // Screen layout (SetScreenLayout).
  i32 m_screenWidth = 320;
  i32 m_screenHeight = 240;
  i32 m_panelHeight = 32;
  // This device's land over the host's, per axis (1 until a land arrives).
  float m_netScaleX = 1.0f;
  float m_netScaleY = 1.0f;
  // Between the host's start of a battle and the end it sent.
  bool m_hostBattleOpen = false;
  // Posted for the session, not yet drained: owned, made with the battle.
  // Held by pointer so that this header, which the whole game includes,
  // needs neither the events' header nor <vector>.
  NetEventList* m_netEvents;
  bool m_hostValueLogged = false;  // this battle logged a bounded host value
  float m_fireworksTimer = 0.0f;
  bool m_fireworksStarted = false;  // the timer has had its first delay
  Vec2 m_cameraSpeed{50.0f, 50.0f};  // pixels per game second; only x is used
  float m_jetUpdateTimer = 0.0f;  // real seconds since the last jet update was sent
  // What a fire command fixed as it was given, so that no later input (a
  // new selection, the dial turned while the move band is open, a team
  // mate's purchase) changes what the countdown launches or what the
  // turn's end takes.
  WeaponDef* m_volleyWeapon = nullptr;  // what the countdown launches: the weapon chosen at the fire command
  float m_volleyAngle = 0.0f;           // the aim it launches with: the tank's at the fire command
  float m_volleyPower = 0.0f;
  Tank* m_usedTank = nullptr;           // who fired or used something this turn,
  WeaponDef* m_usedWeapon = nullptr;    // and what: one of it is taken at the turn's end
  BattleOverlays* m_overlays = nullptr;  // the screens' panel, HUD, depot and menus (null: none)
  u8 m_moveSoundPlaying = 0;
  u8 m_jetSoundPlaying = 0;
  float m_hazardClock = 0.0f;
  Surface m_beamScratch;  // FireBeam's rotated mask, kept across calls
  // Acquired on first use: "flares\09.bmp" and the heat haze "effects\explosion1.bmp".
  Surface* m_tankFlareImage = nullptr;
  Surface* m_hazeImage = nullptr;
  float m_countdownTimer = 0.0f;
  float m_loserBlastTime = 0.0f;
  GrowArray<Vec2> m_aimPreview;  // the "ShowMe" tank's path, drawn with the tanks

  // The weapon named (the cluster's or the timed child's); self when the
  // name is empty or unknown.
  WeaponDef* ChildWeapon(const String& name, WeaponDef* self) const;
  // A new event of the kind about the tank (null: none); null offline.
  NetEvent* PostNet(NetEventKind kind, const Tank* tank);
  // The bounds of the host's records (battle_snapshots.cpp).
  void NoteHostValue(const char* what);
  float BoundHostFloat(float v, float lo, float hi, const char* what);
  i32 BoundHostInt(i32 v, i32 lo, i32 hi, const char* what);
  void TakeHostTankState(Tank& tank, const TankStateBlock& state);
  float WorldWidth() const;
  float WorldHeight() const;
  // Deletes the shot at index; the last shot takes its place and the pass
  // over the shots counts one fewer.
  void RemoveShot(i32 index, i32& passCount);
  // The explosion of a shot that hit (every kind): crater, grains, sound,
  // cluster, earth, light and shake.
  void ExplodeShot(Projectile& shot, i32 ix, i32 iy);
  // A sentry of the shot's owner where the shot came to rest.
  void PlaceSentry(const Projectile& shot);
  // "Out of memory." with the place's number; the game ends after the frame.
  void ReportOutOfMemory(i32 code);
  // The frame's pieces (battle_frame.cpp).
  void DrawMoveBand(Surface& target, const Tank& tank, i32 sx, i32 sy) const;
  void UpdateMoveSounds(bool jetting);
  // The "ShowMe" tank's aim preview (m_aimPreview is its scratch).
  void DrawAimPreview(Surface& target, const Tank& tank, i32 sx, i32 sy);
  void UpdateExplosionSprites(float T, Surface* screen, i32 sx, i32 sy);
  // Every crate and mine at its place less the scroll.
  void DrawCrates(Surface& target) const;
  // The source plays the tank (see Apply).
  bool SourceMayCommand(const CommandSource& source, const Tank& tank) const;
  // The tank's inventory entry, and its team mates' (they hold the same).
  void SelectEntry(Tank& tank, i32 entry);
  // Clears every pointer to the tank (it stays in m_tanks).
  void ForgetTank(Tank* tank);
  // Stands a tank at column x on the land.
  void PlaceTankAt(Tank* tank, i32 x);
  // The computer player's pieces (battle_ai.cpp, battle_shot_search.cpp).
  // outOfReach: no shot the search tried landed near the target.
  i32 ChooseComputerWeapon(Tank& tank, bool hitFound, bool outOfReach);
  // A computer whose target is out of reach and that holds neither a ray nor
  // fuel buys the cheapest fuel on offer, when it can drive and pay.
  void BuyFuelToCloseIn(Tank& tank);
  // The angle from the tank's hit centre straight at the target's.
  float AngleStraightAt(const Tank& tank, const Tank& target) const;
  // The launch velocity of the tank's aim at its barrel angle cut to whole degrees.
  Vec2 AimVelocity(const Tank& tank) const;
  // The integration SimulateShot, PredictImpact and the preview share:
  // with a target it stops on reaching it (true); with a path it appends
  // every point.
  bool IntegrateShot(Vec2& position, Vec2& velocity, const Vec2* target, float radius, GrowArray<Vec2>* path) const;
};

// Every pixel but the colour key gets the hue (degrees) and saturation
// (0..1), keeping its lightness ("Colorize Team"). Nothing for null.
void RecolorSurface(Surface* surface, float hue, float saturation);
