// Setting a game up: the Loading state's sequencer and the end of the
// munitions draft it starts, the resources of a session, the sound and icon
// preloads, and the players of a new game.
#include <cstdio>

#include "battle/tank.h"
#include "battle/weapon_catalogue.h"
#include "battle/weapon_def.h"
#include "engine/base/program_paths.h"
#include "engine/base/timer.h"
#include "game/game_application.h"
#include "game/munitions_deployment.h"
#include "platform/random.h"

namespace {

// The control panel's images in SessionImage order; "Big" ones replace four
// of them on wide screens.
struct SessionImageNames {
  const char* normal;
  const char* wide;
};
constexpr SessionImageNames kSessionImages[GameApplication::kSessionImageCount] = {
    {"gui\\guiFireBig.bmp", "gui\\guiFireBig.bmp"},
    {"gui\\guiAngleBig.bmp", "gui\\guiAngleBig.bmp"},
    {"gui\\guiTextBg.bmp", "gui\\guiTextBgBig.bmp"},
    {"gui\\guiAnglePointerBig.bmp", "gui\\guiAnglePointerBig.bmp"},
    {"gui\\guiSlate.bmp", "gui\\guiSlateBig.bmp"},
    {"gui\\guiButton.bmp", "gui\\guiButtonBig.bmp"},
    {"gui\\move control.bmp", "gui\\move control.bmp"},
    {"gui\\angle bg.bmp", "gui\\angle bgBig.bmp"},
};

// The popup skin, in the order it is acquired.
constexpr const char* kPopupSkin[] = {"gui\\vesk\\dialog.bmp", "gui\\vesk\\button.bmp", "gui\\vesk\\tt arrow up.bmp",
                                      "gui\\vesk\\tt arrow down.bmp"};
constexpr i32 kPopupButtonWidth = 80;
constexpr i32 kPopupMaxWidth = 400;
constexpr i32 kPopupMargin = 10;
constexpr i32 kPopupFontSlot = 3;
// The floating numbers: font slot and upward drift per update.
constexpr i32 kFloatingTextFontSlot = 2;
constexpr float kFloatingTextDriftY = -0.6f;

// The weapon list box of the control panel.
constexpr u16 kWeaponListBack = 0x0100;
constexpr u16 kWeaponListMore = 0x0400;
constexpr u16 kWeaponListSelect = 0x0600;

constexpr const char* kBattleSounds[] = {
    "Artillery1.wav",   "Artillery2.wav",   "Artillery3.wav",   "Artillery4.wav",   "battle lost.wav",
    "battle won.wav",   "bomb deep.wav",    "bomb.wav",         "cannon.wav",       "click.wav",
    "cow.wav",          "crash.wav",        "fire.wav",         "fire2.wav",        "hit earth.wav",
    "hit high.wav",     "hit short.wav",    "hit.wav",          "jet.wav",          "laserbu.wav",
    "lasersh.wav",      "machinegun.wav",   "Mechanismus1.wav", "Mechanismus2.wav", "Mechanismus4.wav",
    "missle.wav",       "Pacdot2.wav",      "Panel1.wav",       "Panel3.wav",       "pig.wav",
    "Pipe1.wav",        "rail.wav",         "Rifling3.wav",     "RobotLimb2.wav",   "RobotLimb5.wav",
    "RocketLong.wav",   "RocketShort.wav",  "Slapthunder1.wav", "Slapthunder2.wav", "Smartbomb.wav",
    "splat.wav",        "tank explode.wav", "tank moving.wav",  "typing.wav",       "Whitelaser3.wav",
};
constexpr const char* kMenuSounds[] = {"Mechanismus1.wav", "Mechanismus2.wav", "Mechanismus4.wav", "Pacdot2.wav",
                                       "click.wav"};

// Battle music: the streamed album when its first track lies in the music
// folder, else one of three modules.
constexpr char kStreamedMusicProbe[] = "music\\halvorin - tidewane - 01 - feline.mp3";
constexpr const char* kStreamedBattleMusic[] = {
    "halvorin - tidewane - 01 - feline.mp3",
    "halvorin - tidewane - 02 - dance of the butterfly.mp3",
    "halvorin - tidewane - 03 - karota.mp3",
    "halvorin - tidewane - 04 - bugeater.mp3",
    "halvorin - tidewane - 05 - tidewane.mp3",
    "halvorin - tidewane - 06 - clarion.mp3",
    "halvorin - tidewane - 07 - rust.mp3",
    "halvorin - tidewane - 08 - into the wild blue monster.mp3",
    "halvorin - tidewane - 10 - anubis.claws.mp3",
    "halvorin - tidewane - 11 - rise of sol.mp3",
};
constexpr const char* kModuleBattleMusic[] = {"Into the Wild Blue Monster.it", "Anubis Claws.it", "Rust.it"};

// Images the battle draws from the cache, loaded now so the first frames of
// the battle do not stall.
constexpr const char* kPreloadedImages[] = {
    "gui\\angle bg.bmp",    "gui\\arrow.bmp",         "gui\\guiAngleBig.bmp",    "gui\\guiAnglePointerBig.bmp",
    "gui\\guiButton.bmp",   "gui\\guiFireBig.bmp",    "gui\\guiSlate.bmp",       "gui\\guiTextBg.bmp",
    "gui\\move control.bmp", "gui\\rocket plume.bmp", "gui\\smoke.bmp",          "gui\\square target.bmp",
    "gui\\target turret.bmp", "bursts\\circle.bmp",   "bursts\\delta.bmp",       "bursts\\hexagon.bmp",
    "bursts\\octagon.bmp",  "bursts\\pentagon.bmp",   "bursts\\ring.bmp",        "bursts\\star1.bmp",
    "bursts\\star2.bmp",
};

constexpr i32 kIconSize = 12;

template <typename T, size_t N>
constexpr i32 CountOf(const T (&)[N]) {
  return static_cast<i32>(N);
}

}  // namespace

