// The stylus as input routing sees it: where it is and was, and which
// buttons are held, and the code of the pointer event being routed. Points
// are back-buffer pixels after the framework's rotation mapping.
#pragma once

#include "platform/types.h"

enum PointerEventCode : i32 {
  PointerLeftDown = 0,
  PointerLeftUp = 1,
  PointerMiddleDown = 2,
  PointerMiddleUp = 3,
  PointerRightDown = 4,
  PointerRightUp = 5,
  PointerMove = 6,
  PointerNone = 7,  // no event: the battle frame's held-stylus repeat
};

struct PointerState {
  i32 x = 0;
  i32 y = 0;
  i32 prevX = 0;
  i32 prevY = 0;
  i32 deltaX = 0;  // previous - current
  i32 deltaY = 0;
  u8 left = 0;
  u8 middle = 0;
  u8 right = 0;
  u8 prevLeft = 0;
  u8 prevMiddle = 0;
  u8 prevRight = 0;

  // The current point becomes the previous one.
  void SetPointer(i32 newX, i32 newY) {
    prevX = x;
    prevY = y;
    x = newX;
    y = newY;
    deltaX = prevX - x;
    deltaY = prevY - y;
  }
};
