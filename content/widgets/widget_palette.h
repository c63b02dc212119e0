// The colours of the widget art: dark gunmetal and steel with olive-drab
// controls, brass trim and amber markings.
//
// Black (0x0000) is never used for a visible colour: it is the transparent
// key of the popup skins and the separator of the keyboard keys. Where a
// picture needs near-black, kNearBlack stands in.
#pragma once

#include "engine/graphics/pixel565.h"

namespace content {

constexpr u16 Rgb565(int r, int g, int b) {
  return Pack565(static_cast<u32>(r) >> 3, static_cast<u32>(g) >> 2, static_cast<u32>(b) >> 3);
}

constexpr u16 kNearBlack = Rgb565(10, 12, 12);

// Steel: frames, key caps, the keyboard case.
constexpr u16 kSteelShadow = Rgb565(22, 26, 30);
constexpr u16 kSteelDark = Rgb565(34, 40, 46);
constexpr u16 kSteelCase = Rgb565(46, 52, 58);
constexpr u16 kSteelMid = Rgb565(72, 80, 86);
constexpr u16 kSteelFace = Rgb565(92, 100, 106);
constexpr u16 kSteelLight = Rgb565(132, 140, 146);
constexpr u16 kSteelGleam = Rgb565(170, 176, 180);

// Olive drab: buttons and the special keys.
constexpr u16 kOliveShadow = Rgb565(38, 42, 20);
constexpr u16 kOliveDark = Rgb565(58, 64, 32);
constexpr u16 kOliveFace = Rgb565(82, 90, 48);
constexpr u16 kOliveLight = Rgb565(128, 136, 84);

// Trim and markings.
constexpr u16 kBrass = Rgb565(168, 146, 86);
constexpr u16 kBrassDark = Rgb565(104, 88, 48);
constexpr u16 kStencil = Rgb565(226, 222, 200);
constexpr u16 kAmber = Rgb565(250, 184, 40);
constexpr u16 kAmberDim = Rgb565(84, 64, 26);

static_assert(kNearBlack != 0 && kSteelShadow != 0 && kOliveShadow != 0, "black is reserved");

}  // namespace content
