/*
 * Drawing helpers for interface art. They cover bevelled steel plates, display glass, rivets, and
 * polygons grown into rims. Keyed draws each shape into both a colour picture and a white-on-black
 * mask. Finish converts the colour picture to a 16-bit surface and then turns every pixel the mask
 * leaves dark into the key colour. That order matters, because the key pass overwrites the
 * converted pixels. Painted pixels that would match the magenta-like key, or black under a black
 * key, are nudged just off it.
 */
#include "content/images/art_kit.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

void Plate(Picture& p, int left, int top, int right, int bottom, Color face, int edge, bool raised) {
  const Color lit = Mix(face, palette::kSteelShine, 0.45f), dark = Mix(face, palette::kSteelDeep, 0.7f);
  for (int y = top; y < bottom; ++y) {
    // t runs from 0 on the top row to 1 on the bottom row; a one-row plate uses 0 instead of
    // dividing by zero.
    const float t = bottom - top > 1 ? static_cast<float>(y - top) / (bottom - top - 1) : 0.0f;
    const Color row = raised ? Mix(Mix(face, palette::kSteelShine, 0.12f), Mix(face, palette::kSteelDeep, 0.25f), t)
                             : Mix(Mix(face, palette::kSteelDeep, 0.3f), face, t);
    for (int x = left; x < right; ++x) {
      const int fromTop = y - top, fromLeft = x - left, fromBottom = bottom - 1 - y, fromRight = right - 1 - x;
      Color c = row;
      // A pixel within `edge` of the top or left belongs to that bevel when it is no farther from
      // the top-left than from the bottom-right, so corners split along the diagonal and ties go
      // to the top-left. Raised plates light that bevel; sunken plates darken it.
      if (std::min(fromTop, fromLeft) < edge && std::min(fromTop, fromLeft) <= std::min(fromBottom, fromRight))
        c = raised ? lit : dark;
      else if (std::min(fromBottom, fromRight) < edge)
        c = raised ? dark : lit;
      p.Blend(x, y, c, 1.0f);
    }
  }
}

}  // namespace

void RaisedPlate(Picture& p, int left, int top, int right, int bottom, Color face, int edge) {
  Plate(p, left, top, right, bottom, face, edge, true);
}

void SunkenPlate(Picture& p, int left, int top, int right, int bottom, Color face, int edge) {
  Plate(p, left, top, right, bottom, face, edge, false);
}

void DisplayGlass(Picture& p, int left, int top, int right, int bottom, int scale) {
  SunkenPlate(p, left, top, right, bottom, palette::kGlass, scale);
  // The glass interior starts `scale` pixels inside the plate, leaving the sunken bevel visible.
  for (int y = top + scale; y < bottom - scale; ++y) {
    const float t = static_cast<float>(y - top) / std::max(1, bottom - top);
    for (int x = left + scale; x < right - scale; ++x) {
      // t * 2.2 reaches 1 at about 45% of the height: at 100 rows, row 45 gives 0.99, so the shine
      // fades out in the upper half.
      Color c = Mix(palette::kGlassShine, palette::kGlass, std::min(1.0f, t * 2.2f));
      if ((y / scale) % 2) c = Mix(c, palette::kGlassDeep, 0.35f);  // scan lines
      p.At(x, y) = c;
    }
  }
}

void Rivet(Picture& p, float cx, float cy, float r) {
  // Drawn in order: an offset shadow down-right, the body over it, then a highlight up-left.
  p.FillCircle(cx + r * 0.25f, cy + r * 0.3f, r, palette::kSteelDeep, 0.8f);
  p.FillCircle(cx, cy, r, palette::kSteelMid);
  p.FillCircle(cx - r * 0.3f, cy - r * 0.3f, r * 0.45f, palette::kSteelShine, 0.8f);
}

// Each Keyed fill also paints the mask white, marking those pixels opaque for Finish.
void Keyed::Polygon(const std::vector<float>& xy, Color c) {
  color.FillPolygon(xy, c);
  mask.FillPolygon(xy, Hex(0xFFFFFF));
}

void Keyed::Circle(float cx, float cy, float r, Color c) {
  color.FillCircle(cx, cy, r, c, 1.0f, 0.01f);
  mask.FillCircle(cx, cy, r, Hex(0xFFFFFF), 1.0f, 0.01f);
}

void Keyed::Rect(int l, int t, int r, int b, Color c) {
  color.FillRect(l, t, r, b, c);
  mask.FillRect(l, t, r, b, Hex(0xFFFFFF));
}

void Keyed::Finish(Surface& out) {
  color.ToSurface(out);
  ApplyKeyMask(out, mask, ColorKey);
}

std::vector<float> GrownPolygon(const std::vector<float>& xy, float grow) {
  float cx = 0.0f, cy = 0.0f;
  const size_t n = xy.size() / 2;
  // The centre is the mean of the vertices. An empty list gives n = 0, and the loops do nothing.
  for (size_t i = 0; i < n; ++i) cx += xy[2 * i] / n, cy += xy[2 * i + 1] / n;
  std::vector<float> outer = xy;
  for (size_t i = 0; i < n; ++i) {
    // Each vertex moves `grow` along the ray from the centre, so edges move unevenly. The 0.001
    // floor keeps a vertex lying on the centre from dividing by zero.
    const float dx = xy[2 * i] - cx, dy = xy[2 * i + 1] - cy, d = std::max(0.001f, std::hypot(dx, dy));
    outer[2 * i] += dx / d * grow;
    outer[2 * i + 1] += dy / d * grow;
  }
  return outer;
}

void RimmedPolygon(Keyed& k, const std::vector<float>& xy, Color fill, float grow) {
  // The grown shape is filled in outline colour and marks the mask. The original shape is then
  // painted into the colour picture only, leaving a rim of width about `grow`.
  k.Polygon(GrownPolygon(xy, grow), palette::kOutline);
  k.color.FillPolygon(xy, fill);
}

void KeepOffKey(Surface& s) {
  // Any painted pixel of full red and blue with almost no green would read
  // as transparent, or as a pink fringe: nudge its green up.
  for (int i = 0; i < s.width * s.height; ++i) {
    u16& v = s.pixels[i];
    // In 5-6-5, red and blue go up to 31 and green to 63, so 30 or more is near full.
    if (Red565(v) >= 30 && Blue565(v) >= 30 && Green565(v) < 2) v = Pack565(Red565(v), 2, Blue565(v));
  }
}

void ApplyKeyMask(Surface& s, const Picture& mask, u16 key) {
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      u16& v = s.pixels[y * s.width + x];
      // Mask pixels with red under half count as transparent.
      if (mask.At(x, y).r < 0.5f) {
        v = key;
      } else if (key == 0 && v == 0) {
        v = Pack565(0, 1, 0);  // opaque black would vanish under a black key
      } else if (key == ColorKey && Red565(v) >= 30 && Blue565(v) >= 30 && Green565(v) < 2) {
        v = Pack565(Red565(v), 2, Blue565(v));
      }
    }
}

}  // namespace content
