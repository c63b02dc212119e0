// GameServices: the game object as its screens and its network session see
// it: the state machine and the frame's clocks, and the services they call
// (changing state, the log and the message log, sounds, the background
// panel and the status box, the key bindings, the battle's frame). The game
// object (GameApplication) implements it; each screen is handed it, with
// the other parts of the game it uses (GameParts), when it is made.
#pragma once

#include <cstdarg>
#include <initializer_list>

#include "engine/base/timer.h"
#include "game/game_state.h"
#include "platform/clock.h"
#include "platform/types.h"

class BattleOverlays;
class Screen;
class Surface;

class GameServices {
 public:
  // What a sleep of the frame pacing calls (tests make it move a fake clock).
  using SleepFunction = void (*)(DWORD milliseconds);

  // ---- The state machine ----
  virtual void SetState(i32 state) = 0;
  // The screen of a state: the one added for it, else the game's own.
  virtual Screen& ScreenFor(i32 state) = 0;
  // The screen of each of `states` from now on (none: a screen the game
  // only owns, such as an overlay); the game owns it. `screen` is a
  // std::unique_ptr to it: a template, so that this header needs no <memory>.
  // Null when memory is short (the screen is deleted, the table unchanged).
  template <class OwningPointer>
  Screen* AddScreen(OwningPointer screen, std::initializer_list<i32> states) {
    return AdoptScreen(screen.release(), states);
  }
  virtual Screen* AdoptScreen(Screen* screen, std::initializer_list<i32> states) = 0;

  // ---- Log and messages ----
  void DebugLog(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Reported to the player and the log; the error ends the game.
  HRESULT ReportError(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // A chat or status line: into the message log and log.txt. Never pass
  // outside text (names, chat, server replies) as the format: use "%s".
  void AddMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));
  virtual void DebugLogText(const char* text) = 0;
  // Draws and, with present, shows a centred box with the text; the present's
  // result, or 0. Nothing while drawing is off.
  virtual HRESULT ShowStatusBox(const char* text, bool present) = 0;

  // ---- Pictures and the screen ----
  virtual bool AcquireImage(const char* name, Surface** image) = 0;
  virtual bool SetBackgroundPanel(const char* path, bool scale) = 0;
  virtual void DrawBackgroundPanel() = 0;
  // Over the screen, while a client hears nothing from its host.
  virtual void DrawWaitForHost() = 0;
  // A device without a stylus (the framework's): the screens show no buttons.
  virtual bool IsSmartphone() const = 0;
  // The next present shows the whole back buffer.
  virtual HRESULT ForceFullRefresh() = 0;
  // Turns the screen to the orientation (the framework's; the "Screen"
  // entry's).
  virtual HRESULT ApplyOrientation(u32 mode) = 0;

  // ---- Sound ----
  virtual void PlaySound(const char* name, bool preloadOnly, bool loop) = 0;
  virtual bool PlayMusic(const char* name, int unused, bool loop) = 0;
  virtual void PlayClickSound() = 0;

  // ---- Keys ----
  // The key is bound to the control action (ControlAction).
  virtual bool IsActionKey(i32 key, i32 action) const = 0;
  // A key or character as if typed (the on-screen keyboard's).
  virtual void RouteKeyDown(i32 key) = 0;
  virtual void HandleCharacter(char c) = 0;
  virtual void SetDefaultControls() = 0;
  // Loads (load) or saves controls.dat; true when the result was above 0.
  virtual bool SerializeControls(bool save) = 0;

  // ---- The battle and what comes before it ----
  // One frame of the battle (states Battle and GameMenu).
  virtual void UpdateBattleState() = 0;
  // The tutorial's restart when help is asked for, then the Detail preset.
  virtual void ApplyDetailLevel() = 0;
  virtual void RequestHelp() = 0;
  // A client whose own tank the computer plays: its turn.
  virtual void AutoPlayTurn() = 0;
  // The player's set-up back once the attract battle is over.
  virtual void RestorePlayerSetup() = 0;
  // Into the Loading state for a new game with the current settings (or the
  // attract battle's); with draft the players draft weapons first.
  virtual void StartLoadingBattle(bool attract, bool draft) = 0;
  virtual void StartAttractBattle() = 0;

  // ---- The state and the frame ----
  i32 m_state = StateNone;
  i32 m_quit = 0;
  u8 m_minimizeRequested = 0;
  i32 m_loadStep = 0;
  u8 m_drawingOff = 0;
  u8 m_attractRunning = 0;
  u8 m_controlsScreenOpen = 0;
  float m_frameTime = 0.0f;
  u32 m_frameCount = 0;
  u32 m_framesThisSecond = 0;
  float m_idleTime = 0.0f;
  // Seconds toward the deep power-save rate; anything that moves restarts it.
  float m_powerSaveTime = 0.0f;
  Timer m_menuIdleTimer;  // the main menu's idle time: the attract mode's countdown
  float m_updateScaleCopy = 0.0f;  // "Update Scale" as the player set it
  u8 m_updateScaleSaved = 0;
  SleepFunction m_sleep = &::Sleep;
  // What the screens draw over and with the battle (null: nothing), and the
  // Customize Controls overlay, drawn over any state while
  // m_controlsScreenOpen is set and then taking every key and tap (null:
  // none). The screens layer sets both; the screens it added own them.
  BattleOverlays* m_battleOverlays = nullptr;
  Screen* m_controlsOverlay = nullptr;

 protected:
  virtual ~GameServices() = default;
  virtual void WriteLog(const char* format, va_list args) = 0;
  virtual HRESULT WriteError(const char* format, va_list args) = 0;
  virtual void WriteMessage(const char* format, va_list args) = 0;
};
