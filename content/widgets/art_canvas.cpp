/*
 * Drawing helpers for RGB565 widget art. A label is first drawn white onto a keyed scratch
 * surface; its inked box then places it and it is recoloured for a shadow and a face. Mix565,
 * RoundedRectDepth and Rivet work on single pixels or colours, and WritePicture stores the
 * finished surface as a BMP.
 */
#include "content/widgets/art_canvas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/graphics/image_codecs.h"
#include "content/widgets/widget_palette.h"
#include "engine/graphics/pixel565.h"

namespace content {

namespace {

// The text drawn white on a keyed scratch surface; the rows and columns
// that hold ink come back in the box.
bool RenderLabel(const BitmapFont& font, const char* text, Surface& scratch, int& inkLeft, int& inkTop,
                 int& inkRight, int& inkBottom) {
  const int width = font.GetTextWidth(text);
  // The scratch surface is one row shorter than font.height; a height of zero or less yields no
  // label.
  const int height = font.height > 0 ? font.height - 1 : 0;
  if (width < 1 || height < 1 || !scratch.Create(width, height)) return false;
  scratch.Fill(ColorKey);
  font.DrawTextTo(&scratch, 0, 0, 0, text);
  inkLeft = width;
  inkTop = height;
  inkRight = -1;
  inkBottom = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (scratch.GetPixel(x, y) == ColorKey) continue;
      inkLeft = std::min(inkLeft, x);
      inkRight = std::max(inkRight, x);
      inkTop = std::min(inkTop, y);
      inkBottom = std::max(inkBottom, y);
    }
  }
  // False when no pixel was inked (text of spaces, say), so DrawLabel draws nothing and LabelWidth
  // returns 0.
  return inkRight >= 0;
}

}  // namespace

int LabelWidth(const BitmapFont& font, const char* text) {
  Surface scratch;
  int l, t, r, b;
  return RenderLabel(font, text, scratch, l, t, r, b) ? r - l + 1 : 0;
}

void DrawLabel(Surface& target, const BitmapFont& font, int centreX, int centreY, const char* text, u16 color,
               u16 shadow, const char* reference) {
  Surface scratch;
  int left, top, right, bottom;
  if (!RenderLabel(font, text, scratch, left, top, right, bottom)) return;
  if (reference) {
    Surface ignored;
    int refLeft, refRight;
    // Only top and bottom are replaced by the reference's ink rows; left and right stay the text's
    // own.
    if (!RenderLabel(font, reference, ignored, refLeft, top, refRight, bottom)) return;
  }
  // Centring by ink: a glyph inked in columns 1..5 with centreX 20 gets x = 20 - 2 - 1 = 17, which
  // puts its ink at 18..22.
  const int x = centreX - (right - left + 1) / 2 - left;
  const int y = centreY - (bottom - top + 1) / 2 - top;
  Surface tinted;
  tinted.CopyFrom(scratch);
  // The shadow copy goes one pixel down and right first, then the coloured copy is drawn over it;
  // only pixels that are exactly 0xFFFF get recoloured.
  tinted.ReplaceColor(0xFFFF, shadow);
  target.BlitKeyed(tinted, x + 1, y + 1, ColorKey);
  tinted.CopyFrom(scratch);
  tinted.ReplaceColor(0xFFFF, color);
  target.BlitKeyed(tinted, x, y, ColorKey);
}

u16 Mix565(u16 a, u16 b, float t) {
  // Each channel is interpolated separately and rounded: channels 0 and 31 at t = 0.5 give
  // lround(15.5) = 16.
  auto mix = [t](u32 p, u32 q) { return static_cast<u32>(std::lround(p + (static_cast<float>(q) - p) * t)); };
  return Pack565(mix(Red565(a), Red565(b)), mix(Green565(a), Green565(b)), mix(Blue565(a), Blue565(b)));
}

float RoundedRectDepth(int x, int y, int w, int h, float radius) {
  const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
  // How far the pixel centre lies past the straight edges into a corner square; dx and dy are both
  // positive only inside a corner.
  const float dx = std::max({radius - px, 0.0f, px - (static_cast<float>(w) - radius)});
  const float dy = std::max({radius - py, 0.0f, py - (static_cast<float>(h) - radius)});
  // Inside a corner, depth is measured from the corner arc: with radius 4, pixel (0,0) has dx = dy
  // = 3.5 and depth 4 - 4.95 - 0.5 ≈ -1.45, so it lies outside.
  if (dx > 0.0f && dy > 0.0f) return radius - std::sqrt(dx * dx + dy * dy) - 0.5f;
  // Everywhere else the depth is the integer distance to the nearest edge, 0 on the outer ring.
  return static_cast<float>(std::min({x, y, w - 1 - x, h - 1 - y}));
}

void Rivet(Surface& out, int x, int y) {
  out.PutPixel(x, y, kSteelGleam);
  out.PutPixel(x + 1, y, kSteelLight);
  out.PutPixel(x, y + 1, kSteelMid);
  out.PutPixel(x + 1, y + 1, kSteelShadow);
}

bool WritePicture(const std::string& path, const Surface& picture, std::string& error) {
  std::error_code ignored;
  // Errors are ignored here; a folder that could not be made shows up as the save failure below.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  if (SaveBmpFile(path.c_str(), picture.pixels, picture.width, picture.height) != 0) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace content
