// The copy of a back-buffer rectangle into a frame buffer, with the rotation
// the orientation needs, optionally only the pixels that changed.
//
// B is the w x h back buffer (rows of w pixels). F points at frame-buffer
// pixel (0, 0) of a W x H display whose pitches px and py are in pixels and
// may be negative: pixel (X, Y) is F[X * px + Y * py], so F need not be the
// start of the memory block. C, when not null, is the compare cache with B's
// layout: what was last written for each back-buffer pixel.
//
// Layouts: same size (W = w, H = h) or turned (W = h, H = w); any other
// size copies nothing. Pairs mode reads the source in aligned 32-bit words
// and widens the rectangle to even edges; an odd w always copies pixel by
// pixel (a pair would read past the row).
#pragma once

#include "platform/types.h"

enum GxCopyFlags : u32 {
  kGxCopyReversed = 0x1,     // orientations 64 and 128
  kGxCopyWholeBuffer = 0x4,  // the rectangle is ignored
  kGxCopyNoCompare = 0x8,
  kGxCopyPixels = 0x10,      // 16-bit loops instead of 32-bit pairs
};

struct GxRect {
  i32 left;
  i32 top;
  i32 right;  // exclusive
  i32 bottom;
};

// The rectangle after the whole-buffer flag, the -1 defaults and clamping.
GxRect GxClampRect(u32 w, u32 h, u32 flags, GxRect rect);

void GxCopyRect(const u16* B, u32 w, u32 h, u32 flags, GxRect rect, u16* C, u16* F, i32 W, i32 H, i32 px, i32 py);
