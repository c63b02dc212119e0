// Our own marks: the maker's badge (about page, over fireworks), the engine
// mark added onto the title screen and the about page, the composer's name,
// and the picture of the control panel.
#include <cmath>

#include "content/images/image_catalogue.h"

namespace content {
namespace {

using namespace palette;

constexpr Color kWhite = Hex(0xFFFFFF);
constexpr Color kCorvaleBlue = Hex(0x48B8FF);

TextPainter::BigText Style(const char* face, int size, Color top, Color bottom, float outline, int spacing) {
  TextPainter::BigText s;
  s.face = face;
  s.pixelSize = size;
  s.top = top;
  s.bottom = bottom;
  s.outline = kOutline;
  s.outlineWidth = outline;
  s.spacing = spacing;
  return s;
}

// The same text as a white mask, for the key: fill and outline together.
TextPainter::BigText MaskOf(TextPainter::BigText s) {
  s.top = s.bottom = s.outline = kWhite;
  s.shadowAlpha = 0.0f;
  return s;
}

// Additive art: the drawing, plus a blurred copy of it for the glow.
void Glowing(Picture& p, float glow, int radius) {
  Picture halo = p;
  halo.Blur(radius);
  p.AddPicture(halo, glow);
}

}  // namespace

void PaintMakerLogo(ArtContext& context, Surface& out) {
  const int w = context.entry.width, h = context.entry.height;
  Picture p(w, h, kOutline), mask(w, h);
  // A rounded steel badge with an amber rim...
  const float cx = w / 2.0f, cy = h / 2.0f, rx = w / 2.0f - 1.0f, ry = h / 2.0f - 1.0f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      const float d = std::pow(std::pow(std::fabs(dx), 4.0f) + std::pow(std::fabs(dy), 4.0f), 0.25f);  // a squircle
      if (d > 1.0f) continue;
      mask.At(x, y) = kWhite;
      const float edge = (1.0f - d) * std::min(rx, ry);
      Color c = Mix(kSteelMid, kSteelDeep, (y + 0.5f) / h);
      if (edge < 1.2f) c = kOutline;
      else if (edge < 3.5f) c = Mix(kAmber, kAmberDark, (y + 0.5f) / h);
      else if (edge < 4.5f) c = kSteelDeep;
      p.At(x, y) = c;
    }
  // ...with the name across it and a line beneath.
  const TextPainter::BigText name = Style("DejaVuSansCondensed-Bold.ttf", h * 2 / 5, Hex(0xFFE8A8), kAmber, 2.0f, 2);
  context.text.DrawBig(p, w / 2, h / 5, TextCenter, "MARW", name);
  p.FillRect(w / 4, h * 7 / 10, w * 3 / 4, h * 7 / 10 + 2, kAmber);
  context.text.DrawBig(p, w / 2, h * 3 / 4, TextCenter, "GAMES", Style("DejaVuSans-Bold.ttf", h / 8, kSteelShine, kSteelShine, 0.0f, 4));
  p.ToSurface(out);
  ApplyKeyMask(out, mask, ColorKey);
}

void PaintTitleLogo(ArtContext& context, Surface& out) {
  // Added onto the title in the bottom-right corner: the engine's name in
  // blue light, on black (black adds nothing).
  const int w = context.entry.width, h = context.entry.height;
  Picture p(w, h);
  TextPainter::BigText name = Style("DejaVuSansCondensed-Bold.ttf", h / 2, ScaleColor(kCorvaleBlue, 0.9f), ScaleColor(kCorvaleBlue, 0.55f), 0.0f, 2);
  context.text.DrawBig(p, w / 2, h / 6, TextCenter, "CORVALE", name);
  p.FillRect(w / 8, h * 3 / 4, w * 7 / 8, h * 3 / 4 + 1, ScaleColor(kCorvaleBlue, 0.5f));
  Glowing(p, 0.8f, 2);
  p.ToSurface(out);
}

