// Input routing in the battle state: the stylus's order of takers (help
// popups, speech bubbles, the end of a battle, the depot, the HUD, then the
// control panel), the battle keys and the wheel.
#include <algorithm>

#include "battle/tank.h"
#include "game/control_actions.h"
#include "game/game_application.h"

namespace {

constexpr i32 kF8 = 119;
constexpr i32 kF9 = 120;
// Presses of a held key after which the aim moves faster.
constexpr i32 kFastAngleAfter = 16;
constexpr i32 kFastPowerAfter = 15;
constexpr float kMaxKeyMove = 16.0f;
constexpr i32 kTauntPercent = 60;
constexpr float kCameraKeyStep = 8.0f;

bool IsDigit(i32 key, char digit) { return key == digit; }

}  // namespace

bool GameApplication::RouteBattlePointer() {
  const MatchState& match = m_matchState;
  const i32 event = m_pointerEvent;
  const bool tap = event == PointerLeftUp;
  const POINT point{m_pointer.x, m_pointer.y};

  if (match.m_startCountdown > 0.0f) return false;
  if (tap && m_battle.CountHumanTanks() > 0 && m_helpPopups.Count() > 0 && m_helpPopups.HandleTap(point)) {
    if (m_helpPopups.Count() == 0 && m_helpRequested) {
      m_helpRequested = 0;
      ApplyDetailLevel();
    }
    return true;
  }
  if (event == PointerLeftDown) {
    const POINT world{point.x + static_cast<i32>(m_battle.m_cameraX), point.y + static_cast<i32>(m_battle.m_cameraY)};
    if (m_speechPopups.HandleTap(world)) return true;
  }
  // Without a keyboard the chat line is typed on the one on the screen.
  if (tap && m_chatActive && m_noKeyboard && HandleKeyboardPointer()) return true;
  if (match.endGameEvent > 0) {
    if (!tap) return false;
    m_battle.ContinueAfterBattle(false);
    return true;
  }
  // The depot takes every event while it is open.
  if (m_depotOpen) return UpdateWeaponsDepot(m_frameTime, true);

  bool used = UpdateBattleInfo(true, kBattleInfoTop, nullptr);
  used = UpdateMinimap(true) || used;
  if (m_pointerDragMode == 0 || m_pointerDragMode == 1) used = UpdateDirectAim(true) || used;
  if (tap) m_pointerDragMode = 0;
  if (used) return true;
  return HandleBattlePanelPointer();
}

void GameApplication::RouteBattleKey(i32 key) {
  const MatchState& match = m_matchState;
  if (match.m_startCountdown > 0.0f) return;

  if (m_depotOpen) {
    HandleDepotKey(key);
    return;
  }

  if (match.endGameEvent >= 1) {
    if (IsActionKey(key, ControlChatTaunt) && m_isNetworkGame)
      m_chatActive = 1;
    else
      m_battle.ContinueAfterBattle(false);
    return;
  }

  if (IsActionKey(key, ControlExit) || (m_keysOnly && IsDigit(key, '9'))) {
    if (m_helpPopups.Count() > 0) {
      m_battle.m_tutorialState = 0;
      m_helpPopups.Clear();
    } else {
      SetState(StateGameMenu);
    }
    PlayClickSound();
  } else if (IsActionKey(key, ControlMinimize)) {
    m_minimizeRequested = 1;
    PlayClickSound();
  } else if (IsActionKey(key, ControlShowTutorial)) {
    if (m_helpPopups.Count() > 0) {
      m_battle.m_tutorialState = 0;
      m_helpPopups.Clear();
    } else {
      RequestHelp();
    }
  } else if (IsActionKey(key, ControlChatTaunt)) {
    if (m_isNetworkGame) {
      m_chatActive = 1;
    } else if (Tank* current = m_battle.CurrentTank(); current && !current->m_dead) {
      m_battle.SayTaunt(&m_idleTaunts, kTauntPercent, current);
    }
  }
  if (m_keysOnly && (IsDigit(key, '0') || key == kF9)) {
    const float step = key == kF9 ? kCameraKeyStep : -kCameraKeyStep;
    const float most = std::max(0.0f, static_cast<float>(m_battle.m_landscape.Width() - m_screenWidth));
    m_battle.m_cameraX = std::clamp(m_battle.m_cameraX + step, 0.0f, most);
    m_battle.m_cameraTargetX.x = m_battle.m_cameraX;
    m_battle.m_cameraManual = 1;
  }
  if (HandleBattleKey(key)) PlayClickSound();
}

