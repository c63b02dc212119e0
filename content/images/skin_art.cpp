// The depot's button frame (keyed). The depot cuts it with a centre tile of
// 16 x 16 pixels, so the corners are what is left on each side: small, since
// the buttons of the half-size depot are barely a line of small text high.
// The centre rows repeat downwards and the centre columns sideways, cut
// anywhere: every shade that changes along an edge lives in the corner rows
// and columns only.
#include <cmath>

#include "content/images/image_catalogue.h"

namespace content {
namespace {

using namespace palette;

constexpr int kDepotTile = 16;

// Distance from the pixel centre to a rounded rectangle's outline; negative inside.
float RoundedDistance(float x, float y, float w, float h, float radius) {
  const float qx = std::fabs(x - w / 2.0f) - (w / 2.0f - radius), qy = std::fabs(y - h / 2.0f) - (h / 2.0f - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

void PaintDepotButtonSkin(ArtContext& context, Surface& out) {
  // An amber-rimmed steel key: a dark outline, the rim lit amber on the top
  // and the sides and darker along the bottom, the face lighter in the top
  // corner rows and darker in the bottom ones.
  const int w = context.entry.width, h = context.entry.height;
  const int corner = (h - kDepotTile) / 2;
  const float radius = corner - 0.5f;
  out.Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float d = RoundedDistance(x + 0.5f, y + 0.5f, static_cast<float>(w), static_cast<float>(h), radius);
      const bool topRows = y < corner, bottomRows = y >= h - corner;
      Color c = kSteel;
      if (d > -1.0f) c = kOutline;
      else if (d > -2.0f) c = bottomRows ? kAmberDark : kAmber;
      else if (topRows) c = Mix(kSteel, kSteelShine, 0.35f);
      else if (bottomRows) c = Mix(kSteel, kSteelDeep, 0.5f);
      // Flat colours, not dithered: a dither pattern would seam where the
      // centre tile is cut.
      out.pixels[y * w + x] = d > 0.0f ? ColorKey : To565(c);
    }
}

}  // namespace content
