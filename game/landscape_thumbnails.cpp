// The thumbnails of the Define Landscapes screen: each catalogue entry's
// background, shrunk to a sixth of the screen's height.
#include "battle/landscape_catalogue.h"
#include "engine/resources/resource_factories.h"
#include "game/game_application.h"

HRESULT GameApplication::LoadLandscapeThumbnails() {
  const i32 width = m_screenHeight / 6;
  const i32 height = width * 3 / 4;
  HRESULT result = S_OK;
  char name[kBackgroundNameSize];
  for (i32 i = 0; i < m_landscapeCatalogue.Count(); ++i) {
    LandscapeEntry& entry = m_landscapeCatalogue.Entry(i);
    BackgroundName(entry.backgroundIndex, name);
    result = LoadImageResource(name, entry.thumbnail, m_dataPath.CStr());
    if (FAILED(result)) break;
    entry.thumbnail.Resize(width, height, 0, ColorKey);
  }
  return result;
}

void GameApplication::FreeLandscapeThumbnails() {
  for (i32 i = 0; i < m_landscapeCatalogue.Count(); ++i) m_landscapeCatalogue.Entry(i).thumbnail.Free();
}
