// The battlefield at dusk that the splash and title pictures show: sky,
// sun, far mountains, hills, cratered ground, two tanks trading fire, a
// shell's arc and its explosion. Painted for any size and shape.
#pragma once

#include "content/images/picture.h"

namespace content {

struct SceneLayout {
  float horizon = 0.62f;  // of the height: where the mountains stand
  float ground = 0.80f;   // of the height: the foreground's crest line
  uint32_t seed = 1;
};

void PaintBattlefield(Picture& p, const SceneLayout& layout);

}  // namespace content
