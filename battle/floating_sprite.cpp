/*
 * Builds a heat-haze sprite's displacement map, moves and grows the sprite each step, and draws it
 * by copying its rectangle from a screen copy through the map.
 */
#include "battle/floating_sprite.h"

#include "battle/float_to_int.h"
#include "engine/graphics/displacement.h"

bool FloatingSprite::MakeHeatHaze(const Surface& normalMap, const Surface& screen, float bend, float scale) {
  // The old map is freed first, so a failed rebuild leaves no map and Draw then does nothing.
  map.Free();
  if (!normalMap.pixels || normalMap.width == 0 || normalMap.height == 0) return false;
  if (!map.Create(normalMap.width, normalMap.height)) return false;
  BuildDisplacementMap(screen, normalMap, map, bend, scale);
  return true;
}

void FloatingSprite::Update(float dt) {
  x += vx * dt;
  y += vy * dt;
  width += widthRate * dt;
  height += heightRate * dt;
  age += dt;
}

void FloatingSprite::Draw(Surface& target, const Surface& screenCopy, i32 sx, i32 sy) const {
  const i32 w = TruncToInt(width);
  const i32 h = TruncToInt(height);
  // A shrinking sprite whose size truncates to 0 or below stops drawing, even though its life has
  // not ended.
  if (!map.pixels || w <= 0 || h <= 0) return;
  BlitDisplaced(screenCopy, target, map, TruncToInt(x - static_cast<float>(sx)) - w / 2,
                TruncToInt(y - static_cast<float>(sy)) - h / 2, w, h);
}