void PaintEngineLogo(ArtContext& context, Surface& out) {
  // The about page adds it at the left: a ring mark and the engine's name.
  const int w = context.entry.width, h = context.entry.height;
  Picture p(w, h);
  const float r = h * 0.38f, cx = r + 4.0f, cy = h / 2.0f;
  for (int k = 0; k < 12; ++k) {  // a toothed ring
    const float a = k * 3.14159265f / 6.0f;
    p.Stroke(cx + std::cos(a) * r * 0.75f, cy + std::sin(a) * r * 0.75f, cx + std::cos(a) * r, cy + std::sin(a) * r, r * 0.28f,
             ScaleColor(kCorvaleBlue, 0.7f));
  }
  p.FillCircle(cx, cy, r * 0.78f, ScaleColor(kCorvaleBlue, 0.7f));
  p.FillCircle(cx, cy, r * 0.5f, Hex(0x000000));
  p.FillCircle(cx, cy, r * 0.22f, ScaleColor(kCorvaleBlue, 0.9f));
  const int textX = static_cast<int>(cx + r + 8.0f);
  context.text.DrawBig(p, textX, h / 10, 0, "CORVALE", Style("DejaVuSansCondensed-Bold.ttf", h / 2, Hex(0xD8F0FF), ScaleColor(kCorvaleBlue, 0.8f), 0.0f, 2));
  context.text.DrawBig(p, textX + 2, h * 2 / 3, 0, "ENGINE", Style("DejaVuSans.ttf", h / 5, ScaleColor(kCorvaleBlue, 0.8f), ScaleColor(kCorvaleBlue, 0.8f), 0.0f, 6));
  Glowing(p, 0.6f, 2);
  p.ToSurface(out);
}

void PaintComposerLogo(ArtContext& context, Surface& out) {
  const int w = context.entry.width, h = context.entry.height;
  Picture p(w, h, kOutline), mask(w, h);
  const TextPainter::BigText name = Style("DejaVuSans.ttf", h * 2 / 5, Hex(0xE8FFF8), Hex(0x5ED8C0), 1.5f, 3);
  context.text.DrawBig(p, w / 2, h / 8, TextCenter, "HALVORIN", name);
  context.text.DrawBig(mask, w / 2, h / 8, TextCenter, "HALVORIN", MaskOf(name));
  // A wave beneath: the tide of the album.
  auto wave = [&](float x) { return h * 0.8f + std::sin(x * 0.16f) * h * 0.08f; };
  for (int pass = 0; pass < 2; ++pass)  // the dark rim under the whole line first, then the line
    for (int x = 4; x < w - 4; ++x) {
      if (pass == 0) {
        mask.FillCircle(x + 0.5f, wave(x + 0.5f), 2.2f, kWhite, 1.0f, 0.01f);
        p.FillCircle(x + 0.5f, wave(x + 0.5f), 2.2f, kOutline, 1.0f, 0.01f);
      } else {
        p.FillCircle(x + 0.5f, wave(x + 0.5f), 1.2f, Hex(0x5ED8C0), 1.0f, 0.01f);
      }
    }
  p.ToSurface(out);
  ApplyKeyMask(out, mask, ColorKey);
}

void PaintControlsDiagram(ArtContext& context, Surface& out) {
  // The control panel as the battle shows it, each cell named.
  const int w = context.entry.width, h = context.entry.height;
  Picture back(w, h, kSteelDark);
  RaisedPlate(back, 0, 0, w, h, kSteelDark, 2);
  back.ToSurface(out);
  const ResourceEntry* cells[4] = {FindResource("gui\\guiTextBg.bmp"), FindResource("gui\\guiTextBg.bmp"),
                                  FindResource("gui\\angle bg.bmp"), FindResource("gui\\guiButton.bmp")};
  void (*paint[4])(ArtContext&, Surface&) = {PaintTextCell, PaintTextCell, PaintAngleCell, PaintFireCell};
  const char* labels[4] = {"Weapon", "Power", "Angle  Buy", "Fire  Menu"};
  for (int i = 0; i < 4; ++i) {
    ArtContext cellContext{context.text, *cells[i]};
    Surface cell;
    paint[i](cellContext, cell);
    const int x = 8 + (i % 2) * 92, y = 18 + (i / 2) * 40;
    out.Blit(cell, x, y);
    context.text.Draw(out, "UPF Silkscreen ReMix 8", x, y - 12, 0, labels[i]);
  }
  context.text.Draw(out, "UPF Silkscreen ReMix 8", w / 2, h - 12, TextCenter, "Tap a cell to open it");
}

}  // namespace content
