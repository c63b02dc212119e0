// The depot's button frame, cut into 3 x 3 tiles of 16 pixels (keyed): the
// centre tile repeats both ways and the edge tiles along their edge, so
// those are painted flat in the direction they repeat.
#include <cmath>

#include "content/images/image_catalogue.h"

namespace content {
namespace {

using namespace palette;

constexpr Color kWhite = Hex(0xFFFFFF);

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
