// Crate: a crate or a mine lying on the land or falling to it. Crates drop on
// parachutes and hold credits, a weapon, health or a hidden bomb; a tank
// collects one by touching it. A mine is left where a mine shot came to rest
// and goes off when a tank drives onto it.
//
// The battle keeps them by value in Battle::m_crates. Only the host of a
// network game (or an offline game) creates them; creations and removals
// travel as item records, and a client takes the ids the host sends.
#pragma once

#include "platform/types.h"

enum CrateType : u16 {
  CrateCredits = 0,
  CrateWeapon = 1,
  CrateHealth = 2,
  CrateBomb = 3,
  CrateMine = 4,
};
constexpr u16 kCrateTypeCount = 5;

// Crates and mines a battle holds at most; a drop or mine beyond it is lost.
constexpr i32 kMaxCrates = 512;

// Item record actions.
constexpr i32 kItemCreate = 1;
constexpr i32 kItemRemove = 2;

struct Crate {
  float x = 0.0f;   // column of its centre
  float y = 0.0f;   // row of its bottom
  float vx = 0.0f;  // always 0
  float vy = 0.0f;  // fall speed once landed crate lost its ground
  u16 type = CrateCredits;
  u16 value = 0;    // credits, the weapon's id (weapon, mine), health points; 0 for a bomb
  u16 landed = 0;   // has reached the ground
  u16 id = 0;       // unique while the program runs
};
