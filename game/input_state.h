// InputState: the keys and the stylus as input routing leaves them for the
// screens: which keys are held, the stylus and the event being routed, the
// tap clocks, and the chat line being typed.
#pragma once

#include "engine/base/string.h"
#include "engine/base/timer.h"
#include "game/pointer_state.h"
#include "platform/types.h"

struct InputState {
  static constexpr i32 kKeyDownSize = 256;
  u8 m_keyDown[kKeyDownSize] = {};  // 1 while the virtual key is held
  i32 m_keyRepeat = 0;              // battle-key presses since the last key release
  // Seconds since the stylus last moved: routing restarts it, the battle
  // screen counts it (its depot's tooltips wait for a rest).
  float m_pointerIdleTime = 0.0f;
  PointerState m_pointer;
  i32 m_pointerEvent = PointerNone;  // PointerEventCode of the event being routed
  u8 m_doubleTap = 0;  // the last release came within 250 ms of the one before
  Timer m_pressTimer;        // since the last LeftDown: when a held stylus starts repeating
  Timer m_pressRepeatTimer;  // since the last LeftDown
  Timer m_releaseTimer;      // since the last LeftUp: the double tap
  u8 m_chatActive = 0;
  String m_chatInput;
};
