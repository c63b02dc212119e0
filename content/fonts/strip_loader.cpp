/*
 * Reads the whole strip file into memory and decodes it as BMP into 16-bit pixels. It then hands
 * them to the font and builds the font's glyph table, giving false at the first step that fails.
 */
#include "content/fonts/strip_loader.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/graphics/image_codecs.h"

namespace content {

bool LoadFontStripFile(const std::string& path, BitmapFont& font) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::vector<u8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  u16* pixels = nullptr;
  i32 width = 0;
  i32 height = 0;
  if (DecodeBmp(bytes.data(), static_cast<u32>(bytes.size()), &pixels, &width, &height) != 0) return false;
  font.AttachPixels(pixels, width, height, true);
  return font.LoadGlyphTable();
}

}  // namespace content
