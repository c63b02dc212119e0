// Virtual-key codes: the key numbers every key message carries.
#pragma once

#include "platform/types.h"

constexpr WORD VK_LBUTTON = 0x01;
constexpr WORD VK_BACK = 0x08;
constexpr WORD VK_TAB = 0x09;
constexpr WORD VK_RETURN = 0x0D;
constexpr WORD VK_SHIFT = 0x10;
constexpr WORD VK_CONTROL = 0x11;
constexpr WORD VK_MENU = 0x12;
constexpr WORD VK_PAUSE = 0x13;
constexpr WORD VK_CAPITAL = 0x14;
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_SPACE = 0x20;
constexpr WORD VK_PRIOR = 0x21;
constexpr WORD VK_NEXT = 0x22;
constexpr WORD VK_END = 0x23;
constexpr WORD VK_HOME = 0x24;
// The arrow codes run in order from 0x25 to 0x28: left, up, right, down.
constexpr WORD VK_LEFT = 0x25;
constexpr WORD VK_UP = 0x26;
constexpr WORD VK_RIGHT = 0x27;
constexpr WORD VK_DOWN = 0x28;
constexpr WORD VK_SNAPSHOT = 0x2C;
constexpr WORD VK_INSERT = 0x2D;
constexpr WORD VK_DELETE = 0x2E;
constexpr WORD VK_LWIN = 0x5B;
constexpr WORD VK_RWIN = 0x5C;
// The numeric-pad digits follow in order, so digit n is VK_NUMPAD0 + n; VK_MULTIPLY at 0x6A comes
// right after the ten of them.
constexpr WORD VK_NUMPAD0 = 0x60;
constexpr WORD VK_MULTIPLY = 0x6A;
constexpr WORD VK_ADD = 0x6B;
constexpr WORD VK_SUBTRACT = 0x6D;
constexpr WORD VK_DECIMAL = 0x6E;
constexpr WORD VK_DIVIDE = 0x6F;
// The function keys run in order: F10 is 0x70 + 9 = 0x79 and F12 is VK_F1 + 11, so key Fn is VK_F1
// + n - 1.
constexpr WORD VK_F1 = 0x70;
constexpr WORD VK_F10 = 0x79;
constexpr WORD VK_F12 = 0x7B;
// The punctuation codes form one run from 0xBA to 0xC0 and another from 0xDB to 0xDE.
constexpr WORD VK_OEM_1 = 0xBA;       // ;
constexpr WORD VK_OEM_PLUS = 0xBB;    // =
constexpr WORD VK_OEM_COMMA = 0xBC;   // ,
constexpr WORD VK_OEM_MINUS = 0xBD;   // -
constexpr WORD VK_OEM_PERIOD = 0xBE;  // .
constexpr WORD VK_OEM_2 = 0xBF;       // /
constexpr WORD VK_OEM_3 = 0xC0;       // `
constexpr WORD VK_OEM_4 = 0xDB;       // [
constexpr WORD VK_OEM_5 = 0xDC;       // backslash
constexpr WORD VK_OEM_6 = 0xDD;       // ]
constexpr WORD VK_OEM_7 = 0xDE;       // '
