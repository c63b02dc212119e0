// GameApplication: the one object of the game. It is the framework's
// application (the window, the loop and the hooks), the settings record that
// settings.dat stores, and the owner of every piece of game state: the
// content (fonts, popups, menus, key bindings, GUI images, chat texts), the
// roster, the message log, the state machine and the frame.
//
// Start-up runs in the framework's hooks: PreCreateWindow starts the log and
// loads data.pak's catalogues and settings.dat; the orientation hook lays the
// screen out; InitInstance shows the splash. The second frame initialises the
// content (InitContent) and the state machine moves on to the main menu.
// ExitInstance saves the settings. The hooks are spread over the files named
// after what they do (startup.cpp, screen_layout.cpp, frame.cpp,
// game_states.cpp, content_init.cpp, settings.cpp).
//
// It can be built without a window, a sound device, data or a network: the
// constructor only sets defaults, so tests drive the hooks headless on a
// fake clock. The program's entry point makes the one instance g_game.
#pragma once

#include <cstdarg>

#include "audio/game_sound.h"
#include "battle/battle.h"
#include "battle/game_settings.h"
#include "battle/landscape_catalogue.h"
#include "battle/weapon_catalogue.h"
#include "engine/base/grow_array.h"
#include "engine/base/serializable.h"
#include "engine/base/string.h"
#include "engine/base/timer.h"
#include "engine/framework/application.h"
#include "engine/graphics/bitmap_font.h"
#include "engine/graphics/surface.h"
#include "engine/widgets/controls_table.h"
#include "engine/widgets/list_box.h"
#include "engine/widgets/on_screen_keyboard.h"
#include "engine/widgets/options_menu.h"
#include "engine/widgets/popup_manager.h"
#include "game/game_battle_host.h"
#include "game/game_state.h"
#include "game/message_log.h"
#include "game/player_roster.h"
#include "game/pointer_state.h"
#include "game/settings_file.h"
#include "platform/clock.h"
#include "platform/types.h"

// Codes of the fatal out-of-memory message ("Out of memory.\r\nError code
// 0x%05d.", error_report.h) whose call sites are in the game.
enum GameOutOfMemoryCode : i32 {
  OomFont = 7511,             // loading a bitmap font
  OomPanel = 8531,            // scaling the background panel
  OomParticleEffect = 11725,  // loading weapons.txt: a particle effect definition
  OomWeapon = 11764,          // loading weapons.txt: a weapon definition
};

class GameApplication : public Serializable, public Application, public GameSettings, public GameSoundHost {
 public:
  static constexpr i32 kFontCount = 9;
  static constexpr i32 kMaxHumans = 8;
  static constexpr i32 kMaxComputers = 8;
  static constexpr i32 kMaxWeapons = 200;
  static constexpr i32 kMaxRoundsOrBattles = 50;
  // Seconds between the frame's periodic clamps.
  static constexpr u32 kClampPeriodMs = 2534;
  static constexpr u16 kPanelGrey = 0x8410;
  // What a sleep of the frame pacing calls (tests make it move a fake clock).
  using SleepFunction = void (*)(DWORD milliseconds);

  GameApplication();
  ~GameApplication() override;

  // ---- Framework hooks (startup.cpp, screen_layout.cpp, frame.cpp) ----
  HRESULT PreCreateWindow() override;
  HRESULT OnOrientationChanged() override;
  HRESULT InitInstance() override;
  HRESULT ExitInstance() override;
  HRESULT PreDestroyWindow() override;
  HRESULT OnActivate() override;
  HRESULT OnDeactivate() override;
  HRESULT OnRestore() override;
  HRESULT OnMinimize() override;
  HRESULT DrawFrame() override;
  // Closing the window (or SIGTERM, which the platform turns into a close)
  // ends the game through its own quit path; everything else goes to the
  // framework.
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- Start-up and shutdown (startup.cpp) ----
  bool LoadData();
  void ApplyDeviceDefaults();
  // False when memory is short and the player declines to go on.
  bool CheckFreeMemory();
  bool ShowSplash();
  void FitSplashToWidth();
  void FitSplashToHeight();
  void Shutdown();
  // The seed LoadData gives the program-wide generator from the local time.
  static u32 SeedFromTime(const SYSTEMTIME& time);
  // True once start-up failed or an error that ends the game was reported
  // (the entry point's exit code).
  bool HasFailed() const { return m_errorText[0] != 0; }

