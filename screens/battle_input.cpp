// The battle screen's input: the stylus's order of takers (help popups,
// speech bubbles, the end of a battle, the depot, the HUD, then the control
// panel), the battle keys and the wheel.
#include <algorithm>

#include "battle/tank.h"
#include "game/control_actions.h"
#include "game/game_application.h"
#include "screens/keyboard_panel.h"
#include "screens/battle_screen.h"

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

bool BattleScreen::Pointer(i32) {
  GameApplication& g = m_game;
  const MatchState& match = g.m_matchState;
  const i32 event = g.m_pointerEvent;
  const bool tap = event == PointerLeftUp;
  const POINT point{g.m_pointer.x, g.m_pointer.y};

  if (match.m_startCountdown > 0.0f) return false;
  if (tap && g.m_battle.CountHumanTanks() > 0 && g.m_helpPopups.Count() > 0 && g.m_helpPopups.HandleTap(point)) {
    if (g.m_helpPopups.Count() == 0 && g.m_helpRequested) {
      g.m_helpRequested = 0;
      g.ApplyDetailLevel();
    }
    return true;
  }
  if (event == PointerLeftDown) {
    const Battle& battle = g.m_battle;
    const POINT world{point.x + static_cast<i32>(battle.m_cameraX), point.y + static_cast<i32>(battle.m_cameraY)};
    if (g.m_speechPopups.HandleTap(world)) return true;
  }
  // Without a keyboard the chat line is typed on the one on the screen.
  if (tap && g.m_chatActive && g.m_noKeyboard && HandleKeyboardPointer(g, g, g, g)) return true;
  if (match.endGameEvent > 0) {
    if (!tap) return false;
    g.m_battle.ContinueAfterBattle(false);
    return true;
  }
  // The depot takes every event while it is open.
  if (m_depot.m_open) return m_depot.Pointer();
  if (m_hud.Pointer()) return true;
  return m_panel.Pointer();
}

void BattleScreen::Key(i32 key) {
  GameApplication& g = m_game;
  const MatchState& match = g.m_matchState;
  if (match.m_startCountdown > 0.0f) return;

  if (m_depot.m_open) {
    m_depot.Key(key);
    return;
  }

  if (match.endGameEvent >= 1) {
    if (g.IsActionKey(key, ControlChatTaunt) && g.m_isNetworkGame)
      g.m_chatActive = 1;
    else
      g.m_battle.ContinueAfterBattle(false);
    return;
  }

  if (g.IsActionKey(key, ControlExit) || (g.m_keysOnly && IsDigit(key, '9'))) {
    if (g.m_helpPopups.Count() > 0) {
      g.m_battle.m_tutorialState = 0;
      g.m_helpPopups.Clear();
    } else {
      g.SetState(StateGameMenu);
    }
    g.PlayClickSound();
  } else if (g.IsActionKey(key, ControlMinimize)) {
    g.m_minimizeRequested = 1;
    g.PlayClickSound();
  } else if (g.IsActionKey(key, ControlShowTutorial)) {
    if (g.m_helpPopups.Count() > 0) {
      g.m_battle.m_tutorialState = 0;
      g.m_helpPopups.Clear();
    } else {
      g.RequestHelp();
    }
  } else if (g.IsActionKey(key, ControlChatTaunt)) {
    if (g.m_isNetworkGame) {
      g.m_chatActive = 1;
    } else if (Tank* current = g.m_battle.CurrentTank(); current && !current->m_dead) {
      g.m_battle.SayTaunt(&g.m_idleTaunts, kTauntPercent, current);
    }
  }
  if (g.m_keysOnly && (IsDigit(key, '0') || key == kF9)) {
    const float step = key == kF9 ? kCameraKeyStep : -kCameraKeyStep;
    const float most = std::max(0.0f, static_cast<float>(g.m_battle.m_landscape.Width() - g.m_screenWidth));
    g.m_battle.m_cameraX = std::clamp(g.m_battle.m_cameraX + step, 0.0f, most);
    g.m_battle.m_cameraTargetX.x = g.m_battle.m_cameraX;
    g.m_battle.m_cameraManual = 1;
  }
  if (HandleBattleKey(key)) g.PlayClickSound();
}

