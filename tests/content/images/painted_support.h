// The images the content generators paint, each painted once per test
// program when first asked for and kept: the image tests look at them as
// the game will load them.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/graphics/surface.h"

namespace testing_support {

// Name -> painted image, for every manifest image that has a painter and
// came out at its manifest size.
const std::map<std::string, const Surface*>& PaintedImages();

// The painted image of that name; an empty Surface (and a test failure) when
// there is none.
const Surface& PaintedImage(const std::string& name);

inline u16 PixelAt(const Surface& s, int x, int y) { return s.pixels[y * s.width + x]; }

}  // namespace testing_support
