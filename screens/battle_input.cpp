// The battle screen's input: the stylus's order of takers (help popups,
// speech bubbles, the end of a battle, the depot, the HUD, then the control
// panel), the battle keys and the wheel.
#include <algorithm>

#include "battle/battle.h"
#include "battle/game_settings.h"
#include "battle/tank.h"
#include "game/control_actions.h"
#include "game/game_content.h"
#include "game/game_services.h"
#include "game/input_state.h"
#include "game/screen_layout.h"
#include "game/session_links.h"
#include "screens/battle_screen.h"
#include "screens/keyboard_panel.h"

namespace {

// Key codes compared directly with the key passed in; F9 is read by Key and F8 by HandleBattleKey,
// each only on keys-only layouts.
constexpr i32 kF8 = 119;
constexpr i32 kF9 = 120;
// Presses of a held key after which the aim moves faster.
constexpr i32 kFastAngleAfter = 16;
// Power compares with > and the angle with >=, so both switch to fast steps once 16 earlier
// presses have been counted: power then moves by 5 and the angle by 2.
constexpr i32 kFastPowerAfter = 15;
// Distance sent with each left or right key while the tank may drive; left sends it negated.
constexpr float kMaxKeyMove = 16.0f;
constexpr i32 kTauntPercent = 60;
// Camera scroll per key on keys-only layouts: F9 adds it to CameraX and '0' subtracts it.
constexpr float kCameraKeyStep = 8.0f;

// Matches only when the key code equals the digit's character code.
bool IsDigit(i32 key, char digit) { return key == digit; }

}  // namespace

// Returns true when some taker used the event and false when it falls through.
bool BattleScreen::Pointer(i32) {
  GameContent& c = m_content;
  const MatchState& match = m_settings.m_matchState;
  const i32 event = m_input.m_pointerEvent;
  const bool tap = event == PointerLeftUp;
  const POINT point{m_input.m_pointer.x, m_input.m_pointer.y};

  // Nothing is taken while the start countdown runs.
  if (match.m_startCountdown > 0.0f) return false;
  // Help popups take only a left-up, and only when a human tank is in the battle. When the tap
  // dismisses the last popup of a requested help, the request clears and the detail level is
  // applied again.
  if (tap && m_battle.CountHumanTanks() > 0 && c.m_helpPopups.Count() > 0 && c.m_helpPopups.HandleTap(point)) {
    if (c.m_helpPopups.Count() == 0 && m_settings.m_helpRequested) {
      m_settings.m_helpRequested = 0;
      m_game.ApplyDetailLevel();
    }
    return true;
  }
  if (event == PointerLeftDown) {
    const Battle& battle = m_battle;
    // Speech bubbles sit in world coordinates, so the screen point is shifted by the camera: a
    // press at x 100 with CameraX 350 is tested at world x 450.
    const POINT world{point.x + static_cast<i32>(battle.CameraX()), point.y + static_cast<i32>(battle.CameraY())};
    if (c.m_speechPopups.HandleTap(world)) return true;
  }
  // Without a keyboard the chat line is typed on the one on the screen.
  if (tap && m_input.m_chatActive && HandleKeyboardPointer(m_game, c, m_layout, m_input))
    return true;
  // Once the battle has ended only a left-up continues; presses and moves report not taken.
  if (match.endGameEvent > 0) {
    if (!tap) return false;
    m_battle.ContinueAfterBattle(false);
    return true;
  }
  // The depot takes every event while it is open.
  if (m_depot.m_open) return m_depot.Pointer();
  // The HUD is asked before the control panel, which gets whatever is left.
  if (m_hud.Pointer()) return true;
  return m_panel.Pointer();
}

