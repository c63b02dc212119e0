// The nine fonts the game loads for each class of screen width, with the
// character and line spacing it sets on each (character spacing 1 unless
// changed). The strips must suit every slot they fill.
#pragma once

#include <cstddef>

namespace content {

enum ScreenClass {
  kNarrowScreen = 0,  // below 240 pixels wide
  kMediumScreen = 1,  // 240 to 479
  kWideScreen = 2,    // 480 or more
  kScreenClassCount = 3,
};

constexpr int kFontSlotCount = 9;

struct FontSlot {
  const char* name;
  int charSpacing;
  int lineSpacing;
};

extern const FontSlot kFontSlots[kScreenClassCount][kFontSlotCount];

// Slots 4 and 6 are loaded but no screen draws with them.
constexpr bool IsDrawnSlot(int slot) { return slot != 4 && slot != 6; }

// The glyph height (strip height - 1) a font needs so that every slot it
// fills keeps a line height of at least 1, and every slot that is drawn a
// line height of at least `comfortableLineHeight`.
int RequiredGlyphHeight(const char* fontName, int comfortableLineHeight);

}  // namespace content
