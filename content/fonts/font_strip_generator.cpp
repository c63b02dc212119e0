// Build step: renders the game's font strips.
//
//   font_strip_generator <font folder>... <output folder>
//
// Writes "<output folder>/<name>.bmp" for every font of the catalogue.
#include <cstdio>
#include <string>
#include <vector>

#include "content/common/bmp_writer.h"
#include "content/fonts/font_catalog.h"
#include "content/fonts/font_strip.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <font folder>... <output folder>\n", argv[0]);
    return 2;
  }
  // Every argument between the program name and the last is a font folder, searched in the order
  // given.
  const std::vector<std::string> fontDirs(argv + 1, argv + argc - 1);
  const std::string outDir = argv[argc - 1];
  for (size_t i = 0; i < content::kFontCatalogSize; ++i) {
    const content::FontSpec& spec = content::kFontCatalog[i];
    content::GlyphStrip strip;
    std::string error;
    // The first failure stops the run with exit 1, and strips already written stay.
    if (!content::MakeFontStrip(spec, fontDirs, strip, error)) {
      std::fprintf(stderr, "font_strip_generator: %s: %s\n", spec.name, error.c_str());
      return 1;
    }
    const std::string path = outDir + "/" + spec.name + ".bmp";
    // WriteBmp24 only opens the file, so the output folder must already exist.
    if (!content::WriteBmp24(path, strip.image)) {
      std::fprintf(stderr, "font_strip_generator: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
