// GameSettings: every setting the player can change, with its default, as
// plain members. The game object derives from it (so the settings are its own
// members), the battle reads and writes them through a reference, and the
// settings file moves them field by field in its own fixed order (the file
// layout lives with the file code, not here).
//
// The settings the host of a network game imposes on every client (game type,
// rounds, battles, kickback, time limits, update scale) are not repeated here:
// they live in m_matchState, the one record both the settings file and the
// network carry.
//
// Units: seconds for times, per cent where the name says "rate" or "chance",
// 5-6-5 for colours. Ranges are the menu's; a value read from a file is
// brought back into range by the settings file before anything uses it.
#pragma once

#include "battle/match_state.h"
#include "engine/base/string.h"
#include "platform/types.h"

enum DetailLevel : i32 {
  DetailOldSchool = 0,
  DetailSimple = 1,
  DetailHigh = 2,
  DetailWargame = 3,
};

// Ranges of the network settings that the settings file reads and the
// console sets; a value outside them (or not a number) is refused.
constexpr float kMaxNetRate = 1000.0f;        // frames per second; 0 unpaced
constexpr float kMaxStartDelay = 3600.0f;     // seconds
constexpr float kMaxTurnTimeTenths = 1.0e6f;  // m_shotTime, m_statTime
constexpr i32 kMaxMissedTurnsLimit = 1000;
constexpr i32 kMinPort = 1;
constexpr i32 kMaxPort = 65535;

struct GameSettings {
  // The most human and computer players the menus let a game have.
  static constexpr i32 kMaxHumans = 8;
  static constexpr i32 kMaxComputers = 8;
  static constexpr i32 kMaxTanksPerPlayer = 5;
  // The top of the "Max Players" setting (a network game's players).
  static constexpr i32 kMaxPlayersLimit = 16;

  // Display and effects. The switches are set by the Detail preset, except
  // the overlay switch and "Draw Smoke".
  i32 m_detail = DetailHigh;
  u8 m_trailsOn = 1;
  u8 m_flaresOn = 1;
  u8 m_overlayOn = 0;
  u8 m_explosionOptionA = 1;  // keeps the weapons' fodder (crater debris)
  u8 m_explosionOptionB = 1;  // keeps their crackle (scorch)
  u8 m_weatherOn = 1;
  u8 m_particlesOn = 1;       // sparks and debris
  u8 m_thirdEffectsOn = 1;
  u8 m_highDetail = 1;        // also cleared by the layout of wide screens
  u8 m_textStatic = 0;
  u8 m_highContrast = 0;      // stored as a 32-bit word
  i32 m_screenRotation = 2;   // "Screen" 0-3
  u8 m_layoutFlag = 1;
  u8 m_showFramerate = 0;
  u8 m_showAiStats = 1;
  u8 m_showTankStats = 0;
  u8 m_showTeamColor = 1;
  u8 m_colorizeTeam = 0;
  u8 m_drawSmoke = 0;
  u8 m_cachedDrawing = 1;
  u8 m_smallBuyFonts = 0;
  u8 m_powerSave = 1;
  u8 m_showPower = 1;
  String m_resolution;

  // The game.
  i32 m_difficulty = 4;       // 1-10
  i32 m_numHumans = 1;
  i32 m_numComputers = 1;
  i32 m_tanksPerPlayer = 1;   // 1-5
  i32 m_landSize = 2;         // 0-4
  i32 m_landType = 5;         // 0-5, 5 random
  i32 m_playerSize = 1;       // 0-2
  i32 m_explosionSize = 1;    // 0-3
  i32 m_windStrength = 0;     // "Wind" 0-3
  i32 m_windChange = 3;       // "Change Wind" 0-3
  i32 m_demoMode = 1;         // 0-2
  i32 m_hitpoints = 1000;     // 100-10000
  i32 m_crateChance = 30;     // per cent per round
  float m_powerScale = 1.0f;  // 0.1-10
  u8 m_autoScroll = 1;
  u8 m_relativeTurrets = 0;
  u8 m_tracking = 1;
  u8 m_helpRequested = 0;
  u8 m_showTurn = 1;
  u8 m_showBlastCircles = 0;
  u8 m_showPoints = 0;
  u8 m_buryTanks = 1;
  u8 m_variance = 1;
  u8 m_utilityTurn = 1;
  u8 m_showLastAim = 1;
  u8 m_randomizeTurns = 1;
  u8 m_chatter = 1;

  // The economy.
  i32 m_buyTime = 3;          // 0-3
  float m_creditDamage = 1.0f;
  float m_creditKill = 500.0f;
  float m_creditTurn = 0.0f;
  float m_creditRound = 1000.0f;
  float m_creditStart = 3000.0f;
  float m_sellBackRate = 50.0f;

  // Sound.
  u8 m_soundOn = 1;
  u8 m_musicOn = 1;
  i32 m_soundVolume = 100;    // 0-100
  i32 m_musicVolume = 100;    // 0-100
  i32 m_playbackRate = 5;     // 0-5
  u8 m_stereo = 0;

  // Network play.
  String m_password;          // the host password; never logged
  String m_serverName;
  float m_netRate = 0.0f;     // frames (and network updates) per second; 0 unpaced
  float m_startDelay = 3.0f;
  i32 m_minPlayers = 2;       // 0-16
  i32 m_maxPlayers = 8;       // 0-kMaxPlayersLimit
  i32 m_maxMissedTurns = 3;
  i32 m_port = 24400;

  // The match record: the host's settings and the turn state of the match.
  MatchState m_matchState;

  // Counters kept across runs.
  u32 m_battlesPlayed = 0;
  u32 m_shotsFiredTotal = 0;
  u32 m_launchCount = 0;
  u32 m_wins = 0;
  u32 m_losses = 0;
};
