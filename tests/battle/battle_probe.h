// BattleProbe: the tests' one way to the battle's private state, to plant
// a situation (a crate here, the camera there, a countdown step) and to read
// what no query of the battle answers. Probe(battle).m_x names the member.
#pragma once

#include "battle/battle.h"

// Holds a reference to each member of one battle, bound at construction, so reading or assigning
// through the probe reads or changes that battle itself. A probe is only valid while its battle
// lives.
struct BattleProbe {
  // Every reference is bound here from b. Adding a member needs both an initializer here and a
  // declaration below. The references are bound in the order they are declared below, whatever
  // order this list takes.
  explicit BattleProbe(Battle& b)
      : m_settings(b.m_settings),
        m_random(b.m_random),
        m_fxRandom(b.m_fxRandom),
        m_landscape(b.m_landscape),
        m_effects(b.m_effects),
        m_smoke(b.m_smoke),
        m_trails(b.m_trails),
        m_flares(b.m_flares),
        m_sparks(b.m_sparks),
        m_floatingTexts(b.m_floatingTexts),
        m_windVector(b.m_windVector),
        m_shots(b.m_shots),
        m_tanks(b.m_tanks),
        m_currentTank(b.m_currentTank),
        m_localTank(b.m_localTank),
        m_quietRounds(b.m_quietRounds),
        m_tankHurtThisRound(b.m_tankHurtThisRound),
        m_teamLowStrength(b.m_teamLowStrength),
        m_weaponCatalogue(b.m_weaponCatalogue),
        m_screen(b.m_screen),
        m_overlaySurface(b.m_overlaySurface),
        m_frameCount(b.m_frameCount),
        m_shotsAgedOut(b.m_shotsAgedOut),
        m_perTankLevels(b.m_perTankLevels),
        m_shotSimulations(b.m_shotSimulations),
        m_commandTap(b.m_commandTap),
        m_hostBattleOpen(b.m_hostBattleOpen),
        m_landSeed(b.m_landSeed),
        m_landSizeFactor(b.m_landSizeFactor),
        m_landWidth(b.m_landWidth),
        m_weatherSnow(b.m_weatherSnow),
        m_weatherRain(b.m_weatherRain),
        m_weatherDust(b.m_weatherDust),
        m_weatherHail(b.m_weatherHail),
        m_hostLandWidth(b.m_hostLandWidth),
        m_hostLandHeight(b.m_hostLandHeight),
        m_hostValuesBounded(b.m_hostValuesBounded),
        m_weather(b.m_weather),
        m_explosionSprites(b.m_explosionSprites),
        m_windDrift(b.m_windDrift),
        m_windDriftTimer(b.m_windDriftTimer),
        m_cameraX(b.m_cameraX),
        m_cameraY(b.m_cameraY),
        m_cameraTargetX(b.m_cameraTargetX),
        m_focusPoint(b.m_focusPoint),
        m_predictedImpact(b.m_predictedImpact),
        m_cameraMoving(b.m_cameraMoving),
        m_cameraManual(b.m_cameraManual),
        m_directAimReach(b.m_directAimReach),
        m_jetKeys(b.m_jetKeys),
        m_tutorialState(b.m_tutorialState),
        m_explodedThisTurn(b.m_explodedThisTurn),
        m_endTimer(b.m_endTimer),
        m_crates(b.m_crates),
        m_crateIdCounter(b.m_crateIdCounter),
        m_volleyTank(b.m_volleyTank),
        m_winner(b.m_winner),
        m_drawingOff(b.m_drawingOff),
        m_frameGameTime(b.m_frameGameTime),
        m_worldMargin(b.m_worldMargin),
        m_idleTauntTimer(b.m_idleTauntTimer),
        m_shakeAmount(b.m_shakeAmount),
        m_blastTimer(b.m_blastTimer),
        m_firingTime(b.m_firingTime),
        m_countdownStep(b.m_countdownStep),
        m_loserBlastCount(b.m_loserBlastCount),
        m_loserBlastMax(b.m_loserBlastMax),
        m_aiThinkTime(b.m_aiThinkTime),
        m_aiThinkMin(b.m_aiThinkMin),
        m_aiThinkMax(b.m_aiThinkMax),
        m_hasDriveGoal(b.m_hasDriveGoal),
        m_driveGoalX(b.m_driveGoalX),
        m_weaponList(b.m_weaponList),
        m_catalogue(b.m_catalogue),
        m_tankModels(b.m_tankModels),
        m_turnTaunts(b.m_turnTaunts),
        m_idleTaunts(b.m_idleTaunts),
        m_deathTaunts(b.m_deathTaunts),
        m_arrowImage(b.m_arrowImage),
        m_targetTurretImage(b.m_targetTurretImage),
        m_jetImage(b.m_jetImage),
        m_notchRisingImage(b.m_notchRisingImage),
        m_notchFallingImage(b.m_notchFallingImage),
        m_notchLeftImage(b.m_notchLeftImage),
        m_notchRightImage(b.m_notchRightImage),
        m_crateParachuteImage(b.m_crateParachuteImage),
        m_crateImage(b.m_crateImage),
        m_mineImage(b.m_mineImage),
        m_muzzleFlashImage(b.m_muzzleFlashImage),
        m_baseUpdateScale(b.m_baseUpdateScale) {}

