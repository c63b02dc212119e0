// The 25 battle stages: for each background number its sky and distant
// land, the layers of ground land.txt gives it (top layer first) and the
// weather that may fall there. The land table, the backgrounds and the
// texture list are all made from this one table.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "content/land/sky_painter.h"

namespace content {

constexpr int kStageCount = 25;
constexpr int kBackgroundWidth = 960;
constexpr int kBackgroundHeight = 360;

struct StageLayer {
  std::string_view texture;  // under "land\"
  int depth;                 // rows below the boundary above (unused for the last layer)
};

struct StageWeather {
  std::string_view word;  // rain, snow, dust or hail
  int chance;             // per cent
};

struct Stage {
  std::string_view title;  // what it shows, for people reading the table
  SkyRecipe sky;
  StageLayer layers[4];
  StageWeather weather[2];

  int LayerCount() const;
  int WeatherCount() const;
};

// Stage i has background i.
std::span<const Stage> Stages();

// "bg\07.jpg" for 7.
std::string BackgroundFileName(int index);

// land.txt: one section per stage, named as its picture, CR LF lines.
std::string LandTableText();

}  // namespace content