  // ---- Screen layout (screen_layout.cpp) ----
  void Layout();
  float GetScreenSizeFactor() const;
  void UpdateExplosionScale();
  float GetPlayerScale() const;
  void UpdatePlayerScale();

  // ---- Frame and states (frame.cpp, game_states.cpp) ----
  void UpdateFrame();
  void SetState(i32 state);
  // Draws and, with present, shows a centred box with the text; the present's
  // result, or 0. Nothing while drawing is off.
  HRESULT ShowStatusBox(const char* text, bool present);
  bool SetBackgroundPanel(const char* path, bool scale);
  void DrawBackgroundPanel();
  void ApplyDetailLevel();

  // ---- Content (content_init.cpp) ----
  bool InitContent();
  // The font file of slot `index` for a screen `width` pixels wide.
  static const char* FontName(i32 index, i32 width);
  bool LoadFonts();
  void SetDefaultControls();
  // Loads (load) or saves controls.dat; true when the result was above 0.
  bool SerializeControls(bool save);
  void AddKeyNames();
  void AddDefaultPlayers();
  void LoadNotchImages();
  void LoadChatTexts();

  // A section of a tab table (text_table.h): 1, or -1 when it is not found;
  // the caller puts the "}" back with RestoreSectionEnd(*end).
  static i32 ReadTableSection(char* text, const char* name, char** start, char** end, GrowArray<String>& lines,
                              GrowArray<String>& columns);

  // ---- Settings (settings.cpp) ----
  i32 Serialize(ByteStream& stream) override;
  void SaveSettings();
  // The profile folder followed by the file name (none: the folder itself).
  static String& GetProfilePath(String& out, const char* fileName);

