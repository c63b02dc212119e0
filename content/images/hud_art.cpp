// The small art of the battle view and the menus: the trail's colour ramp,
// the smoke puff, the turn arrow, the aim cursor, crates, the jet flame, the
// notches for shots off screen, the title's target tile, the victory medals
// and the depot's sort arrows. Keyed pieces have hard edges on the key (a
// dark rim instead of blending into it); additive pieces sit on black.
#include <cmath>

#include "content/images/image_catalogue.h"

namespace content {
namespace {

using namespace palette;

}  // namespace

void PaintRocketPlume(ArtContext& context, Surface& out) {
  // Columns run from the flame at the nozzle (white hot) through orange and
  // red into smoke; rows cross the exhaust cone, hottest in the middle.
  const int w = context.entry.width, h = context.entry.height;
  const Color stops[] = {Hex(0xFFFBE6), Hex(0xFFE27A), Hex(0xFFA531), Hex(0xE2541C), Hex(0x8A2E16), Hex(0x5A4D46), Hex(0x8E8C8A)};
  const float at[] = {0.0f, 0.08f, 0.2f, 0.35f, 0.5f, 0.7f, 1.0f};
  Picture p(w, h);
  for (int x = 0; x < w; ++x) {
    const float t = static_cast<float>(x) / (w - 1);
    int k = 0;
    while (k < 5 && t > at[k + 1]) ++k;
    const Color c = Mix(stops[k], stops[k + 1], (t - at[k]) / (at[k + 1] - at[k]));
    for (int y = 0; y < h; ++y) {
      const float edge = std::fabs((y + 0.5f) / h - 0.5f) * 2.0f;  // 0 centre, 1 edge
      p.At(x, y) = Mix(c, Mix(c, Hex(0x50302A), 0.6f), edge * edge * (1.0f - t) * 0.6f);
    }
  }
  p.ToSurface(out);
}

void PaintSmoke(ArtContext& context, Surface& out) {
  const int w = context.entry.width, h = context.entry.height;
  Keyed k(w, h, Hex(0x6A6A6A));
  SeededRandom random(401);
  // A lumpy puff: a few overlapping discs, lit from the top left.
  const float blobs[][3] = {{8.0f, 8.5f, 5.6f}, {5.5f, 7.0f, 3.6f}, {10.5f, 6.5f, 3.8f}, {7.5f, 11.0f, 3.9f}, {11.0f, 10.5f, 3.4f}};
  for (const auto& b : blobs) k.Circle(b[0] * w / 16.0f, b[1] * h / 16.0f, b[2] * w / 16.0f, Hex(0x808080));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float light = 1.0f - 0.6f * ((x + y) / static_cast<float>(w + h));
      k.color.At(x, y) = ScaleColor(Hex(0xB8B8B4), light * (0.92f + 0.08f * random.Bipolar()));
    }
  k.Finish(out);
}

void PaintTurnArrow(ArtContext& context, Surface& out) {
  const float w = static_cast<float>(context.entry.width), h = static_cast<float>(context.entry.height);
  Keyed k(context.entry.width, context.entry.height, kOutline);
  const float mid = w / 2.0f;
  RimmedPolygon(k, {mid - 2.0f, 1.0f, mid + 2.0f, 1.0f, mid + 2.0f, h * 0.45f, w - 2.0f, h * 0.45f, mid, h - 1.5f, 1.5f,
                    h * 0.45f, mid - 2.0f, h * 0.45f},
                kAmber);
  k.color.FillPolygon({mid - 1.0f, 2.0f, mid, 2.0f, mid, h * 0.5f, mid - 1.0f, h * 0.5f}, Hex(0xFFE0A0));
  k.Finish(out);
}

void PaintAimCursor(ArtContext& context, Surface& out) {
  const int w = context.entry.width, h = context.entry.height;
  Keyed k(w, h, kOutline);
  const float c = (w - 1) / 2.0f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float d = std::hypot(x - c, y - c);
      const bool ring = d >= 3.5f && d <= 5.2f;
      const bool cross = (x == w / 2 || y == h / 2) && d >= 1.5f;
      if (ring || cross) k.Rect(x, y, x + 1, y + 1, ring ? kGreen : kText);
    }
  k.Finish(out);
}

