// Projectile: one shot in flight, a point with a velocity that moves under
// gravity and wind, belongs to the tank that fired it and points at its
// WeaponDef. The battle keeps every live shot in Battle::m_shots, which owns
// them; the projectile step decides when a shot rolls, digs or explodes.
// This class makes shots (from a tank, with jitter and the fan of several
// shots; timed children and clusters), moves them, tests them against tanks,
// applies their explosion to a tank, and draws them.
//
// Units: land pixels, y down; degrees with 0 right and 90 down, sines and
// cosines from the quarter-degree table; game seconds. Random values come
// from the generator the caller passes (the battle's simulation stream), one
// draw per statement: U = draw / 32767.
//
// Ownership: m_weapon is the catalogue's, m_owner the battle's; the battle
// deletes a tank's shots before the tank, so m_owner is never dangling.
// Lists: at most kMaxShots shots are in one list; a launch that would pass
// the limit leaves the shot out (the caller deletes what was not appended).
#pragma once

#include "engine/base/grow_array.h"
#include "engine/base/vec2.h"
#include "platform/random.h"
#include "platform/types.h"

class Surface;
class Tank;
struct WeaponDef;

// Shots one list may hold: a fan of clusters of clusters stays far below it,
// bad content cannot stall a frame.
constexpr i32 kMaxShots = 4096;

// A trail point for the "Wargame" drawing.
struct TrailPoint {
  i32 x = 0;
  i32 y = 0;
};

// Seconds during which a shot cannot hit the tank that fired it.
constexpr float kOwnTankGrace = 1.0f;
// Push time of a tank hit by an explosion with kickback.
constexpr float kPushTime = 1.7f;

class Projectile {
 public:
  Projectile();
  virtual ~Projectile();
  Projectile(const Projectile&) = delete;
  Projectile& operator=(const Projectile&) = delete;

  // Launches this shot from the tank's muzzle at its world barrel angle and
  // power; `scale` becomes the drawing scale of it and its fan.
  bool LaunchFromTank(Tank* tank, WeaponDef* weapon, GrowArray<Projectile*>& out, float scale, bool variance,
                      float powerScale, plat::Random& random);
  // Fills this shot (angle jittered by +- the weapon's variance when
  // `variance` is set; speed power x powerScale x 0.1) and appends the other
  // shots of its fan, then this one, to `out`: with spawn n the fan leaves at
  // n x spread from the aim for n = -k0 .. spawn - 1 - k0, k0 = (spawn - 1) / 2.
  // Counts one shot fired for the owner. False when this shot did not go
  // into the list (the caller still owns it).
  bool Launch(float x, float y, float angle, float power, Tank* owner, WeaponDef* weapon,
              GrowArray<Projectile*>& out, bool variance, float powerScale, plat::Random& random);
  // Drops a child from rest (child null: this weapon) when this first-
  // generation shot descends and its timer passed the weapon's batSec; the
  // timer restarts.
  void SpawnTimedChild(WeaponDef* child, GrowArray<Projectile*>& out, bool variance, float powerScale,
                       plat::Random& random);
  // The cluster of an exploding shot (child null: this weapon) while its
  // generation is below cluRecurse: cluNum children at cluStart, cluStart -
  // step, ... (step (cluEnd - cluStart) / cluNum) plus offsetFactor x
  // cluVariance, at half the owner's power.
  void SpawnCluster(WeaponDef* child, GrowArray<Projectile*>& out, bool variance, float powerScale,
                    float offsetFactor, plat::Random& random);

  // One step: gravity (reversed for a riser below ground), wind, position;
  // rays and beams stay put. Then the descending flag, the timer and the age.
  virtual void Update(float dt, const Vec2& wind, float gravity);

  // Within the shot's hit distance of the tank's centre; never its own tank
  // during the first game second.
  bool HitsTank(const Tank& tank) const;
  // This shot's explosion on one tank: full damage for a direct hit (within
  // the hit distance, or a ray or beam), else falling linearly to 0 at
  // radius x radiusScale + the tank's hit radius. Credits the owner (points,
  // hits, damage dealt; negative points for a tank of the owner's team) and
  // pushes enemies when force > 0. Returns the credited damage.
  i32 DamageTank(Tank& tank, float radiusScale, float pushX, float force);

  // The rear end of the drawn bitmap (where trails and tail flares start);
  // the position when the weapon has no bitmap.
  Vec2 GetTailPoint() const;
  // Adds to the remainder and returns its whole part.
  i32 TakeWholeUnits(float amount);
  // Appends the position to the trail once it is more than 6 pixels from
  // the last trail point.
  void AddTrailPoint();

  // ---- Drawing (reads only; the owner's muzzle is computed, not stored) ----

  // The trail as dashes: points 0-1, 2-3, ...
  void DrawTrail(Surface& target, i32 scrollX, i32 scrollY, u16 color) const;
  // The shot; smooth selects the smoothed rotation ("High" detail), ring the
  // high-contrast circles.
  void Draw(Surface& target, i32 scrollX, i32 scrollY, bool ring, bool smooth) const;

  // ---- The record ----
  WeaponDef* m_weapon = nullptr;
  Tank* m_owner = nullptr;
  GrowArray<TrailPoint> m_trail;
  i32 m_generation = 0;   // 0 for a tank's shot; a child has its parent's + 1
  float m_age = 0.0f;     // game seconds
  Vec2 m_pos;
  Vec2 m_vel;             // pixels per game second
  Vec2 m_lastTrailPoint;  // (0, 0): none yet
  Vec2 m_prevPos;
  u8 m_descending = 0;
  u8 m_underground = 0;   // below the surface during this frame (the step sets it)
  float m_timer = 0.0f;   // since creation or the last timed child
  u8 m_rolling = 0;
  float m_launchAngle = 0.0f;  // absolute for a firing's main shot, the offset for fan shots
  u8 m_fired = 0;              // a ray or beam that has discharged
  Vec2 m_launchPoint;
  float m_accumulator = 0.0f;
  float m_scale = 1.0f;

 private:
  // Launches a new child at this shot's position and gives every shot the
  // launch appended the next generation.
  void LaunchChild(WeaponDef* weapon, float angle, float power, GrowArray<Projectile*>& out, bool variance,
                   float powerScale, plat::Random& random);
  void DrawRayOrBeam(Surface& target, i32 scrollX, i32 scrollY, bool repeat, bool smooth) const;
};

// One line of the colour with a quarter-strength glow: four more lines at
// alpha 64, moved one pixel left, right, up and down.
void DrawGlowLine(Surface& target, i32 x1, i32 y1, i32 x2, i32 y2, u16 color);