void GameApplication::UpdateLoading() {
  g_screen.Fill(0);
  if (m_loadStep == 0) {
    m_loadStep = 1;
    const BitmapFont& font = m_fonts[0];
    font.DrawTextTo(&g_screen, m_screenWidth / 2, (m_screenHeight - font.GetLineHeight()) / 2, TextCenter,
                    "Loading...");
    return;
  }
  if (m_loadStep == 1) {
    if (!LoadSessionResources()) {
      // Without the panel's images there is no battle to go on to.
      m_quit = 1;
      return;
    }
    m_loadStep = 2;
  }
  if (m_loadStep == 2) {
    if (!m_isNetworkGame) {
      CreatePlayersForNewGame();
      m_battle.ResetBattle();
      if (!m_battle.StartBattle()) {
        // The land could not be built (reported): no battle to enter.
        m_quit = 1;
        return;
      }
    } else if (m_isServer) {
      CreatePlayersForNewGame();
      if (m_network) m_network->UpdateServer();
    } else if (m_network) {
      const char* name = m_roster.m_names.m_count > 0 ? m_roster.m_names.m_data[0].CStr() : "";
      const char* model = m_roster.m_tankTypes.m_count > 0 ? m_roster.m_tankTypes.m_data[0].CStr() : "";
      m_network->SendJoin(name, model);
    }
    m_loadStep = 3;
    // A draft deals its weapons out now, into the tanks just set up; the
    // battle begins once it is done (the Munitions Deployment screen comes
    // back here).
    const bool draft = m_draftBeforeBattle && !m_isNetworkGame;
    m_draftBeforeBattle = 0;
    if (draft) {
      PrepareMunitionsDraft(*this, m_battle);
      if (m_munitionsDraft.PoolList().Count() > 0 && !m_munitionsDraft.IsDone()) {
        SetState(StateMunitionsDeployment);
        return;
      }
      // Nothing left for a person to pick: straight on.
      FinishMunitionsDraft(*this, m_battle);
      ReleaseMunitionsDraft(*this);
    }
  }
  SetState(m_isNetworkGame ? StateLobby : StateBattle);
}

