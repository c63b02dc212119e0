// GameApplication: the one object of the game. It is the framework's
// application (the window, the loop and the hooks), the settings record that
// settings.dat stores, and the owner of every piece of game state. What its
// screens and network session share is in parts of their own, each with its
// header: the state machine and the services (GameServices), the screen's
// layout (ScreenLayout), the content (GameContent: fonts, popups, menus, key
// bindings, pictures, the roster, the message log), the input
// (InputState) and the network's ends (SessionLinks). The screens and the
// session are handed those parts (GameParts) and never see this class.
//
// Start-up runs in the framework's hooks: PreCreateWindow starts the log and
// loads data.pak's catalogues and settings.dat; the orientation hook lays the
// screen out; InitInstance shows the splash. The second frame initialises the
// content (InitContent) and the state machine moves on to the main menu.
// ExitInstance saves the settings. The hooks are spread over the files named
// after what they do (startup.cpp, frame.cpp, game_states.cpp,
// content_init.cpp, settings.cpp).
//
// It can be built without a window, a sound device, data or a network: the
// constructor only sets defaults, so tests drive the hooks headless on a
// fake clock. The program's entry point makes the one instance and hands it
// to whatever needs it; there is no global game object.
#pragma once

#include <cstdarg>
#include <initializer_list>

#include "audio/game_sound.h"
#include "battle/battle.h"
#include "battle/munitions_draft.h"
#include "battle/game_settings.h"
#include "battle/landscape_catalogue.h"
#include "battle/weapon_catalogue.h"
#include "engine/base/grow_array.h"
#include "engine/base/rect.h"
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
#include "battle/battle_overlays.h"
#include "game/game_battle_host.h"
#include "game/game_content.h"
#include "game/game_menus.h"
#include "game/game_parts.h"
#include "game/game_services.h"
#include "game/input_state.h"
#include "game/game_state.h"
#include "game/message_log.h"
#include "game/master_link.h"
#include "game/network_link.h"
#include "game/network_play.h"
#include "game/player_roster.h"
#include "game/pointer_state.h"
#include "game/screen.h"
#include "game/screen_layout.h"
#include "game/server_list.h"
#include "game/session_links.h"
#include "game/settings_file.h"
#include "platform/clock.h"
#include "platform/types.h"

struct WeaponDef;

// Codes of the fatal out-of-memory message ("Out of memory.\r\nError code
// 0x%05d.", error_report.h) whose call sites are in the game.
enum GameOutOfMemoryCode : i32 {
  OomFont = 7511,             // loading a bitmap font
  OomPanel = 8531,            // scaling the background panel
  OomParticleEffect = 11725,  // loading weapons.txt: a particle effect definition
  OomWeapon = 11764,          // loading weapons.txt: a weapon definition
};