namespace {

void DrawCrate(Keyed& k, int left, int top, int size) {
  // Bevelled corners: the box's outline, one pixel cut off at each corner.
  k.Rect(left + 1, top, left + size - 1, top + size, kOutline);
  k.Rect(left, top + 1, left + size, top + size - 1, kOutline);
  k.color.FillRect(left + 1, top + 1, left + size - 1, top + size - 1, Hex(0xA8743A));
  k.color.FillRect(left + 1, top + 1, left + size - 1, top + 2, Hex(0xD29A58));
  k.color.FillRect(left + 2, top + 2, left + size - 2, top + size - 2, Hex(0x8A5A28));
  k.color.Stroke(left + 2.0f, top + 2.0f, left + size - 2.0f, top + size - 2.0f, 1.6f, Hex(0xC48A4C));
  k.color.Stroke(left + size - 2.0f, top + 2.0f, left + 2.0f, top + size - 2.0f, 1.6f, Hex(0xC48A4C));
  k.color.FillRect(left + 1, top + size / 2, left + size - 1, top + size / 2 + 1, Hex(0x6A4420));
}

}  // namespace

void PaintCrate(ArtContext& context, Surface& out) {
  Keyed k(context.entry.width, context.entry.height, kOutline);
  DrawCrate(k, 0, 0, context.entry.width);
  k.Finish(out);
}

void PaintCrateParachute(ArtContext& context, Surface& out) {
  const int w = context.entry.width, h = context.entry.height;
  Keyed k(w, h, kOutline);
  const int crate = 12, crateTop = h - crate;
  // The canopy: a half ellipse in red and white gores.
  const float cx = w / 2.0f;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = (x + 0.5f - cx) / (w / 2.0f), dy = (9.5f - y) / 9.5f;
      if (dx * dx + dy * dy > 1.0f) continue;
      const bool rim = dx * dx + dy * dy > 0.72f || y == 9;
      const int gore = static_cast<int>((dx + 1.0f) * 2.5f);
      k.Rect(x, y, x + 1, y + 1, rim ? kOutline : (gore % 2 ? kText : kRed));
    }
  // Shroud lines from the canopy's edge to the crate's corners.
  for (float from : {1.5f, cx - 3.0f, cx + 3.0f, w - 1.5f}) {
    const float to = from < cx ? cx - crate / 2.0f + 1.0f : cx + crate / 2.0f - 1.0f;
    for (int y = 10; y < crateTop; ++y) {
      const float x = from + (to - from) * (y - 9.5f) / (crateTop - 9.5f);
      k.Rect(static_cast<int>(x), y, static_cast<int>(x) + 1, y + 1, Hex(0xC8C8C0));
    }
  }
  DrawCrate(k, (w - crate) / 2, crateTop, crate);
  k.Finish(out);
}

void PaintJet(ArtContext& context, Surface& out) {
  // Added onto the screen under the tank: a flame tapering downwards.
  const int w = context.entry.width, h = context.entry.height;
  Picture p(w, h);
  const float cx = (w - 1) / 2.0f;
  for (int y = 0; y < h; ++y) {
    const float t = static_cast<float>(y) / (h - 1);
    const float half = (w / 2.0f) * (1.0f - t * 0.8f);
    for (int x = 0; x < w; ++x) {
      const float d = std::fabs(x - cx) / std::max(half, 0.5f);
      if (d >= 1.0f) continue;
      const float heat = (1.0f - d) * (1.0f - t);
      const Color c = heat > 0.5f ? Mix(Hex(0xFFB040), Hex(0xFFF8D8), (heat - 0.5f) * 2.0f) : Mix(Hex(0x601000), Hex(0xFFB040), heat * 2.0f);
      p.At(x, y) = ScaleColor(c, std::min(1.0f, heat * 2.2f));
    }
  }
  p.ToSurface(out);
}

