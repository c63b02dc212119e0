// The shapes of the arsenal's shots, drawn once for the shot sprite (lying
// along its flight, nose to the right) and again, turned and smaller, for
// the weapon's icon. A shape is laid out in its own coordinates: u runs from
// the tail (0) to the nose (1), v across from one side (-1) to the other
// (1); a ShotFrame places those on the picture.
#pragma once

#include "content/arsenal/arsenal.h"
#include "content/images/art_kit.h"

namespace content {

struct ShotFrame {
  float ox, oy;  // the tail's centre (u 0, v 0)
  float ax, ay;  // from tail to nose (u 0 to 1)
  float bx, by;  // from the axis to one side (v 0 to 1)

  // A frame filling a w x h sprite lengthwise.
  static ShotFrame Sprite(int w, int h);
  // A frame of the given length centred on (cx, cy), the nose pointing at
  // `degrees` (0 right, 90 up), `aspect` = height / length.
  static ShotFrame Turned(float cx, float cy, float length, float aspect, float degrees);

  float X(float u, float v) const { return ox + u * ax + v * bx; }
  float Y(float u, float v) const { return oy + u * ay + v * by; }
  // Pixels per unit of v (the half-thickness).
  float Half() const;
};

// Draws the look's shot in the frame: its silhouette into the mask, its
// colours (with `tint` for the main parts) into the colour.
void DrawShot(Keyed& k, const ShotFrame& f, Look look, Color tint);

// Whether the look is a shot (drawn in flight) rather than an item picture.
bool IsShotLook(Look look);

}  // namespace content
