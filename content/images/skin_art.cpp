// Frame skins cut into 3 x 3 pieces by the widgets: the popup dialog and its
// buttons (black is transparent there), the tails that point a popup at
// what it talks about, and the depot's button frame (keyed, 16-pixel tiles).
// Centre pieces repeat in both directions, edge pieces along their edge, so
// those are painted flat in the direction they repeat.
#include <cmath>

#include "content/images/image_catalogue.h"

namespace content {
namespace {

using namespace palette;

constexpr Color kWhite = Hex(0xFFFFFF);
constexpr Color kDialogFill = Hex(0x18222B);
constexpr Color kDialogRim = Hex(0x9DB0BE);

// Distance from the pixel centre to a rounded rectangle's outline; negative inside.
float RoundedDistance(float x, float y, float w, float h, float radius) {
  const float qx = std::fabs(x - w / 2.0f) - (w / 2.0f - radius), qy = std::fabs(y - h / 2.0f) - (h / 2.0f - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A rounded frame on black: a light rim `rim` wide and a dark fill, with
// the fill shaded only near the edges so the centre tile stays flat.
void RoundedFrame(Picture& p, Picture& mask, int w, int h, float radius, Color fill, Color rim, float rimWidth) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float d = RoundedDistance(x + 0.5f, y + 0.5f, static_cast<float>(w), static_cast<float>(h), radius);
      if (d > 0.0f) continue;
      mask.At(x, y) = kWhite;
      Color c = d > -rimWidth ? rim : fill;
      if (d <= -rimWidth && d > -rimWidth - 1.0f) c = Mix(fill, kSteelDeep, 0.6f);  // the rim's inner shadow
      p.At(x, y) = c;
    }
}

}  // namespace

void PaintDialogSkin(ArtContext& context, Surface& out) {
  const int w = context.entry.width, h = context.entry.height;
  Picture p(w, h), mask(w, h);
  RoundedFrame(p, mask, w, h, w / 4.0f, kDialogFill, kDialogRim, 1.5f);
  // A highlight along the top edge only: the top row's pieces repeat sideways.
  for (int x = 0; x < w; ++x)
    if (mask.At(x, 2).r > 0.5f && p.At(x, 2).r < 0.3f) p.At(x, 2) = Mix(kDialogFill, kDialogRim, 0.3f);
  p.ToSurface(out);
  ApplyKeyMask(out, mask, 0);
}

void PaintButtonSkin(ArtContext& context, Surface& out) {
  const int w = context.entry.width, h = context.entry.height;
  Picture p(w, h), mask(w, h);
  RoundedFrame(p, mask, w, h, w / 4.0f, kSteelMid, kSteelShine, 1.0f);
  // Raised: the top third lighter, the bottom third darker; the middle third
  // (which repeats) flat.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (mask.At(x, y).r < 0.5f || p.At(x, y).r > 0.6f) continue;
      if (y < h / 3) p.At(x, y) = Mix(kSteelMid, kSteelLight, 0.45f);
      if (y >= 2 * h / 3) p.At(x, y) = Mix(kSteelMid, kSteelDeep, 0.45f);
    }
  p.ToSurface(out);
  ApplyKeyMask(out, mask, 0);
}

void PaintTail(ArtContext& context, Surface& out) {
  // The tail replaces one centre piece of the frame's top (or bottom) row
  // and reaches one piece beyond it: the dialog's own edge pixels, with the
  // pointer growing out of them.
  const int w = context.entry.width, h = context.entry.height;
  const bool up = context.entry.name.find("up") != std::string_view::npos;
  const ResourceEntry* dialogEntry = FindResource("gui\\vesk\\dialog.bmp");
  ArtContext dialogContext{context.text, *dialogEntry};
  Surface dialog;
  PaintDialogSkin(dialogContext, dialog);
  const int tile = dialog.width / 3;
  out.Create(w, h);
  out.Fill(0);
  const int edgeTop = up ? h - tile : 0;  // rows of the tail that overlay the frame's edge row
  for (int y = 0; y < tile && y < h; ++y)
    for (int x = 0; x < w && x < tile; ++x) {
      const int fy = up ? y : dialog.height - tile + y;
      out.pixels[(edgeTop + y) * w + x] = dialog.pixels[fy * dialog.width + tile + x];
    }
  // The pointer: a rimmed triangle from the frame's edge out to a point.
  const float mid = w / 2.0f;
  std::vector<float> outer, inner;
  if (up) {
    outer = {0.5f, edgeTop + 2.0f, w - 0.5f, edgeTop + 2.0f, mid, -1.5f};
    inner = {2.0f, edgeTop + 3.5f, w - 2.0f, edgeTop + 3.5f, mid, 2.5f};
  } else {
    const float edge = tile - 2.0f;
    outer = {0.5f, edge, w - 0.5f, edge, mid, h + 1.5f};
    inner = {2.0f, edge - 1.5f, w - 2.0f, edge - 1.5f, mid, h - 2.5f};
  }
  Picture rim(w, h), fill(w, h);
  rim.FillPolygon(outer, kWhite);
  fill.FillPolygon(inner, kWhite);
  const u16 rimColor = To565(kDialogRim), fillColor = To565(kDialogFill);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (fill.At(x, y).r >= 0.5f) out.pixels[y * w + x] = fillColor;
      else if (rim.At(x, y).r >= 0.5f) out.pixels[y * w + x] = rimColor;
    }
}

void PaintDepotButtonSkin(ArtContext& context, Surface& out) {
  // 16-pixel tiles: an amber-rimmed steel key with rounded corners.
  const int w = context.entry.width, h = context.entry.height;
  Picture p(w, h), mask(w, h);
  RoundedFrame(p, mask, w, h, 7.0f, kSteel, kAmberDark, 2.0f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (mask.At(x, y).r < 0.5f) continue;
      const float d = RoundedDistance(x + 0.5f, y + 0.5f, static_cast<float>(w), static_cast<float>(h), 7.0f);
      if (d > -1.0f) p.At(x, y) = kOutline;
      else if (d > -2.0f) p.At(x, y) = y < h / 2 ? kAmber : kAmberDark;
      else if (y < 16 && d > -4.0f) p.At(x, y) = Mix(kSteel, kSteelShine, 0.35f);
      else if (y >= 32 && d > -4.0f) p.At(x, y) = Mix(kSteel, kSteelDeep, 0.5f);
    }
  p.ToSurface(out);
  ApplyKeyMask(out, mask, ColorKey);
}

}  // namespace content
