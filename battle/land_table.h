// land.txt: one section per background picture, named as the picture
// ("bg\07.jpg"), whose every line (the first one too) is a row of
// tab-separated fields:
//   <texture file name> TAB <depth>          a layer, top layer first; the
//                                            texture is "land\" + name; the
//                                            depth (rows, 0..255) may be left out
//   weather TAB rain|snow|dust|hail TAB <chance in per cent>
// A "weather" row without exactly three fields is ignored. The section is
// found at the FIRST occurrence of its name anywhere in the text (the
// table reader's rule), so the file holds nothing but sections.
//
// Limits: at most kMaxLandLayers layer rows are kept (later ones are
// ignored); lines longer than the table reader's limit end the section.
#pragma once

#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "platform/types.h"

constexpr i32 kMaxLandLayers = 16;
constexpr char kLandTableName[] = "land.txt";
constexpr char kLandTexturePrefix[] = "land\\";

enum LandRowKind : i32 {
  LandRowLayer = 0,
  LandRowWeather = 1,
};

struct LandRow {
  i32 kind = LandRowLayer;
  String texture;     // layer: the file name under "land\"
  u8 depth = 0;       // layer
  i32 weather = 0;    // weather: a WeatherType; 0 for a word the game does not know
  i32 chance = 0;     // weather: per cent
};

// The rows of the named section, in file order, appended to `rows`. 1, or -1
// when the section is missing (the text is left as it was either way).
i32 ReadLandSection(char* text, const char* sectionName, GrowArray<LandRow>& rows);
