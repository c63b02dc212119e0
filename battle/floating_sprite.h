// FloatingSprite: the shock wave of a "NUKE" explosion, a rectangle of heat
// haze. It owns a displacement map (engine/graphics/displacement.h) and
// redraws its rectangle of the picture from a copy of the screen, shifted by
// the map scaled to the rectangle.
//
// The battle keeps its sprites in m_explosionSprites and deletes one (and
// its map) once its age reaches its life.
#pragma once

#include "engine/graphics/surface.h"
#include "platform/types.h"

class FloatingSprite {
 public:
  // The map from a normal-map picture, for a screen of `screen`'s row width:
  // bend and scale as BuildDisplacementMap takes them. False (no map) when
  // the picture is empty or memory runs out.
  bool MakeHeatHaze(const Surface& normalMap, const Surface& screen, float bend, float scale);

  // Moves, grows and ages by dt seconds.
  void Update(float dt);
  // The int(width) x int(height) rectangle centred on (x - sx, y - sy) of the
  // target is redrawn from screenCopy, displaced; nothing without a map.
  void Draw(Surface& target, const Surface& screenCopy, i32 sx, i32 sy) const;
  bool Expired() const { return age >= life; }

  float x = 0.0f;
  float y = 0.0f;
  float vx = 0.0f;
  float vy = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  float widthRate = 0.0f;  // pixels per second
  float heightRate = 0.0f;
  float life = 0.0f;  // seconds
  float age = 0.0f;
  Surface map;  // signed 16-bit offsets, see displacement.h
};
