#include "content/land/land_table_check.h"

#include "battle/land_table.h"
#include "battle/weather.h"
#include "content/land/land_texture.h"
#include "content/land/stage_catalogue.h"

namespace content {

std::string CheckLandTable(const std::string& text) {
  for (int i = 0; i < kStageCount; ++i) {
    const std::string section = BackgroundFileName(i);
    std::string copy = text;  // the reader marks the section's end in place
    GrowArray<LandRow> rows;
    if (ReadLandSection(copy.data(), section.c_str(), rows) < 0) return section + ": no section";
    int layers = 0;
    bool hailSeen = false;
    for (i32 r = 0; r < rows.m_count; ++r) {
      const LandRow& row = rows.m_data[r];
      if (row.kind == LandRowWeather) {
        if (row.weather == WeatherNone) return section + ": a weather word the game does not know";
        if (row.chance < 1 || row.chance > 100) return section + ": a weather chance outside 1..100";
        // Snow that rolled keeps a later hail row from falling; a snow row
        // after a hail row would let both fall at once.
        if (row.weather == WeatherSnow && hailSeen) return section + ": snow after hail";
        hailSeen |= row.weather == WeatherHail;
        continue;
      }
      ++layers;
      if (!FindLandTexture(row.texture.CStr())) return section + ": no texture " + row.texture.CStr();
    }
    if (layers < 1) return section + ": no layers";
    if (layers != Stages()[i].LayerCount()) return section + ": layers lost on the way";
  }
  return "";
}

}  // namespace content
