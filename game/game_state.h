// GameState: what the frame shows and where input goes. Changed only through
// GameApplication::SetState.
#pragma once

#include "platform/types.h"

enum GameState : i32 {
  StateNone = 0,
  StateSplash = 1,
  StateContentReady = 2,
  StateStartPicture = 3,
  StateExitScreen = 4,
  StateMainMenu = 5,
  StateSteelPanel = 6,
  StateBattleHeroes = 7,
  StateAbout = 8,
  StatePlayerSettings = 9,
  StateMunitionsDeployment = 10,
  StateLoading = 11,
  StateLobby = 12,
  StateDefineWeapons = 13,
  StateDefineLandscapes = 14,
  StateTerrain = 15,
  StateBattle = 16,
  StateGameMenu = 17,
  StateServerBrowser = 19,
};