bool GameApplication::LoadSessionResources() {
  m_battle.DeleteAllTanks();
  m_matchState.m_currentRound = 1;
  m_matchState.m_currentBattle = 1;
  m_matchState.m_matchMinPlayers = m_minPlayers;
  m_matchState.m_matchMaxPlayers = m_maxPlayers;

  for (i32 i = 0; i < kSessionImageCount; ++i) {
    const char* path = m_doubleSize ? kSessionImages[i].wide : kSessionImages[i].normal;
    if (!AcquireImage(path, &m_sessionImages[i])) {
      ReportError("Failed to load %s.\n", path);
      return false;
    }
  }

  // The points and the tracer's angle float up over the battle.
  m_battle.InitFloatingTexts(&m_fonts[kFloatingTextFontSlot], 0.0f, kFloatingTextDriftY, FloatingTextKeyed);
  m_weaponList.m_backColor = kWeaponListBack;
  m_weaponList.m_moreColor = kWeaponListMore;
  m_weaponList.m_selectColor = kWeaponListSelect;
  ClampLoadedSettings();

  Surface* skin[CountOf(kPopupSkin)] = {};
  for (i32 i = 0; i < CountOf(kPopupSkin); ++i)
    if (!AcquireImage(kPopupSkin[i], &skin[i])) return true;  // the popups keep their old skin
  for (PopupManager* popups : {&m_helpPopups, &m_framePopups, &m_tooltipPopups, &m_speechPopups}) {
    popups->Clear();
    popups->SetSkin(&m_fonts[kPopupFontSlot], skin[0], skin[1], skin[2], skin[3], kPopupButtonWidth, kPopupMaxWidth,
                    kPopupMargin, nullptr);
  }

  if (m_windStrength != 0 && m_windChange == WindPerGame) m_battle.UpdateWind(false, 0.0f);
  if (m_soundOn) PreloadSounds(true);
  if (m_musicOn) {
    String probe;
    MakeProgramPath(probe, kStreamedMusicProbe, false);
    if (FileExists(probe.CStr()))
      PlayMusic(kStreamedBattleMusic[plat::rand() % CountOf(kStreamedBattleMusic)], 0, true);
    else
      PlayMusic(kModuleBattleMusic[plat::rand() % CountOf(kModuleBattleMusic)], 0, true);
  }
  if (const WeaponCatalogue* arsenal = m_battle.Arsenal())
    for (i32 i = 0; i < arsenal->m_weapons.m_count; ++i) {
      WeaponDef* weapon = arsenal->m_weapons.m_data[i];
      weapon->iconImage = LoadWeaponIcon(weapon, kIconSize);
    }
  for (const char* name : kPreloadedImages) {
    Surface* image = nullptr;
    AcquireImage(name, &image);
  }
  return true;
}

void GameApplication::PreloadSounds(bool all) {
  if (all)
    for (const char* name : kBattleSounds) PlaySound(name, true, false);
  else
    for (const char* name : kMenuSounds) PlaySound(name, true, false);
}

Surface* GameApplication::LoadWeaponIcon(WeaponDef* weapon, i32 size) {
  if (!weapon) return nullptr;
  String path;
  if (!MakeWeaponIconPath(weapon->name, size, path)) return nullptr;
  Surface* icon = nullptr;
  return AcquireImage(path.CStr(), &icon) ? icon : nullptr;
}

void GameApplication::CreatePlayersForNewGame() {
  Timer timer;
  const bool attract = m_demoMode > 0 && m_attractRunning;
  if (attract) {
    // Put back when the main menu returns.
    m_savedSetup.valid = 1;
    m_savedSetup.numHumans = m_numHumans;
    m_savedSetup.numComputers = m_numComputers;
    m_savedSetup.tanksPerPlayer = m_tanksPerPlayer;
    m_savedSetup.gameType = m_matchState.m_gameType;
  }
  m_battle.CreatePlayersForNewGame(m_roster.m_names, m_roster.m_tankTypes, attract);
  DebugLog("Added players in %.2fs.\n", static_cast<double>(timer.GetElapsedSeconds()));
}
