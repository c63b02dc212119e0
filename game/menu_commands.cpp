// The menu's change handler: what a stepped entry does beyond the value the
// menu already stored. Commands change the game state or the menu page,
// start games and quit; some values restart the sound, set volumes, turn
// the screen or rescale the tanks. Entries are known by their label (the
// labels of menu_tree.cpp).
#include <cstring>

#include "audio/sound_manager.h"
#include "battle/tank.h"
#include "engine/framework/app_config.h"
#include "game/control_actions.h"
#include "game/game_application.h"
#include "game/menu_page.h"

namespace {

enum class MenuAction {
  Quit,             // "Exit": the frame ends the program
  GoToPage,         // arg: the page
  SetState,         // arg: the state
  ControlsOverlay,  // the Customize Controls overlay over the current screen
  Minimize,
  ShowHelp,
  Settings,    // the client settings in a network game, else the settings
  StartGame,   // a sound, then as QuickPlay
  StartDraft,  // as StartGame, the weapons drafted before the battle
  QuickPlay,
  StartHost,         // the network session hosts a game
  JoinGame,          // the master's list of games, in the server browser
  Back,              // "Done", "Cancel"
  QuitAnswerNo,
  QuitAnswerYes,
  // Values with an effect beyond the stored value.
  PowerSave,
  UpdateScale,
  PlayerSize,
  ExplosionSize,
  RelativeTurrets,
  RestartSound,
  SoundVolume,
  MusicVolume,
  Screen,
};

struct MenuCommand {
  const char* label;
  MenuAction action;
  i32 arg;
};

// Compared in this order; the first label that matches acts.
constexpr MenuCommand kMenuCommands[] = {
    {"Exit", MenuAction::Quit, 0},
    {"Quit", MenuAction::GoToPage, MenuPageQuitGame},
    {"High Scores", MenuAction::SetState, StateBattleHeroes},
    {"About", MenuAction::SetState, StateAbout},
    {"Customize Controls", MenuAction::ControlsOverlay, 0},
    {"Customize Players", MenuAction::SetState, StatePlayerSettings},
    {"Resume", MenuAction::SetState, StateBattle},
    {"Minimize", MenuAction::Minimize, 0},
    {"Show Help", MenuAction::ShowHelp, 0},
    {"Settings", MenuAction::Settings, 0},
    {"Graphics Options", MenuAction::GoToPage, MenuPageGraphics},
    {"Gameplay Options", MenuAction::GoToPage, MenuPageGameplay},
    {"Game Content", MenuAction::GoToPage, MenuPageContent},
    {"Economy Options", MenuAction::GoToPage, MenuPageEconomy},
    {"Tank Options", MenuAction::GoToPage, MenuPageTank},
    {"Audio Options", MenuAction::GoToPage, MenuPageAudio},
    {"Play", MenuAction::GoToPage, MenuPagePlay},
    {"More Graphics Options", MenuAction::GoToPage, MenuPageMoreGraphics},
    {"Network Game", MenuAction::GoToPage, MenuPageNetwork},
    {"Host Game", MenuAction::GoToPage, MenuPageHost},
    {"Weapons", MenuAction::SetState, StateDefineWeapons},
    {"Landscapes", MenuAction::SetState, StateDefineLandscapes},
    {"Start Game", MenuAction::StartGame, 0},
    {"Start Draft", MenuAction::StartDraft, 0},
    {"Quick Play", MenuAction::QuickPlay, 0},
    {"Start Host", MenuAction::StartHost, 0},
    {"Join Game", MenuAction::JoinGame, 0},
    {"Done", MenuAction::Back, 0},
    {"Cancel", MenuAction::Back, 0},
    {"NO", MenuAction::QuitAnswerNo, 0},
    {"YES", MenuAction::QuitAnswerYes, 0},
    {"Power Save", MenuAction::PowerSave, 0},
    {"Update Scale", MenuAction::UpdateScale, 0},
    {"Player Size", MenuAction::PlayerSize, 0},
    {"Explosion Size", MenuAction::ExplosionSize, 0},
    {"Relative Turrets", MenuAction::RelativeTurrets, 0},
    {"Sound", MenuAction::RestartSound, 0},
    {"Music", MenuAction::RestartSound, 0},
    {"Stereo", MenuAction::RestartSound, 0},
    {"Playback Rate", MenuAction::RestartSound, 0},
    {"Sound Volume", MenuAction::SoundVolume, 0},
    {"Music Volume", MenuAction::MusicVolume, 0},
    {"Screen", MenuAction::Screen, 0},
};

// The orientation of each "Screen" choice.
constexpr u32 kScreenOrientations[] = {kOrientationQuarter, kOrientationThreeQuarter, kOrientationNormal,
                                       kOrientationHalf};

const MenuCommand* FindMenuCommand(const char* label) {
  if (!label) return nullptr;
  for (const MenuCommand& command : kMenuCommands)
    if (std::strcmp(command.label, label) == 0) return &command;
  return nullptr;
}

// "Done" and "Cancel": back to the page this one was reached from.
void GoBack(GameApplication& game, i32 page) {
  switch (page) {
    case MenuPageSettings:
      // Opened from the in-game menu, the settings lead back there.
      if (game.m_state != StateMainMenu) {
        game.m_menu.GoToPage(MenuPageGame);
      } else {
        game.m_menuIdleTimer.Reset();
        game.m_menu.GoToPage(MenuPageMain);
      }
      break;
    case MenuPageGraphics:
    case MenuPageGameplay:
    case MenuPageAudio:
    case MenuPageContent:
    case MenuPageEconomy:
    case MenuPageTank:
      game.m_menu.GoToPage(MenuPageSettings);
      break;
    case MenuPagePlay:
      game.m_menuIdleTimer.Reset();
      game.m_menu.GoToPage(MenuPageMain);
      break;
    case MenuPageMoreGraphics:
      game.m_menu.GoToPage(MenuPageGraphics);
      break;
    case MenuPageNetwork:
      game.m_menu.GoToPage(MenuPageMain);
      break;
    case MenuPageHost:
      game.m_menu.GoToPage(MenuPageNetwork);
      break;
    case MenuPageClient:
      game.m_menu.GoToPage(MenuPageGame);
      break;
    default:
      break;
  }
}

void RunMenuCommand(GameApplication& game, i32 page, const MenuCommand& command) {
  const i32 arg = command.arg;
  switch (command.action) {
    case MenuAction::Quit:
      game.m_quit = 1;
      break;
    case MenuAction::GoToPage:
      game.m_menu.GoToPage(arg);
      break;
    case MenuAction::SetState:
      game.SetState(arg);
      break;
    case MenuAction::ControlsOverlay:
      game.m_controlsScreenOpen = 1;
      break;
    case MenuAction::Minimize:
      game.m_minimizeRequested = 1;
      break;
    case MenuAction::ShowHelp:
      game.RequestHelp();
      game.SetState(StateBattle);
      break;
    case MenuAction::Settings:
      game.m_menu.GoToPage(game.m_isNetworkGame ? MenuPageClient : MenuPageSettings);
      break;
    case MenuAction::StartGame:
      game.PlaySound("Mechanismus4.wav", false, false);
      game.StartLoadingBattle(false);
      break;
    case MenuAction::StartDraft:
      game.PlaySound("Mechanismus4.wav", false, false);
      game.StartLoadingBattle(false, true);
      break;
    case MenuAction::QuickPlay:
      game.StartLoadingBattle(false);
      break;
    case MenuAction::StartHost:
      game.HostGame();
      break;
    case MenuAction::JoinGame:
      if (game.m_master) game.m_master->ListServers();
      game.SetState(StateServerBrowser);
      break;
    case MenuAction::Back:
      GoBack(game, page);
      break;
    case MenuAction::QuitAnswerNo:
      if (page == MenuPageQuitGame) game.m_menu.GoToPage(MenuPageGame);
      break;
    case MenuAction::QuitAnswerYes:
      if (page == MenuPageQuitGame) game.SetState(StateMainMenu);
      break;
    case MenuAction::PowerSave:
      // The frame chooses its rate anew from the power-save setting.
      game.m_netRate = 0.0f;
      break;
    case MenuAction::UpdateScale:
      game.SetPlayerUpdateScale();
      break;
    case MenuAction::PlayerSize: {
      const float scale = game.GetPlayerScale();
      for (i32 i = 0; i < game.m_battle.m_tanks.m_count; ++i)
        if (Tank* tank = game.m_battle.m_tanks.m_data[i]) tank->SetScale(scale);
      game.UpdatePlayerScale();
      break;
    }
    case MenuAction::ExplosionSize:
      game.UpdateExplosionScale();
      break;
    case MenuAction::RelativeTurrets:
      for (i32 i = 0; i < game.m_battle.m_tanks.m_count; ++i)
        if (Tank* tank = game.m_battle.m_tanks.m_data[i]) tank->SetRelativeAim(game.m_relativeTurrets != 0);
      break;
    case MenuAction::RestartSound:
      // The music stays silent until the next screen starts its own.
      game.InitSound();
      break;
    case MenuAction::SoundVolume:
      g_soundManager.SetSoundVolume(game.m_soundVolume);
      break;
    case MenuAction::MusicVolume:
      g_soundManager.SetMusicVolume(game.m_musicVolume);
      break;
    case MenuAction::Screen:
      if (game.m_screenRotation >= 0 && game.m_screenRotation < 4)
        game.ApplyOrientation(kScreenOrientations[game.m_screenRotation]);
      break;
  }
}

}  // namespace

