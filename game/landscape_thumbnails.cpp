// The thumbnails of the Define Landscapes screen: each catalogue entry's
// background, shrunk to a sixth of the screen's height.
#include "battle/landscape_catalogue.h"
#include "engine/resources/resource_factories.h"
#include "game/landscape_thumbnails.h"

HRESULT LoadLandscapeThumbnails(LandscapeCatalogue& catalogue, i32 screenHeight, const char* dataPath) {
  const i32 width = screenHeight / 6;
  const i32 height = width * 3 / 4;
  HRESULT result = S_OK;
  char name[kBackgroundNameSize];
  for (i32 i = 0; i < catalogue.Count(); ++i) {
    LandscapeEntry& entry = catalogue.Entry(i);
    BackgroundName(entry.backgroundIndex, name);
    result = LoadImageResource(name, entry.thumbnail, dataPath);
    if (FAILED(result)) break;
    entry.thumbnail.Resize(width, height, 0, ColorKey);
  }
  return result;
}

void FreeLandscapeThumbnails(LandscapeCatalogue& catalogue) {
  for (i32 i = 0; i < catalogue.Count(); ++i) catalogue.Entry(i).thumbnail.Free();
}
