// The thumbnails of the Define Landscapes screen: each catalogue entry's
// background, a sixth of the screen's height wide and 3/4 of that high.
#pragma once

#include "platform/types.h"

class LandscapeCatalogue;

// The result of the last load (they stop at the first failure).
HRESULT LoadLandscapeThumbnails(LandscapeCatalogue& catalogue, i32 screenHeight, const char* dataPath);
void FreeLandscapeThumbnails(LandscapeCatalogue& catalogue);
