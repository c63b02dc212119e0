// The pictures behind whole screens: the splash, the title in both
// orientations, the steel plate behind the other screens, and the depot's
// backdrop. The title leaves its middle calm and dark-ish for the menu
// that is drawn over it.
#include <cmath>

#include "content/images/battlefield_scene.h"
#include "content/images/image_catalogue.h"

namespace content {
namespace {

using namespace palette;

TextPainter::BigText LogoStyle(int pixelSize) {
  TextPainter::BigText s;
  s.face = "DejaVuSansCondensed-Bold.ttf";
  s.pixelSize = pixelSize;
  s.top = Hex(0xFFE6A0);
  s.bottom = Hex(0xE0701C);
  s.outline = Hex(0x1A0E08);
  s.outlineWidth = std::max(1.5f, pixelSize / 14.0f);
  s.shadow = Hex(0x000000);
  s.shadowAlpha = 0.6f;
  s.shadowOffset = std::max(2, pixelSize / 16);
  s.spacing = pixelSize / 24;
  return s;
}

TextPainter::BigText Caption(int pixelSize, Color color) {
  TextPainter::BigText s;
  s.face = "DejaVuSansCondensed-Bold.ttf";
  s.pixelSize = pixelSize;
  s.top = s.bottom = color;
  s.outline = Hex(0x000000);
  s.outlineWidth = 1.0f;
  s.spacing = std::max(1, pixelSize / 5);
  return s;
}

// Brushed metal: streaks along the rows, plates with seams and rivets.
void BrushedSteel(Picture& p, Color base, uint32_t seed, int plate) {
  SeededRandom random(seed);
  const int w = p.Width(), h = p.Height();
  std::vector<float> streak(w);
  for (int y = 0; y < h; ++y) {
    float v = 0.0f;
    for (int x = 0; x < w; ++x) {  // smoothed noise along the row
      v = v * 0.92f + random.Bipolar() * 0.08f;
      streak[x] = v;
    }
    const float row = 0.06f * random.Bipolar();
    for (int x = 0; x < w; ++x) {
      const float light = 1.0f + row + 1.6f * streak[x] + 0.05f * std::sin((x + 2.0f * y) * 0.013f);
      p.At(x, y) = ScaleColor(base, light);
    }
  }
  // Vignette.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
      p.At(x, y) = ScaleColor(p.At(x, y), 1.0f - 0.5f * (dx * dx + dy * dy));
    }
  if (plate <= 0) return;
  for (int s = plate; s < std::max(w, h); s += plate) {
    if (s < w) p.FillRect(s - 1, 0, s, h, kSteelDeep, 0.8f), p.FillRect(s, 0, s + 1, h, kSteelLight, 0.35f);
    if (s < h) p.FillRect(0, s - 1, w, s, kSteelDeep, 0.8f), p.FillRect(0, s, w, s + 1, kSteelLight, 0.35f);
  }
  // Rivets along both sides of every plate's edges.
  const int inset = plate / 16, step = plate / 4;
  for (int py = 0; py < h; py += plate)
    for (int px = 0; px < w; px += plate)
      for (int k = 0; k < 4; ++k) {
        const float r = std::max(2.0f, plate / 64.0f);
        const float along = static_cast<float>(k * step + step / 2);
        Rivet(p, static_cast<float>(px + inset), py + along, r);
        Rivet(p, static_cast<float>(px + plate - inset), py + along, r);
      }
}

}  // namespace

void PaintSplash(ArtContext& context, Surface& out) {
  const int w = context.entry.width, h = context.entry.height;
  Picture p(w, h);
  SceneLayout layout;
  layout.horizon = 0.66f;
  layout.ground = 0.84f;
  layout.seed = 71;
  PaintBattlefield(p, layout);
  // The title in the calm sky, and who made it at the foot.
  const int logo = w / 8;
  context.text.DrawBig(p, w / 2, h * 2 / 9, TextCenter, "BARROWGUN", LogoStyle(logo));
  context.text.DrawBig(p, w / 2, h * 2 / 9 + logo + logo / 2, TextCenter, "TURN-BASED ARTILLERY", Caption(std::max(9, logo / 3), Hex(0xF2C890)));
  p.FillRect(0, h - 18, w, h, Hex(0x000000), 0.55f);
  context.text.DrawBig(p, w / 2, h - 15, TextCenter, "A MARW GAME", Caption(10, kSteelShine));
  p.ToSurface(out);
}

void PaintTitle(ArtContext& context, Surface& out) {
  const int w = context.entry.width, h = context.entry.height;
  const bool portrait = h > w;
  Picture p(w, h);
  SceneLayout layout;
  layout.horizon = portrait ? 0.72f : 0.7f;
  layout.ground = portrait ? 0.86f : 0.87f;
  layout.seed = portrait ? 73 : 72;
  PaintBattlefield(p, layout);
  // A band of shade where the menu is read.
  for (int y = 0; y < h; ++y) {
    const float t = std::fabs((y + 0.5f) / h - 0.5f) * 2.0f;
    p.FillRect(0, y, w, y + 1, Hex(0x05060C), 0.28f * (1.0f - t));
  }
  const int logo = std::min(w / 8, 72);
  context.text.DrawBig(p, w / 2, portrait ? h / 12 : h / 16, TextCenter, "BARROWGUN", LogoStyle(logo));
  p.ToSurface(out);
}

void PaintSteel(ArtContext& context, Surface& out) {
  Picture p(context.entry.width, context.entry.height);
  BrushedSteel(p, Hex(0x3A4248), 81, context.entry.width / 2);
  p.ToSurface(out);
}

void PaintDepotBackdrop(ArtContext& context, Surface& out) {
  const int w = context.entry.width, h = context.entry.height;
  Picture p(w, h);
  BrushedSteel(p, Hex(0x2A3136), 91, 0);
  // Frame, and a rule with hazard stripes under the header.
  RaisedPlate(p, 0, 0, w, 6, kSteelMid, 2);
  RaisedPlate(p, 0, h - 6, w, h, kSteelMid, 2);
  RaisedPlate(p, 0, 0, 6, h, kSteelMid, 2);
  RaisedPlate(p, w - 6, 0, w, h, kSteelMid, 2);
  for (int y = 52; y < 60; ++y)
    for (int x = 6; x < w - 6; ++x) p.At(x, y) = ((x + y) / 8) % 2 ? Hex(0xE0B020) : Hex(0x141414);
  p.FillRect(6, 51, w - 6, 52, kSteelDeep);
  p.FillRect(6, 60, w - 6, 61, kSteelDeep);
  p.ToSurface(out);
}

}  // namespace content
