// MatchState: the record of a match that the host of a network game
// replicates whole to every client (100 bytes on the wire, field by field in
// this order). It also holds the settings that the host imposes on everyone:
// game type, rounds, battles, kickback, the time limits and the update scale.
// Those are the same members the settings file stores and the menu edits, so
// a client plays with the host's values for as long as it is connected.
//
// Times: m_turnClock and m_startCountdown in seconds; m_shotTime and
// m_statTime in tenths of a second.
#pragma once

#include "platform/types.h"

enum TurnPhase : i32 {
  TurnAiming = 0,     // the current tank may aim, buy, use items and fire
  TurnCountdown = 1,  // a weapon was fired; the launch follows the countdown
  TurnFiring = 2,     // shots in flight or items in use
};

enum GameType : i32 {
  GameRounds = 0,      // points over m_numRounds rounds
  GameDeathmatch = 1,  // until fewer than two teams live; a war of m_numBattles
};

// endGameEvent once a battle has ended: decided by its rules, or a
// Deathmatch drawn because nothing brought it nearer its end for
// kNoProgressRounds rounds (the host decides; a client takes it as any end).
constexpr i32 kEndDecided = 1;
constexpr i32 kEndNoProgress = 2;
constexpr i32 kNoProgressRounds = 100;

struct MatchState {
  i32 currentPlayerId = 0;   // id of the tank whose turn it is
  i32 endGameEvent = 0;      // non-zero once the battle has ended (kEndDecided, kEndNoProgress)
  i32 m_currentRound = 0;
  i32 m_currentBattle = 0;
  i32 m_numTurns = 0;
  i32 m_movedThisTurn = 0;
  float m_turnClock = 0.0f;  // in the lobby: the start countdown clock
  float m_shotTime = 200.0f;
  float m_statTime = 100.0f;
  i32 m_gameType = GameDeathmatch;
  i32 m_turnPhase = TurnAiming;
  i32 m_kickback = 2;        // "Kickback" 0-3
  float m_moveRange = 0.0f;
  i32 m_matchMinPlayers = 0;
  i32 m_matchMaxPlayers = 0;
  i32 m_numRounds = 10;      // "Rounds" 1-50
  i32 m_numBattles = 2;      // "Battles" 1-50
  float m_startCountdown = 0.0f;
  float m_explosionScale = 1.0f;
  float m_shotScale = 1.0f;
  float m_trailSize = 1.0f;
  float m_matchPowerScale = 1.0f;
  float m_objectSize = 1.0f;
  float m_gravity = 4.9f;
  float m_updateScale = 8.0f;  // "Update Scale" 1-20
};

constexpr u32 kMatchStateWireSize = 100;
