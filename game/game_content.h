// GameContent: what the game loads once and its screens share: the fonts,
// the menu tree, the pop-up layers, the weapon list, the on-screen keyboard,
// the key bindings, the roster, the message log, the pictures, the taunts,
// the landscape catalogue and the arsenal, and the munitions draft of the
// game being set up.
#pragma once

#include "battle/landscape_catalogue.h"
#include "battle/munitions_draft.h"
#include "battle/weapon_catalogue.h"
#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "engine/graphics/bitmap_font.h"
#include "engine/widgets/controls_table.h"
#include "engine/widgets/list_box.h"
#include "engine/widgets/on_screen_keyboard.h"
#include "engine/widgets/options_menu.h"
#include "engine/widgets/popup_manager.h"
#include "game/message_log.h"
#include "game/player_roster.h"
#include "platform/types.h"

class Surface;
class Tank;

struct GameContent {
  static constexpr i32 kFontCount = 9;

  // The data folder (data.pak's).
  String m_dataPath;
  BitmapFont m_fonts[kFontCount];
  OptionsMenu m_menu;
  PopupManager m_helpPopups;
  PopupManager m_framePopups;  // drawn every frame; nothing adds to it
  PopupManager m_tooltipPopups;
  PopupManager m_speechPopups;
  // The weapon list the battle fills (GameBattleHost) and the battle
  // screen's panel shows, lays out and steps.
  ListBox m_weaponList;
  OnScreenKeyboard m_keyboard;
  ControlsTable m_controls;
  PlayerRoster m_roster;
  MessageLog m_chatLog;
  Surface* m_panelImage = nullptr;
  // The control panel's images, loaded for each session (image cache's):
  // the session's loading fills them, the battle screen's panel draws them.
  enum SessionImage : i32 {
    ImageFire,
    ImageAngle,
    ImageTextBg,
    ImageAnglePointer,
    ImageSlate,
    ImageButton,
    ImageMoveControl,
    ImageAngleBg,
    kSessionImageCount,
  };
  Surface* m_sessionImages[kSessionImageCount] = {};
  MunitionsDraft m_munitionsDraft;
  GrowArray<Tank*> m_draftPickers;  // the draft's pickers: borrowed from the battle's tank list
  GrowArray<String> m_tankModels;
  Surface* m_depotImage = nullptr;  // the content loads it; the battle screen's depot draws it
  Surface* m_arrowImage = nullptr;
  Surface* m_targetTurretImage = nullptr;
  Surface* m_crateParachuteImage = nullptr;
  Surface* m_crateImage = nullptr;
  Surface* m_jetImage = nullptr;
  Surface* m_mineImage = nullptr;
  Surface* m_notchRisingImage = nullptr;
  Surface* m_notchLeftImage = nullptr;
  Surface* m_notchRightImage = nullptr;
  Surface* m_notchFallingImage = nullptr;
  Surface* m_muzzleFlashImage = nullptr;
  GrowArray<String> m_deathTaunts;
  GrowArray<String> m_idleTaunts;
  GrowArray<String> m_turnTaunts;
  // The landscape catalogue and the arsenal live for the whole run; the
  // battle reads them.
  LandscapeCatalogue m_landscapeCatalogue;
  WeaponCatalogue m_weaponCatalogue;
};