i32 GameApplication::OnMenuChanged(OptionsMenu* menu, void* userData, i32 trigger, String* pageName, String* pageTitle,
                                   OptionItem* item) {
  if (userData) static_cast<GameApplication*>(userData)->HandleMenuCommand(menu, trigger, pageName, pageTitle, item);
  return 0;
}

void GameApplication::HandleMenuCommand(OptionsMenu* menu, i32 trigger, String*, String*, OptionItem* item) {
  // A tap or a keypad hot key, or a key that steps an entry; nothing else
  // (a selection key that happened to reach the menu) has any effect.
  const bool stepKey = trigger == m_controls.GetKey(ControlFireCannon) || trigger == m_controls.GetKey(ControlLeft) ||
                       trigger == m_controls.GetKey(ControlRight);
  if (trigger != 1 && !stepKey) return;
  if (menu && item) {
    const MenuCommand* command = FindMenuCommand(item->m_label.CStr());
    if (command) RunMenuCommand(*this, menu->m_currentPage, *command);
  }
  ApplyDetailLevel();
}

void GameApplication::StartLoadingBattle(bool attract, bool draft) {
  m_attractRunning = attract ? 1 : 0;
  m_draftBeforeBattle = draft && !attract ? 1 : 0;
  m_matchState.m_turnClock = 0.0f;
  m_loadStep = 0;
  SetState(StateLoading);
  m_chatLog.Clear();
}

void GameApplication::StartAttractBattle() {
  // The attract battle runs at a speed of its own; the player's comes back
  // with the main menu. "Fast Test" runs far beyond the menu's 1 to 20.
  constexpr float kFastTestUpdateScale = 100.0f;
  m_updateScaleCopy = m_matchState.m_updateScale;
  m_updateScaleSaved = 1;
  if (m_demoMode == 2) m_matchState.m_updateScale = kFastTestUpdateScale;
  StartLoadingBattle(true);
}
