// The popup skin: the "vesk" frame (a 3 x 3 sheet whose thirds are the
// corners, edges and inside of every message box), the button sheet, and
// the two speech-bubble tails. Black is transparent in all of them.
//
// Sizes follow the popup widget's rules: the frame is 30 x 30 (10-pixel
// corners), the button 18 x 18, and each tail 10 x 20, as wide as the
// frame's centre and tall enough to reach over the frame's edge: the up
// tail's lower half and the down tail's upper half repeat the edge they
// replace, opened where the pointer joins the inside.
#pragma once

#include "engine/graphics/surface.h"

namespace content {

constexpr int kDialogSkinSize = 30;
constexpr int kButtonSkinSize = 18;
constexpr int kTailWidth = 10;
constexpr int kTailHeight = 20;

void DrawDialogSkin(Surface& out);
void DrawButtonSkin(Surface& out);
void DrawTail(Surface& out, bool pointsUp);

}  // namespace content