  // decltype of each Battle member gives its declared type, so a change to a member's type in
  // Battle carries over here without edits.
  decltype(Battle::m_settings)& m_settings;
  decltype(Battle::m_random)& m_random;
  decltype(Battle::m_fxRandom)& m_fxRandom;
  decltype(Battle::m_landscape)& m_landscape;
  decltype(Battle::m_effects)& m_effects;
  decltype(Battle::m_smoke)& m_smoke;
  decltype(Battle::m_trails)& m_trails;
  decltype(Battle::m_flares)& m_flares;
  decltype(Battle::m_sparks)& m_sparks;
  decltype(Battle::m_floatingTexts)& m_floatingTexts;
  decltype(Battle::m_windVector)& m_windVector;
  // The battle's shots; tests add their own and check which remain after tanks are removed.
  decltype(Battle::m_shots)& m_shots;
  // The tank table; tests read its m_count and m_data and compare them with the tanks they made.
  decltype(Battle::m_tanks)& m_tanks;
  // An index into m_tanks, not a pointer, so removing an earlier tank shifts it down.
  decltype(Battle::m_currentTank)& m_currentTank;
  // Assigning through this reference replaces the battle's own pointer, as the removal tests do
  // before checking that it is cleared.
  decltype(Battle::m_localTank)& m_localTank;
  decltype(Battle::m_quietRounds)& m_quietRounds;
  decltype(Battle::m_tankHurtThisRound)& m_tankHurtThisRound;
  decltype(Battle::m_teamLowStrength)& m_teamLowStrength;
  // Null until a test sets a catalogue, and FindWeaponById returns null until then.
  decltype(Battle::m_weaponCatalogue)& m_weaponCatalogue;
  // Tests point these at local surfaces to have frames drawn, and set them back to null before
  // those surfaces are destroyed.
  decltype(Battle::m_screen)& m_screen;
  decltype(Battle::m_overlaySurface)& m_overlaySurface;
  // The scripted battle sets this to twice the frame index before each update.
  decltype(Battle::m_frameCount)& m_frameCount;
  decltype(Battle::m_shotsAgedOut)& m_shotsAgedOut;
  decltype(Battle::m_perTankLevels)& m_perTankLevels;
  decltype(Battle::m_shotSimulations)& m_shotSimulations;
  decltype(Battle::m_commandTap)& m_commandTap;
  decltype(Battle::m_hostBattleOpen)& m_hostBattleOpen;
  decltype(Battle::m_landSeed)& m_landSeed;
  decltype(Battle::m_landSizeFactor)& m_landSizeFactor;
  decltype(Battle::m_landWidth)& m_landWidth;
  decltype(Battle::m_weatherSnow)& m_weatherSnow;
  decltype(Battle::m_weatherRain)& m_weatherRain;
  decltype(Battle::m_weatherDust)& m_weatherDust;
  decltype(Battle::m_weatherHail)& m_weatherHail;
  decltype(Battle::m_hostLandWidth)& m_hostLandWidth;
  decltype(Battle::m_hostLandHeight)& m_hostLandHeight;
  decltype(Battle::m_hostValuesBounded)& m_hostValuesBounded;
  decltype(Battle::m_weather)& m_weather;
  decltype(Battle::m_explosionSprites)& m_explosionSprites;
  decltype(Battle::m_windDrift)& m_windDrift;
  decltype(Battle::m_windDriftTimer)& m_windDriftTimer;
  // The camera's state, open to tests that place the camera at a chosen point.
  decltype(Battle::m_cameraX)& m_cameraX;
  decltype(Battle::m_cameraY)& m_cameraY;
  decltype(Battle::m_cameraTargetX)& m_cameraTargetX;
  decltype(Battle::m_focusPoint)& m_focusPoint;
  decltype(Battle::m_predictedImpact)& m_predictedImpact;
  decltype(Battle::m_cameraMoving)& m_cameraMoving;
  decltype(Battle::m_cameraManual)& m_cameraManual;
  decltype(Battle::m_directAimReach)& m_directAimReach;
  decltype(Battle::m_jetKeys)& m_jetKeys;
  decltype(Battle::m_tutorialState)& m_tutorialState;
  decltype(Battle::m_explodedThisTurn)& m_explodedThisTurn;
  decltype(Battle::m_endTimer)& m_endTimer;
  // Crates and the counter for their ids; a test may plant a crate here.
  decltype(Battle::m_crates)& m_crates;
  decltype(Battle::m_crateIdCounter)& m_crateIdCounter;
  decltype(Battle::m_volleyTank)& m_volleyTank;
  decltype(Battle::m_winner)& m_winner;
  decltype(Battle::m_drawingOff)& m_drawingOff;
  // The game time of the last frame, which is kDt times the update scale: 18 × kDt while the
  // stylus speeds up a battle of computers.
  decltype(Battle::m_frameGameTime)& m_frameGameTime;
  decltype(Battle::m_worldMargin)& m_worldMargin;
  // Falls by real time even while paused, and restarts between 30 and 90 when it passes zero.
  decltype(Battle::m_idleTauntTimer)& m_idleTauntTimer;
  decltype(Battle::m_shakeAmount)& m_shakeAmount;
  decltype(Battle::m_blastTimer)& m_blastTimer;
  decltype(Battle::m_firingTime)& m_firingTime;
  decltype(Battle::m_countdownStep)& m_countdownStep;
  decltype(Battle::m_loserBlastCount)& m_loserBlastCount;
  decltype(Battle::m_loserBlastMax)& m_loserBlastMax;
  decltype(Battle::m_aiThinkTime)& m_aiThinkTime;
  decltype(Battle::m_aiThinkMin)& m_aiThinkMin;
  decltype(Battle::m_aiThinkMax)& m_aiThinkMax;
  decltype(Battle::m_hasDriveGoal)& m_hasDriveGoal;
  decltype(Battle::m_driveGoalX)& m_driveGoalX;
  decltype(Battle::m_weaponList)& m_weaponList;
  decltype(Battle::m_catalogue)& m_catalogue;
  // The list of known tank models; when it is null, a requested model still falls back to Green.
  decltype(Battle::m_tankModels)& m_tankModels;
  // The three taunt lists are pointers: tests point them at a local list and set them back to null
  // before that list is destroyed.
  decltype(Battle::m_turnTaunts)& m_turnTaunts;
  decltype(Battle::m_idleTaunts)& m_idleTaunts;
  decltype(Battle::m_deathTaunts)& m_deathTaunts;
  decltype(Battle::m_arrowImage)& m_arrowImage;
  decltype(Battle::m_targetTurretImage)& m_targetTurretImage;
  decltype(Battle::m_jetImage)& m_jetImage;
  decltype(Battle::m_notchRisingImage)& m_notchRisingImage;
  decltype(Battle::m_notchFallingImage)& m_notchFallingImage;
  decltype(Battle::m_notchLeftImage)& m_notchLeftImage;
  decltype(Battle::m_notchRightImage)& m_notchRightImage;
  decltype(Battle::m_crateParachuteImage)& m_crateParachuteImage;
  decltype(Battle::m_crateImage)& m_crateImage;
  decltype(Battle::m_mineImage)& m_mineImage;
  decltype(Battle::m_muzzleFlashImage)& m_muzzleFlashImage;
  // The update scale the frame returns to when the stylus is released; it is 6 in the frame tests.
  decltype(Battle::m_baseUpdateScale)& m_baseUpdateScale;
};

// Returns a new probe on each call. Because it holds only references, Probe(battle).m_x = v
// changes the battle even though the probe is a temporary. The const overload below builds the
// same probe by casting constness away.
inline BattleProbe Probe(Battle& battle) { return BattleProbe(battle); }
// Reading through a const battle.
inline BattleProbe Probe(const Battle& battle) { return BattleProbe(const_cast<Battle&>(battle)); }
