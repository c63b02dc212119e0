/*
 * Derives the minimap's place, size and scales from the screen width, the size flag, the land's
 * size and the camera alone. When the land fits on the screen, it returns a layout with shown
 * false and every other field left zero.
 */
#include "screens/minimap_layout.h"

#include <algorithm>

#include "battle/float_to_int.h"

MinimapLayout LayOutMinimap(i32 screenWidth, bool doubleSize, i32 worldWidth, i32 landHeight, float cameraX) {
  MinimapLayout m;
  m.shown = worldWidth > screenWidth;
  if (!m.shown) return m;
  const i32 W = screenWidth;
  const i32 margin = W < 240 ? 2 : (W > 320 ? 4 : 3);
  m.left = margin;
  m.top = margin;
  // The width is half the screen less a gutter: a screen 320 wide gives 141, and one 200 wide
  // gives 92.
  m.width = std::max(1, W < 240 ? W / 2 - 8 : W / 2 - 19);
  m.height = doubleSize ? 64 : (W < 240 ? 24 : (W > 320 ? 48 : 29));
  m.worldWidth = worldWidth;
  m.scaleX = static_cast<float>(m.width) / static_cast<float>(worldWidth);
  m.scaleY = static_cast<float>(m.height) / static_cast<float>(std::max(1, landHeight));
  m.viewWidth = TruncToInt(static_cast<float>(W) * m.scaleX);
  m.viewX = TruncToInt(cameraX * m.scaleX);
  return m;
}