void BattleScreen::Key(i32 key) {
  GameServices& g = m_game;
  GameContent& c = m_content;
  const MatchState& match = m_settings.m_matchState;
  // All keys are ignored during the start countdown.
  if (match.m_startCountdown > 0.0f) return;

  if (m_depot.m_open) {
    m_depot.Key(key);
    return;
  }

  // After the battle the chat key opens chat in a network game; any other key, including the chat
  // key offline, continues.
  if (match.endGameEvent >= 1) {
    if (g.IsActionKey(key, ControlChatTaunt) && m_links.m_isNetworkGame)
      m_input.m_chatActive = 1;
    else
      m_battle.ContinueAfterBattle(false);
    return;
  }

  // Exit, or '9' on a keys-only layout, restarts the tutorial while help popups are up instead of
  // opening the game menu.
  if (g.IsActionKey(key, ControlExit) || (m_layout.m_keysOnly && IsDigit(key, '9'))) {
    if (c.m_helpPopups.Count() > 0) {
      m_battle.RestartTutorial();
      c.m_helpPopups.Clear();
    } else {
      g.SetState(StateGameMenu);
    }
    g.PlayClickSound();
  } else if (g.IsActionKey(key, ControlMinimize)) {
    g.m_minimizeRequested = 1;
    g.PlayClickSound();
  } else if (g.IsActionKey(key, ControlShowTutorial)) {
    if (c.m_helpPopups.Count() > 0) {
      m_battle.RestartTutorial();
      c.m_helpPopups.Clear();
    } else {
      g.RequestHelp();
    }
  } else if (g.IsActionKey(key, ControlChatTaunt)) {
    if (m_links.m_isNetworkGame) {
      m_input.m_chatActive = 1;
    } else if (Tank* current = m_battle.CurrentTank(); current && !current->m_dead) {
      m_battle.SayTaunt(&c.m_idleTaunts, kTauntPercent, current);
    }
  }
  // Camera keys are checked whatever the branch above did.
  if (m_layout.m_keysOnly && (IsDigit(key, '0') || key == kF9)) {
    const float step = key == kF9 ? kCameraKeyStep : -kCameraKeyStep;
    m_battle.ScrollCameraTo(m_battle.CameraX() + step, static_cast<float>(m_layout.m_screenWidth));
  }
  // Every key still reaches HandleBattleKey, which returns true only for a weapon step the battle
  // accepted, so only that clicks here.
  if (HandleBattleKey(key)) g.PlayClickSound();
}

bool BattleScreen::HandleBattleKey(i32 key) {
  GameServices& g = m_game;
  GameContent& c = m_content;
  const MatchState& match = m_settings.m_matchState;
  const bool client = m_links.m_isNetworkGame && !m_links.m_isServer;
  // Keys steer only in the aiming phase or while a move range is open.
  if (match.m_turnPhase != TurnAiming && match.m_moveRange == 0.0f) return false;
  if (match.endGameEvent >= 1 || !m_battle.IsCurrentTankValid()) return false;
  // A client's keys wait for its turn; a host's still open the depot.
  if (client && !m_battle.IsControlledTurn()) return false;
  const Tank* tank = m_battle.ControlledTank();
  // No aiming or firing while the tank's jet time is running.
  if (!tank || tank->m_jetTime > 0.0f) return false;

  const bool keys = m_layout.m_keysOnly != 0;
  const bool left = g.IsActionKey(key, ControlLeft) || (keys && IsDigit(key, '3'));
  const bool right = g.IsActionKey(key, ControlRight) || (keys && IsDigit(key, '6'));
  const bool up = g.IsActionKey(key, ControlUp) || (keys && IsDigit(key, '2'));
  const bool down = g.IsActionKey(key, ControlDown) || (keys && IsDigit(key, '5'));
  // A held key arrives as a run of key-downs; each counts, and the aim
  // speeds up once the run is long.
  if (left || right) {
    // Left and right drive the tank when it may move; otherwise they nudge the angle by 1, or by 2
    // once 16 presses have run.
    if (!MoveByKey(tank, right)) {
      BattleCommand nudge = MakeCommand(CommandNudgeAngle, tank->m_id);
      const float step = m_input.m_keyRepeat >= kFastAngleAfter ? 2.0f : 1.0f;
      nudge.value = right ? step : -step;
      m_battle.Apply(nudge, CommandSource::Local());
    }
    ++m_input.m_keyRepeat;
    // Aim and move keys never report a click.
    return false;
  }
  if (up || down) {
    BattleCommand nudge = MakeCommand(CommandNudgePower, tank->m_id);
    const float step = m_input.m_keyRepeat > kFastPowerAfter ? 5.0f : 1.0f;
    nudge.value = up ? step : -step;
    m_battle.Apply(nudge, CommandSource::Local());
    ++m_input.m_keyRepeat;
    return false;
  }
  // Fire first dismisses help popups one at a time; only with none left does it fire, and only on
  // the controlled turn, closing the panel's popups first.
  if (g.IsActionKey(key, ControlFireCannon) || (keys && IsDigit(key, '7'))) {
    if (c.m_helpPopups.Count() > 0) {
      c.m_helpPopups.PopFront();
      if (c.m_helpPopups.Count() == 0) m_settings.m_helpRequested = 0;
    } else if (m_battle.IsControlledTurn()) {
      m_panel.ClosePopups();
      m_battle.Apply(MakeCommand(CommandFire, tank->m_id), CommandSource::Local());
    }
    return false;
  }
  const bool previous = g.IsActionKey(key, ControlPreviousWeapon) || (keys && IsDigit(key, '1'));
  const bool next = g.IsActionKey(key, ControlNextWeapon) || (keys && IsDigit(key, '4'));
  // The click is the battle's answer: a choice it refused is silent.
  if (previous || next) return StepWeaponSelection(tank, previous ? -1 : 1);
  // '8' opens the depot and F8 toggles the stats table, both only on keys-only layouts.
  if (keys && IsDigit(key, '8')) {
    m_depot.Open();
  } else if (keys && key == kF8) {
    m_hud.m_statsTableShown = m_hud.m_statsTableShown ? 0 : 1;
  }
  return false;
}

