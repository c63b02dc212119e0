#include "content/widgets/popup_skin_art.h"

#include <algorithm>
#include <cmath>

#include "content/widgets/art_canvas.h"
#include "content/widgets/widget_palette.h"

namespace content {
namespace {

constexpr float kDialogRadius = 4.0f;
constexpr float kButtonRadius = 3.0f;

// The frame's rings from the outside in: a near-black rim, brass trim, a
// steel bevel (lit on the top and left edges), an inner shadow, then the
// dark inside that text is read on.
u16 FrameRing(float depth, bool litSide) {
  if (depth < 0.0f) return 0x0000;
  switch (static_cast<int>(depth)) {
    case 0: return kNearBlack;
    case 1: return litSide ? kBrass : kBrassDark;
    case 2: return litSide ? kSteelLight : kSteelMid;
    case 3: return kSteelShadow;
    default: return kSteelDark;
  }
}

// The button: an olive plate with a raised bevel.
u16 ButtonRing(float depth, bool litSide) {
  if (depth < 0.0f) return 0x0000;
  switch (static_cast<int>(depth)) {
    case 0: return kNearBlack;
    case 1: return litSide ? kOliveLight : kOliveShadow;
    case 2: return litSide ? Mix565(kOliveLight, kOliveFace, 0.5f) : kOliveDark;
    default: return kOliveFace;
  }
}

// Top and left edges catch the light.
bool LitSide(int x, int y, int w, int h) {
  const int nearest = std::min({x, y, w - 1 - x, h - 1 - y});
  return nearest == x || nearest == y;
}

}  // namespace

void DrawDialogSkin(Surface& out) {
  const int n = kDialogSkinSize;
  out.Create(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      out.PutPixel(x, y, FrameRing(RoundedRectDepth(x, y, n, n, kDialogRadius), LitSide(x, y, n, n)));
  // A rivet in each corner piece, clear of the text that starts at the
  // corner's inner edge.
  for (int cy : {5, n - 7})
    for (int cx : {5, n - 7}) Rivet(out, cx, cy);
}

void DrawButtonSkin(Surface& out) {
  const int n = kButtonSkinSize;
  out.Create(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      out.PutPixel(x, y, ButtonRing(RoundedRectDepth(x, y, n, n, kButtonRadius), LitSide(x, y, n, n)));
}

void DrawTail(Surface& out, bool pointsUp) {
  out.Create(kTailWidth, kTailHeight);
  // Drawn pointing up, mirrored for the down tail. Rows 10..19 lie over the
  // frame's edge (depth = row - 10); rows 0..9 hold the pointer, a triangle
  // with its tip at the top centre that widens by one pixel each row. Where
  // the two overlap the deeper one wins, so the pointer opens into the inside.
  const float slope = 0.5f;
  const float perpendicular = 1.0f / std::sqrt(1.0f + slope * slope);
  const float centre = kTailWidth / 2.0f;
  for (int row = 0; row < kTailHeight; ++row) {
    const float halfWidth = (static_cast<float>(row) + 0.5f) * slope;
    for (int x = 0; x < kTailWidth; ++x) {
      const float pointer = (halfWidth - std::fabs(static_cast<float>(x) + 0.5f - centre)) * perpendicular;
      const float edge = static_cast<float>(row - kTailWidth);
      const int y = pointsUp ? row : kTailHeight - 1 - row;
      out.PutPixel(x, y, FrameRing(std::max(pointer, edge), pointsUp));
    }
  }
}

}  // namespace content