  // ---- Log and errors ----
  void DebugLog(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void DebugLogText(const char* text);
  HRESULT ReportError(const char* format, ...) __attribute__((format(printf, 2, 3)));
  bool AcquireImage(const char* name, Surface** image);
  // A chat or status line: into m_chatLog and log.txt. Never pass outside
  // text (names, chat, server replies) as the format: use "%s".
  void AddMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // ---- Sound (the game's side, audio/game_sound.h) ----
  void InitSound() { m_sound.InitSound(); }
  void PlaySound(const char* name, bool preloadOnly, bool loop) { m_sound.PlaySound(name, preloadOnly, loop); }
  bool PlayMusic(const char* name, int unused, bool loop) { return m_sound.PlayMusic(name, unused, loop); }
  void StopSoundByName(const char* name) { m_sound.StopSoundByName(name); }
  const GameSoundSettings& SoundSettings() const override;
  void ReportFatalError(const char* message) override;

  // ---- The weapons depot (screens/weapons_depot.cpp, weapons_depot_input.cpp) ----
  // The battle overlay for buying and selling: click false draws it (the
  // battle frame, while m_depotOpen is set), click true handles the pointer
  // event in m_pointerEvent at m_pointer (routing, while it is open). True
  // when the event was used (routing then clicks).
  bool UpdateWeaponsDepot(float dt, bool click);
  // A button of the depot: the nine-slice skin over the rectangle, the text
  // centred; dimmed when disabled, lit under the pointer.
  void DrawDepotButton(Surface* target, const BitmapFont* font, const Rect& rect, const char* text, bool disabled);
  // The weapon's icon of that size at (x, y), with a black outline.
  void DrawWeaponIcon(Surface* target, WeaponDef* weapon, i32 x, i32 y, i32 size, bool outline);
  // What the depot says about a weapon after its description.
  static String WeaponTooltipText(const WeaponDef& weapon);
  // The selection one row up or down, the first row following; a click.
  void DepotSelectPrevious();
  void DepotSelectNext();
  // The battle's keys and wheel while the depot is open; true when the key
  // was one of the depot's.
  bool HandleDepotKey(i32 key);
  void HandleDepotWheel(i32 notches);
  // The tank whose purse the depot shows and spends: the current tank, in a
  // network game the local tank; null when there is no valid current tank.
  Tank* DepotTank() const;

  // ---- Screens of the states, with the screens' own issues ----
  void UpdateMenuScreen(bool full);
  void UpdateBattleHeroesScreen(bool click);
  bool UpdateCustomizeControls(bool click);

  // ---- Setting a game up (game_setup.cpp, landscape_thumbnails.cpp) ----
  // The Loading state: "Loading..." in the first frame; the session's
  // resources, the players and the battle (or the network steps) in the
  // second, which leaves for the battle or the lobby.
  void UpdateLoading();
  // Forgets the last game's tanks and loads what a session needs: the
  // panel's images, the popup skin, the wind, sounds, battle music, weapon
  // icons and image preloads. False when a panel image is missing (reported;
  // nothing else is loaded); a missing popup skin part silently ends the
  // loading early and still gives true.
  bool LoadSessionResources();
  // Loads the battle's sounds into the sound cache; without all only the
  // menu sounds.
  void PreloadSounds(bool all);
  // The weapon's icon "icons\<size>x<size>\<lower-case name>.bmp" from the
  // image cache, or null (no weapon, a path too long, or not loaded).
  Surface* LoadWeaponIcon(WeaponDef* weapon, i32 size);
  // The players of a new game from the roster and the settings; the attract
  // battle's own set-up is drawn after the player's is saved aside.
  void CreatePlayersForNewGame();
  // The Define Landscapes screen's thumbnails, H / 6 wide and 3/4 of that
  // high; the result of the last load (they stop at the first failure).
  HRESULT LoadLandscapeThumbnails();
  void FreeLandscapeThumbnails();

  // ---- Members: input ----
  float m_pointerIdleTime = 0.0f;   // seconds since the stylus last moved
  PointerState m_pointer;
  i32 m_pointerEvent = PointerNone;  // PointerEventCode of the event being routed
  u8 m_depotOpen = 0;        // the weapons depot overlay is open

  // ---- Members: the weapons depot ----
  i32 m_depotSelected = 0;     // a row of the enabled weapons
  i32 m_depotVisibleRows = 0;  // rows that fit, at most the weapon count
  i32 m_depotFirstRow = 0;
  i32 m_depotStats = 0;        // 0 the first column set, 1 the second
  u8 m_depotHelpPending = 0;   // the next depot frame adds its help boxes
  Surface m_depotBackdrop;     // m_depotImage at the depot's size
  // The depot's own pictures (image cache's), acquired at its first draw.
  Surface* m_depotButtonSkin = nullptr;
  Surface* m_sortArrowUpImage = nullptr;
  Surface* m_sortArrowDownImage = nullptr;
  Surface* m_smartphoneBandImage = nullptr;
  u8 m_depotImagesAcquired = 0;

  // ---- Members: screen layout ----
  i32 m_screenWidth = 0;
  i32 m_screenHeight = 0;
  i32 m_panelHeight = 16;
  u8 m_doubleSize = 0;
  i32 m_menuMargin = 0;
  i32 m_directAimReach = 175;
  i32 m_worldMargin = 50;
  i32 m_windIndicatorRadius = 8;
  u8 m_screenBorrowed = 0;  // g_screen shows the back buffer
  Surface m_overlaySurface;

  // ---- State ----
  i32 m_state = StateNone;
  i32 m_quit = 0;
  u8 m_minimizeRequested = 0;
  i32 m_loadStep = 0;
  u8 m_keysOnly = 0;
  u8 m_noKeyboard = 1;
  u8 m_drawingOff = 0;
  u8 m_attractRunning = 0;
  u8 m_controlsScreenOpen = 0;
  u8 m_settingsLoaded = 0;
  u32 m_quitAfterFrames = 0;  // > 0: the frame of that number quits the game
  u32 m_framesDrawn = 0;  // settings.dat was read (or defaults taken): the exit save may write
  // The player's set-up while the attract battle plays with its own.
  struct SavedSetup {
    u8 valid = 0;
    i32 tanksPerPlayer = 0;
    i32 numHumans = 0;
    i32 numComputers = 0;
    i32 gameType = 0;
  } m_savedSetup;
  float m_updateScaleCopy = 0.0f;  // "Update Scale" as the player set it
  u8 m_updateScaleSaved = 0;

  // ---- Logging ----
  u8 m_logOn = 1;
  String m_dataPath;

  // ---- Timing ----
  float m_frameTime = 0.0f;
  float m_workTime = 0.0f;
  u32 m_frameCount = 0;
  u8 m_contentPending = 1;
  float m_fps = 0.0f;
  u32 m_framesThisSecond = 0;
  Timer m_frameTimer;
  Timer m_statsTimer;
  Timer m_clampTimer;
  Timer m_splashTimer;
  Timer m_menuIdleTimer;
  Timer m_menuTimer;
  float m_idleTime = 0.0f;
  float m_powerSaveTime = 0.0f;
  float m_battleSeconds = 0.0f;
  i32 m_battleMinutes = 0;
  float m_lastPresentTime = 0.0f;
  float m_presentTimeSum = 0.0f;
  u32 m_presentCount = 0;
  float m_presentTimeAverage = 0.0f;
  float m_bytesInPerSecond = 0.0f;
  float m_bytesOutPerSecond = 0.0f;
  SleepFunction m_sleep = &::Sleep;

  // ---- Content ----
  BitmapFont m_fonts[kFontCount];
  OptionsMenu m_menu;
  PopupManager m_helpPopups;
  PopupManager m_framePopups;  // drawn every frame; nothing adds to it
  PopupManager m_tooltipPopups;
  PopupManager m_speechPopups;
  ListBox m_weaponList;
  OnScreenKeyboard m_keyboard;
  ControlsTable m_controls;
  PlayerRoster m_roster;
  MessageLog m_chatLog;
  Surface* m_panelImage = nullptr;
  // The control panel's images, loaded for each session (image cache's).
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
  GrowArray<String> m_aboutPages;
  i32 m_aboutPage = 0;
  GrowArray<String> m_tankModels;
  Surface* m_depotImage = nullptr;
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
  GameSound m_sound{*this};
  SettingsFile m_settingsFile;

  // ---- Battle ----
  // The two catalogues live for the whole run; the battle reads them.
  LandscapeCatalogue m_landscapeCatalogue;
  WeaponCatalogue m_weaponCatalogue;
  GameBattleHost m_battleHost{*this};
  Battle m_battle{*this, &m_battleHost};

  // ---- Network ----
  u8 m_isNetworkGame = 0;
  u8 m_isServer = 0;
  u32 m_bytesIn = 0;
  u32 m_bytesOut = 0;

  // ---- Tables of the scales ----
  float m_explosionSizes[4] = {0.75f, 1.0f, 1.25f, 1.5f};
  float m_shotScales[3] = {0.65f, 1.0f, 1.25f};
  float m_trailSizes[3] = {0.75f, 1.0f, 1.2f};

 private:
  void PaceFrame();
  void DrawStatistics();
  void RunPeriodicClamps();
  void ClampLoadedSettings();
  void LeaveState(i32 state);
  void EnterState(i32 state);
  void StartLog();
  mutable GameSoundSettings m_soundSettings;
};

// The game object of the running program (set by the entry point for the
// program's whole run; null before and after).
extern GameApplication* g_game;
