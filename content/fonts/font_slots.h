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

// The most negative line spacing of any slot the font fills (0 when none).
int TightestLineSpacing(const char* fontName);

}  // namespace content
