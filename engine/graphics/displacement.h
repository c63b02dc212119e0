// The heat-haze displacement effect. A normal map (5-6-5; red, green and blue
// expanded and mapped to -1..1 are the normal's x, y and -z) becomes a
// DisplacementMap: a Surface used as an array of signed 16-bit pixel offsets
// dx + dy * (row width of the image to be displaced), 0 meaning none. The
// target is then redrawn from a source shifted by those offsets.
#pragma once

#include "engine/graphics/surface.h"

// The normal-map colour of a flat surface: offset 0.
constexpr u16 FlatNormalColor = 0x7BFF;

// Fills outMap, which must have the normal map's size (otherwise nothing is
// written), with offsets for images of reference's row width. bend 0 gives no
// displacement, 1 the map's own normals; scale is twice the largest offset.
void BuildDisplacementMap(const Surface& reference, const Surface& normalMap, Surface& outMap, float bend,
                          float scale);

// Redraws the target rectangle (x, y, w, h), cut to the target's bounds (the
// clip rectangle is not used), from source displaced by map scaled to w x h.
// Offsets pointing outside the source leave the target pixel.
void BlitDisplaced(const Surface& source, Surface& target, const Surface& map, i32 x, i32 y, i32 w, i32 h);

// For every map pixel (mx, my) other than FlatNormalColor, target pixel
// (x + mx, y + my) takes source pixel (x + mx + Expand5To8[red] - 127,
// y + my + Expand6To8[green] - 127), read with GetPixel and written with
// PutPixel (so both keep to the clip rectangles).
void BlitNormalOffsets(const Surface& source, Surface& target, const Surface& map, i32 x, i32 y);