bool BattleScreen::MoveByKey(const Tank* tank, bool right) {
  // Written as a negated comparison so a NaN range also counts as closed; false lets the caller
  // nudge the angle instead.
  if (!(m_settings.m_matchState.m_moveRange > 0.0f)) return false;
  // A key drives a step at most; the rest of the band stays open.
  BattleCommand move = MakeCommand(CommandMove, tank->m_id);
  move.value = right ? kMaxKeyMove : -kMaxKeyMove;
  move.keepBand = 1;
  m_battle.Apply(move, CommandSource::Local());
  // True once the move is sent, whatever the battle answers, so the angle is not nudged as well.
  return true;
}

bool BattleScreen::StepWeaponSelection(const Tank* tank, i32 step) {
  ListBox& list = m_content.m_weaponList;
  const i32 count = list.Count();
  if (count <= 0 || !tank) return false;
  // A selection past the end is treated as the last item.
  const i32 selected = std::clamp(list.GetSelection(), -1, count - 1);
  // Wraps both ways. With 5 items and nothing selected, +1 gives (-1+1+5)%5 = 0 and -1 gives
  // (0-1+5)%5 = 4; from item 4, +1 gives 0.
  const i32 next = ((selected < 0 ? (step > 0 ? -1 : 0) : selected) + step + count) % count;
  BattleCommand select = MakeCommand(CommandSelect, tank->m_id);
  select.entry = list.m_values.m_data[next];
  // The list moves only after the battle applied the choice, so it never shows a weapon the tank
  // did not take.
  if (m_battle.Apply(select, CommandSource::Local()) != CommandApplied) return false;
  list.SetSelection(next);
  return true;
}

void BattleScreen::Wheel(i32 notches) {
  if (m_depot.m_open) {
    m_depot.Wheel(notches);
    return;
  }
  const Tank* tank = m_battle.ControlledTank();
  if (!tank) return;
  // Each notch is one step, and positive notches step backwards: 3 notches are three -1 steps,
  // each clicking only when accepted.
  const i32 step = notches > 0 ? -1 : 1;
  for (i32 i = 0; i < (notches > 0 ? notches : -notches); ++i)
    if (StepWeaponSelection(tank, step)) m_game.PlayClickSound();
}
