// BattleEvent: one thing a battle reports while it runs, handed to
// BattleHost::OnBattleEvent. The game has no use for them; the headless
// simulator folds them into its per-turn trace and its credit ledger, so
// every change of a tank's credits is reported (Battle::AddCredits), with
// the reason it happened.
//
// The tank pointers are valid only during the call.
#pragma once

#include "platform/types.h"

class Tank;

enum BattleEventType : i32 {
  EventTurnStart = 0,  // tank: whose turn begins; round: the round it is in
  EventCredits = 1,    // tank: whose credits changed by value; reason: why
  EventShot = 2,       // tank: who launched weaponId at angle and power
  EventDamage = 3,     // tank: the attacker (may be null); other: the victim; value: damage credited
  EventDeath = 4,      // tank: who died; other: its last attacker (may be null)
  EventBattleEnd = 5,  // tank: the winner (null: none or a draw)
  EventUse = 6,        // tank: whose fire command fired or used weaponId; one of it is used up
  EventFound = 7,      // tank: who found weaponId in a crate
};

enum CreditReason : i32 {
  CreditForRound = 0,    // "Credit Round"
  CreditForTurn = 1,     // "Credit Turn"
  CreditForDamage = 2,   // damage x "Credit Damage" (negative for a team mate)
  CreditForKill = 3,     // "Credit Kill" (negative for a team mate)
  CreditFromCrate = 4,   // a crate of credits
  CreditPurchase = 5,    // weaponId bought (negative)
  CreditSale = 6,        // weaponId sold
};

struct BattleEvent {
  BattleEventType type = EventTurnStart;
  const Tank* tank = nullptr;
  const Tank* other = nullptr;
  CreditReason reason = CreditForRound;
  i32 round = 0;
  i32 weaponId = 0;
  float value = 0.0f;
  float angle = 0.0f;
  float power = 0.0f;
};
