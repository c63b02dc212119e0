// The menu's change handler: what a stepped entry does beyond the value the
// menu already stored. Commands change the game state or the menu page,
// start games and quit; some values restart the sound, set volumes, turn
// the screen or rescale the tanks. Entries are known by their label (the
// labels of menu_tree.cpp).
#include <cstring>

#include "audio/game_sound.h"
#include "audio/sound_manager.h"
#include "battle/battle.h"
#include "battle/game_settings.h"
#include "battle/tank.h"
#include "engine/framework/app_config.h"
#include "engine/widgets/options_menu.h"
#include "game/control_actions.h"
#include "game/game_content.h"
#include "game/game_menus.h"
#include "game/game_parts.h"
#include "game/game_services.h"
#include "game/menu_page.h"
#include "game/session_links.h"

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

}  // namespace

// A row of the command table: the entry's label and what it does.
struct MenuCommand {
  const char* label;
  MenuAction action;
  i32 arg;
};

namespace {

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

}  // namespace

GameMenus::GameMenus(const GameParts& parts)
    : m_game(parts.game),
      m_settings(parts.settings),
      m_layout(parts.layout),
      m_content(parts.content),
      m_links(parts.links),
      m_battle(parts.battle),
      m_sound(parts.sound) {}

void GameMenus::GoBack(i32 page) {
  OptionsMenu& menu = m_content.m_menu;
  switch (page) {
    case MenuPageSettings:
      // Opened from the in-game menu, the settings lead back there.
      if (m_game.m_state != StateMainMenu) {
        menu.GoToPage(MenuPageGame);
      } else {
        m_game.m_menuIdleTimer.Reset();
        menu.GoToPage(MenuPageMain);
      }
      break;
    case MenuPageGraphics:
    case MenuPageGameplay:
    case MenuPageAudio:
    case MenuPageContent:
    case MenuPageEconomy:
    case MenuPageTank:
      menu.GoToPage(MenuPageSettings);
      break;
    case MenuPagePlay:
      m_game.m_menuIdleTimer.Reset();
      menu.GoToPage(MenuPageMain);
      break;
    case MenuPageMoreGraphics:
      menu.GoToPage(MenuPageGraphics);
      break;
    case MenuPageNetwork:
      menu.GoToPage(MenuPageMain);
      break;
    case MenuPageHost:
      menu.GoToPage(MenuPageNetwork);
      break;
    case MenuPageClient:
      menu.GoToPage(MenuPageGame);
      break;
    default:
      break;
  }
}

void GameMenus::RunMenuCommand(i32 page, const MenuCommand& command) {
  GameServices& game = m_game;
  GameSettings& settings = m_settings;
  OptionsMenu& menu = m_content.m_menu;
  const i32 arg = command.arg;
  switch (command.action) {
    case MenuAction::Quit:
      game.m_quit = 1;
      break;
    case MenuAction::GoToPage:
      menu.GoToPage(arg);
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
      menu.GoToPage(m_links.m_isNetworkGame ? MenuPageClient : MenuPageSettings);
      break;
    case MenuAction::StartGame:
      game.PlaySound("Mechanismus4.wav", false, false);
      game.StartLoadingBattle(false, false);
      break;
    case MenuAction::StartDraft:
      game.PlaySound("Mechanismus4.wav", false, false);
      game.StartLoadingBattle(false, true);
      break;
    case MenuAction::QuickPlay:
      game.StartLoadingBattle(false, false);
      break;
    case MenuAction::StartHost:
      m_links.HostGame();
      break;
    case MenuAction::JoinGame:
      if (m_links.m_master) m_links.m_master->ListServers();
      game.SetState(StateServerBrowser);
      break;
    case MenuAction::Back:
      GoBack(page);
      break;
    case MenuAction::QuitAnswerNo:
      if (page == MenuPageQuitGame) menu.GoToPage(MenuPageGame);
      break;
    case MenuAction::QuitAnswerYes:
      if (page == MenuPageQuitGame) game.SetState(StateMainMenu);
      break;
    case MenuAction::PowerSave:
      // The frame chooses its rate anew from the power-save setting.
      settings.m_netRate = 0.0f;
      break;
    case MenuAction::UpdateScale:
      SetPlayerUpdateScale();
      break;
    case MenuAction::PlayerSize: {
      m_battle.ApplyPlayerSize();
      break;
    }
    case MenuAction::ExplosionSize:
      m_battle.UpdateExplosionScale();
      break;
    case MenuAction::RelativeTurrets:
      m_battle.SetRelativeAim(settings.m_relativeTurrets != 0);
      break;
    case MenuAction::RestartSound:
      // The music stays silent until the next screen starts its own.
      m_sound.InitSound();
      break;
    case MenuAction::SoundVolume:
      g_soundManager.SetSoundVolume(settings.m_soundVolume);
      break;
    case MenuAction::MusicVolume:
      g_soundManager.SetMusicVolume(settings.m_musicVolume);
      break;
    case MenuAction::Screen:
      if (settings.m_screenRotation >= 0 && settings.m_screenRotation < 4)
        game.ApplyOrientation(kScreenOrientations[settings.m_screenRotation]);
      break;
  }
}

void GameMenus::SetPlayerUpdateScale() {
  // Set during a battle the speed is the battle's from now on, and the one
  // the main menu gives back (an attract battle keeps its own).
  if (m_game.m_state != StateBattle && m_game.m_state != StateGameMenu) return;
  if (m_game.m_attractRunning) {
    m_game.m_updateScaleCopy = m_settings.m_matchState.m_updateScale;
    return;
  }
  m_battle.SetBaseUpdateScale(m_settings.m_matchState.m_updateScale);
  if (m_game.m_updateScaleSaved) m_game.m_updateScaleCopy = m_settings.m_matchState.m_updateScale;
}

i32 GameMenus::OnMenuChanged(OptionsMenu* menu, void* userData, i32 trigger, String* pageName, String* pageTitle,
                             OptionItem* item) {
  if (userData) static_cast<GameMenus*>(userData)->HandleMenuCommand(menu, trigger, pageName, pageTitle, item);
  return 0;
}

void GameMenus::HandleMenuCommand(OptionsMenu* menu, i32 trigger, String*, String*, OptionItem* item) {
  // A tap or a keypad hot key, or a key that steps an entry; nothing else
  // (a selection key that happened to reach the menu) has any effect.
  const ControlsTable& controls = m_content.m_controls;
  const bool stepKey = trigger == controls.GetKey(ControlFireCannon) || trigger == controls.GetKey(ControlLeft) ||
                       trigger == controls.GetKey(ControlRight);
  if (trigger != 1 && !stepKey) return;
  if (menu && item) {
    const MenuCommand* command = FindMenuCommand(item->m_label.CStr());
    if (command) RunMenuCommand(menu->m_currentPage, *command);
  }
  m_game.ApplyDetailLevel();
}
