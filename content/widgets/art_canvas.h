// Drawing helpers of the widget art generator: stencilled labels, colour
// mixing, rounded frames, and writing the finished pictures as BMP files.
#pragma once

#include <string>

#include "engine/graphics/bitmap_font.h"
#include "engine/graphics/surface.h"

namespace content {

// `text` centred on (centreX, centreY) by its inked pixels, in `color` over
// a one-pixel drop shadow in `shadow`. The strip's glyphs must be white.
// With a reference text the height is centred by the reference's ink
// instead, so that punctuation keeps its place on the line ("H" puts a
// comma low and a quote high).
void DrawLabel(Surface& target, const BitmapFont& font, int centreX, int centreY, const char* text, u16 color,
               u16 shadow, const char* reference = nullptr);
// Width of the label's inked pixels.
int LabelWidth(const BitmapFont& font, const char* text);

// Channel-wise mix of two colours, t from 0 (a) to 1 (b).
u16 Mix565(u16 a, u16 b, float t);

// Depth of the pixel (x, y) inside a w x h rectangle with corners rounded to
// `radius`: about 0 on the outermost ring, growing inwards, negative outside.
float RoundedRectDepth(int x, int y, int w, int h, float radius);

// A 2 x 2 steel rivet head, lit from the top left, at (x, y).
void Rivet(Surface& out, int x, int y);

// Writes the picture to `path` (a host path; folders are created). False
// with a message on failure.
bool WritePicture(const std::string& path, const Surface& picture, std::string& error);

}  // namespace content
