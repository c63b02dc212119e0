// The grey bevelled push button the screens draw for their on-screen
// buttons: a face with a light top-left and a dark bottom-right edge, a
// black outline and a centred caption, dimmed by a black veil when disabled.
//
// Drawn opaque into the target's clip rectangle; the caption is drawn as
// plain text (never as a format) in the font's current style.
#pragma once

#include "engine/base/rect.h"
#include "platform/types.h"

class BitmapFont;
class Surface;

constexpr u16 kBevelFaceColor = 0x4208;
constexpr u16 kBevelShadowColor = 0x2104;
constexpr u16 kBevelLightColor = 0x630C;

// The button over x .. x + w - 1, y .. y + h - 1. A null target draws
// nothing; a null font or text draws no caption.
void DrawBevelButton(Surface* target, const BitmapFont* font, i32 x, i32 y, i32 w, i32 h, const char* text,
                     bool dimmed);
void DrawBevelButton(Surface* target, const BitmapFont* font, const Rect& rect, const char* text, bool dimmed);
