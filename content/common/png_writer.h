// A minimal PNG writer for pictures meant for people (the contact sheet):
// 8-bit RGB, no interlace, deflate "stored" blocks, so it needs no zlib.
// Files are larger than a compressing writer's; fine for a review sheet.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace content {

// rgb holds width x height x 3 bytes, rows top to bottom.
std::vector<uint8_t> EncodePngRgb(std::span<const uint8_t> rgb, int width, int height);

}  // namespace content
