// TankStateBlock: the part of a tank that the host sends whole to every client
// (132 bytes on the wire, 4 bytes per field, in this order; positions in the
// host's land coordinates). Tank derives from it, so the fields are the
// tank's own members. The wire codec lives with the packet code and checks
// every value it reads before it reaches a tank.
#pragma once

#include "engine/base/vec2.h"
#include "platform/types.h"

enum TankPlayState : i32 {
  TankOut = 0,      // left, dropped or kicked
  TankInPlay = 1,
  TankWaiting = 2,  // joined, waits for the next battle
};

struct TankStateBlock {
  i32 m_id = 0;              // unique in the game, 1 and up
  i32 m_points = 0;
  i32 m_pendingDamage = 0;   // damage received since last shown as a number
  i32 m_kills = 0;
  i32 m_deaths = 0;
  i32 m_mayBuy = 0;          // 32-bit bool
  i32 m_landed = 0;          // 32-bit bool: resting on the land after the last update
  i32 m_shots = 0;
  i32 m_hits = 0;
  i32 m_damageDealt = 0;     // whole points
  i32 m_playState = TankOut;
  i32 m_dead = 0;            // 32-bit bool
  float m_angle = 0.0f;      // aim, degrees, screen coordinates (270 up)
  float m_power = 10.0f;     // 0..1000
  float m_deadTime = 0.0f;   // seconds since destruction
  float m_shield = 0.0f;     // at most 1000
  float m_armor = 0.0f;      // fraction of damage stopped, 0..1
  float m_hazmat = 0.0f;     // fraction of damage over time stopped, 0..1
  float m_maxLife = 1000.0f;
  float m_life = 1000.0f;
  float m_damageAccum = 0.0f;  // damage not yet turned into whole points
  float m_credits = 0.0f;
  float m_hullAngle = -90.0f;
  float m_lastPower = 0.0f;
  float m_lastAngle = 0.0f;
  float m_moveTime = 0.0f;   // seconds of driving left
  float m_jetTime = 0.0f;    // seconds of jet fuel left
  Vec2 m_pos;                // bottom centre of the body
  Vec2 m_vel;
  Vec2 m_moveVel;
};

constexpr u32 kTankStateWireSize = 132;
