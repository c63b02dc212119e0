// Skinned frames: a 3 x 3 tile sheet stretched over any rectangle by
// repeating its middle pieces, with an optional speech-bubble tail on the top
// or bottom edge pointing at an anchor.
//
// The skin's centre piece is tileW x tileH (0 = a third of the skin's size);
// the corners take what is left on either side. Corners and tails always skip
// the key colour; the middle pieces skip it only when `keyed` is set. Every
// piece is drawn at the constant opacity `alpha` (255 copies).
//
// Limits: a skin or tile with no pixels (a sheet under 3 pixels on a side
// with the default tiles, or a tile larger than the sheet) draws nothing.
// Repeats are only made where the target's clip rectangle can show them, so
// any rectangle, however large, costs no more than the visible area.
#pragma once

#include "engine/graphics/surface.h"
#include "platform/types.h"

// One band of a frame: skin rows skinY .. skinY + rowHeight - 1 drawn at y,
// from left to right (exclusive). With a tail, the middle copies stop at
// tailX, the tail is drawn whole at (tailX, tailY), and the copies resume at
// tailX + centreW.
void DrawNineSliceRow(Surface* target, const Surface& skin, i32 skinY, i32 rowHeight, i32 y, i32 left, i32 right,
                      i32 cornerW, i32 centreW, u8 alpha, u16 key, bool keyed, const Surface* tail, i32 tailX,
                      i32 tailY);

// The whole frame over (left, top, right, bottom), right and bottom
// exclusive. When neither anchor is -1, an anchor above the box puts tailUp
// on the top row (drawn centreH pixels above the box), one below it puts
// tailDown on the bottom row; the tail's x follows the anchor, held to the
// straight part of the edge.
void DrawNineSlice(Surface* target, const Surface* skin, const Surface* tailUp, const Surface* tailDown, i32 left,
                   i32 top, i32 right, i32 bottom, i32 anchorX, i32 anchorY, u8 alpha, u16 key, bool keyed, i32 tileW,
                   i32 tileH);