class GameApplication : public Serializable,
                        public Application,
                        public GameSettings,
                        public GameSoundHost,
                        public GameServices,
                        public ScreenLayout,
                        public GameContent,
                        public InputState,
                        public SessionLinks {
 public:
  static constexpr i32 kMaxWeapons = 200;
  static constexpr i32 kMaxRoundsOrBattles = 50;
  // Seconds between the frame's periodic clamps.
  static constexpr u32 kClampPeriodMs = 2534;
  static constexpr u16 kPanelGrey = 0x8410;
  // What the frame pacing waits with: up to that long for input, true when
  // some is waiting (tests make it move a fake clock).
  using InputWaitFunction = bool (*)(DWORD milliseconds);
  // The message loop's wait for input (MsgWaitForMultipleObjectsEx).
  static bool WaitForInputMessage(DWORD milliseconds);

  GameApplication();
  ~GameApplication() override;

  // ---- Framework hooks (startup.cpp, frame.cpp) ----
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
  // ends the game through its own quit path; characters go to the chat line
  // or a name; everything goes on to the framework (game/input_routing.cpp).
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

  // ---- Screen layout (ScreenLayout's; the orientation hook in startup.cpp) ----
  HRESULT ApplyOrientation(u32 mode) override { return Application::ApplyOrientation(mode); }

  // ---- Frame and states (frame.cpp, game_states.cpp) ----
  // False when input arrived while the frame waited for its time: nothing
  // of the frame has run, and the next call runs it after the input.
  bool UpdateFrame();
  void SetState(i32 state) override;
  // One past the highest game state (GameState).
  static constexpr i32 kStateCount = 20;
  Screen* AdoptScreen(Screen* screen, std::initializer_list<i32> states) override;
  // The screen of a state: the one added for it, else the game's own (its
  // frames before the menus, the loading and the pictures, or a background
  // panel).
  Screen& ScreenFor(i32 state) override;
  void DrawWaitForHost() override;
  // The player's "Update Scale" copied aside on entering a battle (outside a
  // network game) and the set-up the attract battle put aside, back.
  void RestorePlayerSetup() override;
  HRESULT ShowStatusBox(const char* text, bool present) override;
  bool SetBackgroundPanel(const char* path, bool scale) override;
  void DrawBackgroundPanel() override;
  HRESULT ForceFullRefresh() override { return Application::ForceFullRefresh(); }
  // The tutorial's restart when help is asked for and none is showing,
  // then the Detail preset.
  void ApplyDetailLevel() override;
  // "Show Help" and the "Show tutorial" key: the tutorial shows (again)
  // once the battle is settled.
  void RequestHelp() override;
  // One frame of the battle (states Battle and GameMenu): the battle draws
  // into g_screen unless drawing is off.
  void UpdateBattleState() override;

  // ---- Content (content_init.cpp) ----
  bool InitContent();
  // The font file of slot `index` for a screen `width` pixels wide.
  static const char* FontName(i32 index, i32 width);
  bool LoadFonts();
  void SetDefaultControls() override;
  // Loads (load) or saves controls.dat; true when the result was above 0.
  // A file the load found it may not replace is never saved (false).
  bool SerializeControls(bool save) override;
  void AddKeyNames();
  void AddDefaultPlayers();
  void LoadNotchImages();
  // The battle draws with the game's pictures (each may be null).
  void HandBattleImages();
  void LoadChatTexts();

  // A section of a tab table (text_table.h): 1, or -1 when it is not found;
  // the caller puts the "}" back with RestoreSectionEnd(*end).
  static i32 ReadTableSection(char* text, const char* name, char** start, char** end, GrowArray<String>& lines,
                              GrowArray<String>& columns);

  // ---- Settings (settings.cpp) ----
  i32 Serialize(ByteStream& stream) override;
  // Writes settings.dat, unless the load found a file it may not replace.
  void SaveSettings();
  // Loads the profile file into the object (its Load result in `result`)
  // and says whether this run may replace the file: not when it is there but
  // cannot be opened, or it or its folder may not be written. Why not is
  // logged, once.
  bool LoadProfileFile(Serializable& object, const char* fileName, i32& result);
  // The profile folder followed by the file name (none: the folder itself).
  static String& GetProfilePath(String& out, const char* fileName);

  // ---- Log and errors (the variadic forms are GameServices') ----
  void DebugLogText(const char* text) override;
  bool AcquireImage(const char* name, Surface** image) override;

  // ---- Input routing (game/input_routing.cpp; the screens' keys: screens/) ----
  HRESULT OnKeyDown(i32 key, LPARAM lParam) override;
  HRESULT OnKeyUp(i32 key, LPARAM lParam) override;
  HRESULT OnButtonDown(i32 x, i32 y, MouseButton button) override;
  HRESULT OnButtonUp(i32 x, i32 y, MouseButton button) override;
  HRESULT OnDoubleClick(i32 x, i32 y, MouseButton button) override;
  HRESULT OnMouseMove(i32 x, i32 y) override;
  HRESULT OnMouseWheel(i32 x, i32 y, i32 notches) override;
  // F8 on a dedicated host (a network host without a tank of its own)
  // switches drawing off and on; the message goes on as usual.
  void HandleDrawingToggleKey(UINT message, WPARAM wParam);
  // A stylus event: moved 1, or the button (1 left, 2 middle, 3 right)
  // released or pressed. Routes it; a used event clicks.
  void HandleMouseEvent(i32 moved, i32 released, i32 pressed, i32 x, i32 y);
  // The event in m_pointerEvent to the current state's handler (real: it
  // came from the stylus, so the idle and tap clocks see it). True when used.
  bool RoutePointerEvent(bool real);
  // A character message: the chat line, else the selected player's name.
  void HandleCharacter(char c) override;
  void HandleWheel(i32 notches);
  void RouteKeyDown(i32 key) override;
  void PlayClickSound() override;
  bool IsActionKey(i32 key, i32 action) const override;

  // ---- Sound (the game's side, audio/game_sound.h) ----
  void InitSound() { m_sound.InitSound(); }
  void PlaySound(const char* name, bool preloadOnly, bool loop) override { m_sound.PlaySound(name, preloadOnly, loop); }
  bool PlayMusic(const char* name, int unused, bool loop) override { return m_sound.PlayMusic(name, unused, loop); }
  void StopSoundByName(const char* name) { m_sound.StopSoundByName(name); }
  const GameSoundSettings& SoundSettings() const override;
  void ReportFatalError(const char* message) override;

  // ---- Starting a battle (game_states.cpp; the menus are m_menus) ----
  // Into the Loading state for a new game with the current settings (or the
  // attract battle's): the turn clock, the loading step and the chat log
  // start afresh. With draft (never for the attract battle) the players
  // draft weapons on the Munitions Deployment screen once the battle is set
  // up, before it begins.
  void StartLoadingBattle(bool attract, bool draft) override;
  // The main menu idled long enough: a battle that plays itself.
  void StartAttractBattle() override;

  // ---- Network play (network_play.h; the session itself is m_network's) ----
  void AutoPlayTurn() override { ::AutoPlayTurn(Parts()); }

  // ---- Before and after a battle (game_setup.cpp) ----
  // The munitions draft's end and release (game/munitions_deployment.h) over
  // the content and the battle.

  // ---- Setting a game up (game_setup.cpp) ----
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

  // ---- Members: the screen ----
  // A device without a stylus (the framework's): the screens show no buttons.
  using Application::m_smartphone;
  bool IsSmartphone() const override { return m_smartphone != 0; }
  u8 m_screenBorrowed = 0;  // g_screen shows the back buffer
  Surface m_overlaySurface;

  // ---- State ----
  // The game's quit flag, not the framework's (which ends its loop).
  using GameServices::m_quit;
  u8 m_draftBeforeBattle = 0;  // the game being loaded drafts its weapons first
  u8 m_settingsLoaded = 0;
  u8 m_settingsSavable = 1;  // settings.dat may be replaced by the exit save
  u8 m_controlsSavable = 1;  // controls.dat may be replaced by Customize Controls
  u32 m_quitAfterFrames = 0;  // > 0: the frame of that number quits the game
  u8 m_quickBattle = 0;       // the content once ready, a battle starts instead of the main menu
  u8 m_seedFixed = 0;         // the run draws from m_fixedSeed instead of the clock's seed
  u32 m_fixedSeed = 0;
  float m_fixedFrameTime = 0.0f;  // > 0: every frame plays this many seconds, whatever the clock says
  u32 m_framesDrawn = 0;  // settings.dat was read (or defaults taken): the exit save may write
  // The player's set-up while the attract battle plays with its own.
  struct SavedSetup {
    u8 valid = 0;
    i32 tanksPerPlayer = 0;
    i32 numHumans = 0;
    i32 numComputers = 0;
    i32 gameType = 0;
  } m_savedSetup;

  // ---- Logging ----
  u8 m_logOn = 1;

  // ---- Timing ----
  float m_workTime = 0.0f;
  u8 m_contentPending = 1;
  float m_fps = 0.0f;
  Timer m_frameTimer;
  Timer m_statsTimer;
  Timer m_clampTimer;
  Timer m_splashTimer;
  float m_battleSeconds = 0.0f;
  i32 m_battleMinutes = 0;
  float m_lastPresentTime = 0.0f;
  float m_presentTimeSum = 0.0f;
  u32 m_presentCount = 0;
  float m_presentTimeAverage = 0.0f;
  InputWaitFunction m_waitForInput = &WaitForInputMessage;
  // Frames a second the display shows: no frame comes sooner (0: no limit).
  float m_displayRate = 0.0f;
  u8 m_frameWoken = 0;  // input cut the last frame's wait short: it runs next

  // ---- Content ----
  GameSound m_sound{*this};
  SettingsFile m_settingsFile;

  // ---- Battle ----
  // The host keeps references to the parts only, m_battle's too, which is
  // constructed after it (the host's constructor uses none of them).
  GameBattleHost m_battleHost{Parts()};
  Battle m_battle{*this, &m_battleHost};
  // The menu tree and its commands: the menu's change handler is handed it.
  GameMenus m_menus{Parts()};

  // The parts of the game object its screens and network session are
  // handed.
  GameParts Parts();

 protected:
  void WriteLog(const char* format, va_list args) override;
  HRESULT WriteError(const char* format, va_list args) override;
  void WriteMessage(const char* format, va_list args) override;

 private:
  // Waits for the frame's time (power save, the network rate, the display's
  // rate); false when input came first.
  bool PaceFrame();
  bool WaitForFrameEnd(float length);
  // The screen must not idle under power save (the idle clock restarts).
  bool HoldsFrameRate() const;
  bool IsComputersTurn() const;
  void DrawStatistics();
  void RunPeriodicClamps();
  void ClampLoadedSettings();
  void RestartTutorialIfAsked();
  // The game's own screens, then whatever AddScreen put in their place.
  void AddGameScreens();
  OwnedScreens m_screenObjects;
  Screen* m_screens[kStateCount] = {};
  void StartLog();
  mutable GameSoundSettings m_soundSettings;
};

