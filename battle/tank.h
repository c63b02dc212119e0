// Tank: one tank and the player who drives it: name, model, team, whether a
// human or the computer plays it, its aim, life, shield, armour, credits and
// inventory, its place and motion on the land, and its sprites.
//
// The battle owns every tank (Battle::m_tanks) and deletes one only through
// Battle::RemoveTank, which first clears every pointer to it. Everything the
// host replicates lives in the TankStateBlock base; the rest is local.
//
// Geometry: screen coordinates, y down. Angles are degrees: 0 right, 90 down,
// 180 left, 270 up; an upright tank has hull angle 270. m_pos is the bottom
// centre of the body. Sizes are the sprite sizes times m_scale.
//
// Ownership: m_body and m_turret are the tank's own recoloured copies of its
// model's sprites; m_wreck belongs to the image cache. The inventory points
// into the weapon catalogue (never owned); the launch queue's entries are
// owned and deleted with the tank.
//
// Drawing reads the tank and writes only m_scratch (the outline work image),
// so a battle plays the same with drawing on or off.
#pragma once

#include "battle/tank_state_block.h"
#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "engine/base/vec2.h"
#include "engine/graphics/surface.h"
#include "platform/types.h"

class Landscape;
struct LaunchQueueEntry;
struct WeaponDef;

enum SentryKind : i32 {
  SentryNone = 0,     // a normal tank
  SentryTurret = 1,   // an automatic turret
  SentryMinigun = 2,  // a turret that fires "Machine Gun" ("Sentry Minigun")
};

// The highest launch power a player can set.
constexpr float kMaxTankPower = 1000.0f;

// The model whose tanks are automatic turrets.
constexpr char kSentryModel[] = "Sentry";

// Tank art marks its team-colour areas with these two greys: the first
// becomes the team colour, the second the team colour at half brightness.
constexpr u16 kTeamColorPixel = 0xC618;
constexpr u16 kTeamShadePixel = 0x630C;

// The team colour at half brightness: each channel halved (a blend towards
// black at weight 32 of 64).
u16 HalfBright(u16 color);

class Tank : public TankStateBlock {
 public:
  Tank();
  ~Tank();
  Tank(const Tank&) = delete;
  Tank& operator=(const Tank&) = delete;

  // ---- Set-up ------------------------------------------------------------------

  // Keeps the wreck, makes the recoloured copies of body and turret, sizes
  // the tank at `scale`, forgets the last attacker and the death time.
  void Init(const Surface* body, const Surface* turret, Surface* wreck, u16 color, float scale);
  // Copies of the two sprites with 0xC618 as the colour and 0x630C as its
  // half-bright shade. A null sprite leaves that copy empty.
  void Recolor(const Surface* body, const Surface* turret, u16 color);
  // The scaled sizes and the layout that follows from them: the hit circle's
  // centre (a quarter body height above the base, half for a sentry), its
  // radius (0.4 body widths) and the turret mount (0.75 body heights).
  void SetScale(float scale);
  void SetRelativeAim(bool relative) { m_relativeAim = relative ? 1 : 0; }
  bool IsSentry() const { return m_model.Equals(kSentryModel); }

  // ---- Motion --------------------------------------------------------------------

  // Drives with `velocity` for `time` seconds; false (nothing changed) while
  // the tank is buried too deep to move.
  bool StartMove(const Landscape& land, Vec2 velocity, float time);
  void StopMove();
  // Not buried deeper than 5 rows.
  bool CanMove(const Landscape& land) const;
  void Push(Vec2 velocity, float time);
  void Recoil(float angle, float time);
  // Drops the shots still queued to launch.
  void ClearLaunchQueue();
  // One frame: death clock, push, driving, gravity and jet thrust (ax, ay),
  // landing and settling, self-righting in the air, the world's bounds,
  // then the turret pivot. dt 0 only refreshes the pivot.
  void Update(const Landscape& land, bool buryTanks, float dt, float ax, float ay, float gravity);
  // Puts the tank back inside the world, whatever moved it: between the
  // land's side edges (half a body in), at most a land's height above the
  // land and no lower than its bottom row, so a buried tank stays within
  // the land. The velocity gets the same bounds (a land's width or height
  // per second), none at all when not finite, and loses what would carry
  // the tank on through the top or the bottom.
  void KeepInWorld(const Landscape& land);
  // Mean surface row under the middle quarter of the body minus the base's
  // row: positive when the tank floats above the ground, negative when sunk.
  float GroundOffset(const Landscape& land) const;
  // Stands the tank on the mean surface under it, the hull along the mean
  // normal there.
  void SettleOnLand(const Landscape& land);