bool BattleScreen::HandleBattleKey(i32 key) {
  GameApplication& g = m_game;
  const MatchState& match = g.m_matchState;
  Tank* current = g.m_battle.CurrentTank();
  const bool client = g.m_isNetworkGame && !g.m_isServer;
  if (match.m_turnPhase != TurnAiming && match.m_moveRange == 0.0f) return false;
  if (match.endGameEvent >= 1 || !current) return false;
  if (client && g.m_battle.m_localTank != current) return false;
  Tank* tank = g.m_isNetworkGame ? g.m_battle.m_localTank : current;
  if (!tank || tank->m_computerLevel != 0 || tank->m_jetTime > 0.0f) return false;

  const bool keys = g.m_keysOnly != 0;
  const bool left = g.IsActionKey(key, ControlLeft) || (keys && IsDigit(key, '3'));
  const bool right = g.IsActionKey(key, ControlRight) || (keys && IsDigit(key, '6'));
  const bool up = g.IsActionKey(key, ControlUp) || (keys && IsDigit(key, '2'));
  const bool down = g.IsActionKey(key, ControlDown) || (keys && IsDigit(key, '5'));
  // A held key arrives as a run of key-downs; each counts, and the aim
  // speeds up once the run is long.
  if (left || right) {
    if (!MoveByKey(tank, right)) {
      BattleCommand nudge = MakeCommand(CommandNudgeAngle, tank->m_id);
      const float step = g.m_keyRepeat >= kFastAngleAfter ? 2.0f : 1.0f;
      nudge.value = right ? step : -step;
      g.m_battle.Apply(nudge, CommandSource::Local());
    }
    ++g.m_keyRepeat;
    return false;
  }
  if (up || down) {
    BattleCommand nudge = MakeCommand(CommandNudgePower, tank->m_id);
    const float step = g.m_keyRepeat > kFastPowerAfter ? 5.0f : 1.0f;
    nudge.value = up ? step : -step;
    g.m_battle.Apply(nudge, CommandSource::Local());
    ++g.m_keyRepeat;
    return false;
  }
  if (g.IsActionKey(key, ControlFireCannon) || (keys && IsDigit(key, '7'))) {
    if (g.m_helpPopups.Count() > 0) {
      g.m_helpPopups.PopFront();
      if (g.m_helpPopups.Count() == 0) g.m_helpRequested = 0;
    } else if (tank == current) {
      m_panel.ClosePopups();
      g.m_battle.Apply(MakeCommand(CommandFire, tank->m_id), CommandSource::Local());
    }
    return false;
  }
  const bool previous = g.IsActionKey(key, ControlPreviousWeapon) || (keys && IsDigit(key, '1'));
  const bool next = g.IsActionKey(key, ControlNextWeapon) || (keys && IsDigit(key, '4'));
  if (previous || next) {
    StepWeaponSelection(tank, previous ? -1 : 1);
    return true;
  }
  if (keys && IsDigit(key, '8')) {
    m_depot.Open();
  } else if (keys && key == kF8) {
    m_hud.m_statsTableShown = m_hud.m_statsTableShown ? 0 : 1;
  }
  return false;
}

bool BattleScreen::MoveByKey(Tank* tank, bool right) {
  GameApplication& g = m_game;
  if (!(g.m_matchState.m_moveRange > 0.0f)) return false;
  // A key drives a step at most; the rest of the band stays open.
  BattleCommand move = MakeCommand(CommandMove, tank->m_id);
  move.value = right ? kMaxKeyMove : -kMaxKeyMove;
  move.keepBand = 1;
  g.m_battle.Apply(move, CommandSource::Local());
  return true;
}

void BattleScreen::StepWeaponSelection(Tank* tank, i32 step) {
  GameApplication& g = m_game;
  const i32 count = g.m_weaponList.Count();
  if (count <= 0 || !tank) return;
  const i32 selected = std::clamp(g.m_weaponList.GetSelection(), -1, count - 1);
  const i32 next = ((selected < 0 ? (step > 0 ? -1 : 0) : selected) + step + count) % count;
  BattleCommand select = MakeCommand(CommandSelect, tank->m_id);
  select.entry = g.m_weaponList.m_values.m_data[next];
  if (g.m_battle.Apply(select, CommandSource::Local()) == CommandApplied) g.m_weaponList.SetSelection(next);
}

void BattleScreen::Wheel(i32 notches) {
  GameApplication& g = m_game;
  if (m_depot.m_open) {
    m_depot.Wheel(notches);
    return;
  }
  Tank* current = g.m_battle.CurrentTank();
  if (!current || current->m_computerLevel != 0) return;
  const i32 step = notches > 0 ? -1 : 1;
  for (i32 i = 0; i < (notches > 0 ? notches : -notches); ++i) {
    StepWeaponSelection(current, step);
    g.PlayClickSound();
  }
}