bool GameApplication::HandleBattleKey(i32 key) {
  const MatchState& match = m_matchState;
  Tank* current = m_battle.CurrentTank();
  const bool client = m_isNetworkGame && !m_isServer;
  if (match.m_turnPhase != TurnAiming && match.m_moveRange == 0.0f) return false;
  if (match.endGameEvent >= 1 || !current) return false;
  if (client && m_battle.m_localTank != current) return false;
  Tank* tank = m_isNetworkGame ? m_battle.m_localTank : current;
  if (!tank || tank->m_computerLevel != 0 || tank->m_jetTime > 0.0f) return false;

  const bool keys = m_keysOnly != 0;
  const bool left = IsActionKey(key, ControlLeft) || (keys && IsDigit(key, '3'));
  const bool right = IsActionKey(key, ControlRight) || (keys && IsDigit(key, '6'));
  const bool up = IsActionKey(key, ControlUp) || (keys && IsDigit(key, '2'));
  const bool down = IsActionKey(key, ControlDown) || (keys && IsDigit(key, '5'));
  // A held key arrives as a run of key-downs; each counts, and the aim
  // speeds up once the run is long.
  if (left || right) {
    if (!MoveByKey(tank, right)) {
      BattleCommand nudge = MakeCommand(CommandNudgeAngle, tank->m_id);
      const float step = m_keyRepeat >= kFastAngleAfter ? 2.0f : 1.0f;
      nudge.value = right ? step : -step;
      m_battle.Apply(nudge, CommandSource::Local());
    }
    ++m_keyRepeat;
    return false;
  }
  if (up || down) {
    BattleCommand nudge = MakeCommand(CommandNudgePower, tank->m_id);
    const float step = m_keyRepeat > kFastPowerAfter ? 5.0f : 1.0f;
    nudge.value = up ? step : -step;
    m_battle.Apply(nudge, CommandSource::Local());
    ++m_keyRepeat;
    return false;
  }
  if (IsActionKey(key, ControlFireCannon) || (keys && IsDigit(key, '7'))) {
    if (m_helpPopups.Count() > 0) {
      m_helpPopups.PopFront();
      if (m_helpPopups.Count() == 0) m_helpRequested = 0;
    } else if (tank == current) {
      CloseBattlePopups();
      m_battle.Apply(MakeCommand(CommandFire, tank->m_id), CommandSource::Local());
    }
    return false;
  }
  const bool previous = IsActionKey(key, ControlPreviousWeapon) || (keys && IsDigit(key, '1'));
  const bool next = IsActionKey(key, ControlNextWeapon) || (keys && IsDigit(key, '4'));
  if (previous || next) {
    StepWeaponSelection(tank, previous ? -1 : 1);
    return true;
  }
  if (keys && IsDigit(key, '8')) {
    OpenWeaponsDepot();
  } else if (keys && key == kF8) {
    m_statsTableShown = m_statsTableShown ? 0 : 1;
  }
  return false;
}

bool GameApplication::MoveByKey(Tank* tank, bool right) {
  if (!(m_matchState.m_moveRange > 0.0f)) return false;
  // A key drives a step at most; the rest of the band stays open.
  BattleCommand move = MakeCommand(CommandMove, tank->m_id);
  move.value = right ? kMaxKeyMove : -kMaxKeyMove;
  move.keepBand = 1;
  m_battle.Apply(move, CommandSource::Local());
  return true;
}

void GameApplication::StepWeaponSelection(Tank* tank, i32 step) {
  const i32 count = m_weaponList.Count();
  if (count <= 0 || !tank) return;
  const i32 selected = std::clamp(m_weaponList.GetSelection(), -1, count - 1);
  const i32 next = ((selected < 0 ? (step > 0 ? -1 : 0) : selected) + step + count) % count;
  BattleCommand select = MakeCommand(CommandSelect, tank->m_id);
  select.entry = m_weaponList.m_values.m_data[next];
  if (m_battle.Apply(select, CommandSource::Local()) == CommandApplied) m_weaponList.SetSelection(next);
}

void GameApplication::HandleBattleWheel(i32 notches) {
  if (m_depotOpen) {
    HandleDepotWheel(notches);
    return;
  }
  Tank* current = m_battle.CurrentTank();
  if (!current || current->m_computerLevel != 0) return;
  const i32 step = notches > 0 ? -1 : 1;
  for (i32 i = 0; i < (notches > 0 ? notches : -notches); ++i) {
    StepWeaponSelection(current, step);
    PlayClickSound();
  }
}