void PaintNotch(ArtContext& context, Surface& out) {
  // A pointer at the screen's edge towards a shot out of view: amber while it
  // climbs, red while it comes down.
  const std::string_view name = context.entry.name;
  const float w = static_cast<float>(context.entry.width), h = static_cast<float>(context.entry.height);
  Keyed k(context.entry.width, context.entry.height, kOutline);
  std::vector<float> shape;
  Color fill = kAmber;
  if (name.find("decent") != std::string_view::npos) {
    shape = {1.0f, 1.0f, w - 1.0f, 1.0f, w / 2.0f, h - 1.0f};
    fill = kRed;
  } else if (name.find("left") != std::string_view::npos) {
    shape = {1.0f, h / 2.0f, w - 1.0f, 1.0f, w - 1.0f, h - 1.0f};
  } else if (name.find("right") != std::string_view::npos) {
    shape = {w - 1.0f, h / 2.0f, 1.0f, 1.0f, 1.0f, h - 1.0f};
  } else {
    shape = {w / 2.0f, 1.0f, w - 1.0f, h - 1.0f, 1.0f, h - 1.0f};
  }
  RimmedPolygon(k, shape, fill, 1.2f);
  k.Finish(out);
}

void PaintSquareTarget(ArtContext& context, Surface& out) {
  // Added onto the title screen as a marching row: a targeting square with
  // corner brackets and a centre dot, in a dim green glow on black.
  const int w = context.entry.width;
  Picture p(w, w);
  const Color line = Hex(0x1E6A34), bright = Hex(0x3CB860);
  for (int i = 2; i < w - 2; ++i) {
    for (int edge : {2, w - 3}) {
      p.At(i, edge) = line;
      p.At(edge, i) = line;
    }
  }
  for (int i = 0; i < 6; ++i)
    for (int corner : {0, 1}) {
      const int a = corner ? w - 1 - i : i;
      p.At(a, 0) = p.At(a, w - 1) = bright;
      p.At(0, a) = p.At(w - 1, a) = bright;
    }
  p.FillRect(w / 2 - 1, w / 2 - 1, w / 2 + 1, w / 2 + 1, bright);
  p.ToSurface(out);
}

void PaintMedal(ArtContext& context, Surface& out) {
  // Bronze for a win, silver for ten, gold for a hundred: a disc with a
  // star on a striped ribbon.
  const int w = context.entry.width, h = context.entry.height;
  const std::string_view name = context.entry.name;
  Color metal = Hex(0xC07A3A), shine = Hex(0xF0B680);
  if (name.find(" 10.") != std::string_view::npos) metal = Hex(0xA8B0B8), shine = Hex(0xEEF2F6);
  if (name.find(" 100.") != std::string_view::npos) metal = Hex(0xD8A420), shine = Hex(0xFFF0A0);
  Keyed k(w, h, kOutline);
  const int ribbon = h * 2 / 5;
  k.Rect(1, 0, w - 1, ribbon, kOutline);
  for (int x = 2; x < w - 2; ++x) k.color.FillRect(x, 0, x + 1, ribbon - 1, (x / 2) % 2 ? Hex(0x2A4AB8) : Hex(0xC8302A));
  const float r = (w - 1) / 2.0f, cx = (w - 1) / 2.0f, cy = h - 1 - r;
  k.Circle(cx + 0.5f, cy + 0.5f, r + 0.5f, kOutline);
  k.color.FillCircle(cx + 0.5f, cy + 0.5f, r - 0.5f, metal, 1.0f, 0.01f);
  k.color.FillCircle(cx - 0.5f, cy - 0.5f, r * 0.45f, shine, 0.5f);
  std::vector<float> star;
  for (int i = 0; i < 10; ++i) {
    const float a = -3.14159265f / 2.0f + i * 3.14159265f / 5.0f, rr = i % 2 ? r * 0.28f : r * 0.68f;
    star.push_back(cx + 0.5f + rr * std::cos(a));
    star.push_back(cy + 0.5f + rr * std::sin(a));
  }
  k.color.FillPolygon(star, shine);
  k.Finish(out);
}

void PaintSortArrow(ArtContext& context, Surface& out) {
  const int w = context.entry.width, h = context.entry.height;
  const bool up = context.entry.name.find("up") != std::string_view::npos;
  Surface s;
  s.Create(w, h);
  s.Fill(ColorKey);
  for (int row = 0; row < h; ++row) {
    const int half = up ? row : h - 1 - row;  // 0 at the tip
    s.DrawHLine(row, w / 2 - half, w / 2 + half + 1, To565(kText), 255);
  }
  out.TakeOver(s);
}

}  // namespace content
