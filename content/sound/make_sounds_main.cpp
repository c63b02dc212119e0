// make_sounds OUT_DIR: synthesises every sound effect of the manifest into
// OUT_DIR/sound/<name>.wav. Fails when a manifest sound has no recipe.
#include <cstdio>
#include <string>

#include "content/common/file_output.h"
#include "content/manifest/resource_manifest.h"
#include "content/sound/sound_catalogue.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds OUT_DIR\n");
    return 2;
  }
  const std::string out = argv[1];
  int failures = 0;
  for (const content::ResourceEntry& entry : content::ResourceManifest()) {
    if (entry.format != content::ResourceFormat::Wave) continue;
    const content::SoundRecipe* recipe = content::FindSoundRecipe(content::LeafName(entry.name));
    if (!recipe) {
      std::fprintf(stderr, "make_sounds: no recipe for %.*s\n", static_cast<int>(entry.name.size()), entry.name.data());
      ++failures;
      continue;
    }
    if (!content::WriteFileBytes(content::HostPathUnder(out, entry.name), content::RenderSound(*recipe))) ++failures;
  }
  return failures ? 1 : 0;
}
