// make_land OUT_DIR: the battle's land content into OUT_DIR under the names
// the game asks for: land.txt, the 25 backgrounds "bg\00.jpg".."bg\24.jpg"
// and every layer texture "land\<name>.bmp". Fails when land.txt does not
// read back as the game reads it.
#include <cstdio>
#include <string>
#include <vector>

#include "content/common/file_output.h"
#include "content/images/image_catalogue.h"
#include "content/land/land_table_check.h"
#include "content/land/land_texture.h"
#include "content/land/stage_catalogue.h"

namespace {

bool WriteImage(const std::string& out, const std::string& name, const content::Picture& picture,
                content::ResourceFormat format) {
  Surface image;
  picture.ToSurface(image);
  const std::vector<uint8_t> bytes = content::EncodeImage(image, format);
  return !bytes.empty() && content::WriteFileBytes(content::HostPathUnder(out, name), bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_land OUT_DIR\n");
    return 2;
  }
  const std::string out = argv[1];
  int failures = 0;
  const std::string table = content::LandTableText();
  const std::string problem = content::CheckLandTable(table);
  if (!problem.empty()) {
    std::fprintf(stderr, "make_land: land.txt: %s\n", problem.c_str());
    return 1;
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(table.data());
  if (!content::WriteFileBytes(content::HostPathUnder(out, "land.txt"), {bytes, table.size()})) ++failures;
  for (const content::TextureRecipe& recipe : content::LandTextures()) {
    const std::string name = "land\\" + std::string(recipe.name);
    if (!WriteImage(out, name, content::PaintLandTexture(recipe), content::ResourceFormat::Bmp)) ++failures;
  }
  for (int i = 0; i < content::kStageCount; ++i) {
    content::Picture sky(content::kBackgroundWidth, content::kBackgroundHeight);
    content::PaintSky(sky, content::Stages()[i].sky);
    if (!WriteImage(out, content::BackgroundFileName(i), sky, content::ResourceFormat::Jpeg)) ++failures;
  }
  return failures ? 1 : 0;
}