  // ---- Aim geometry ------------------------------------------------------------------

  // The world angle of the barrel (relative aim: measured from the hull).
  float GetAimAngle() const;
  float GetLastShotAngle() const;
  // The angle the barrel sprite is drawn at.
  float GetBarrelDrawAngle() const;
  // The barrel tip, also kept in m_muzzle.
  Vec2 GetMuzzlePos();
  // The same point without touching the tank (for drawing).
  Vec2 ComputeMuzzlePos() const;
  void UpdateTurretPivot();
  // The hit circle's centre, each part truncated before adding.
  POINT GetCenter() const;
  Vec2 GetCenterF() const { return m_pos + m_centerOffset; }
  // Strictly inside the hit circle (integer radius).
  bool ContainsPoint(POINT p) const;

  // ---- Damage ------------------------------------------------------------------------

  // The shield takes a hit it can hold whole (an equal one included);
  // otherwise it breaks and the whole hit passes. Then hazmat (damage over
  // time only) and armour reduce it; life loses the rest, not below 0.
  // Returns the damage that reached life.
  float TakeDamage(float amount, bool overTime);
  // The whole points of damage taken since the last call; the fraction stays.
  i32 TakeDamagePoints();

  // ---- Drawing -----------------------------------------------------------------------

  // The wreck when dead; otherwise turret and body (in outline with
  // highContrast), then the shield's rings. sx, sy: the view's scroll.
  void Draw(Surface& target, i32 scrollX, i32 scrollY, bool highContrast);

  // ---- The record ----------------------------------------------------------------------

  String m_name;
  String m_model;  // names the sprites; kSentryModel marks a turret
  u16 m_teamColor = 0;
  i32 m_computerLevel = 0;  // 0 a human, 1..10 a computer player
  i32 m_team = 0;
  void* m_peer = nullptr;  // the network session's connection of the client that plays it

  i32 m_missedTurns = 0;
  i32 m_selected = -1;  // index into the inventory; -1 none
  float m_scale = 0.5f;
  Vec2 m_bodySize;    // scaled body sprite: x width, y height
  Vec2 m_turretSize;  // scaled turret sprite
  Vec2 m_turretPivot;  // world position, refreshed by every Update
  Vec2 m_muzzle;       // written by GetMuzzlePos
  Vec2 m_pushVel;
  float m_pushTime = 0.0f;
  float m_recoilAngle = 0.0f;
  float m_recoilTime = 0.0f;
  Surface m_body;     // own recoloured copy
  Surface m_turret;   // own recoloured copy; points right, turns about its left middle
  Surface m_scratch;  // work image of the high-contrast outline
  Surface* m_wreck = nullptr;  // the image cache's
  u8 m_relativeAim = 1;
  Tank* m_lastAttacker = nullptr;
  Vec2 m_centerOffset;
  float m_hitRadius = 0.0f;
  Vec2 m_turretMount;
  i32 m_sentryKind = SentryNone;
  GrowArray<LaunchQueueEntry*> m_launchQueue;  // owned entries
  GrowArray<WeaponDef*> m_inventory;           // one pointer per item held

 private:
  // The columns under the middle quarter of the body: int(x - bw/8) ..
  // int(x + bw/8), both included.
  void GroundColumns(i32& first, i32& last) const;
  void DrawHighContrast(Surface& target, i32 x, i32 y, float hull, float barrel);
  void DrawShield(Surface& target, i32 scrollX, i32 scrollY) const;
};
