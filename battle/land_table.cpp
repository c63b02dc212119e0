/*
 * Parses one land.txt section into LandRow records. The table reader finds the section's lines,
 * each line is split on tabs, and its first field decides whether it becomes a weather row or a
 * layer row.
 */
#include "battle/land_table.h"

#include <algorithm>

#include "battle/weather.h"
#include "engine/base/config_text.h"
#include "engine/base/text_table.h"

namespace {

i32 WeatherOfWord(const String& word) {
  if (word.Equals("rain")) return WeatherRain;
  if (word.Equals("snow")) return WeatherSnow;
  if (word.Equals("dust")) return WeatherDust;
  if (word.Equals("hail")) return WeatherHail;
  return WeatherNone;
}

// "%d" of a field: a number at its start, 0 when there is none.
i32 NumberOf(const String& field) {
  i32 value = 0;
  // A field with no leading number gives 0, so an unreadable chance or depth becomes 0.
  if (!ParseInt(field.CStr(), &value)) value = 0;
  return value;
}

}  // namespace

i32 ReadLandSection(char* text, const char* sectionName, GrowArray<LandRow>& rows) {
  char* start = nullptr;
  char* end = nullptr;
  GrowArray<String> lines;
  GrowArray<String> columns;
  if (ReadTableSection(text, sectionName, &start, &end, lines, columns) < 0) return -1;
  RestoreSectionEnd(end);
  i32 layers = 0;
  for (i32 i = 0; i < lines.m_count; ++i) {
    GrowArray<String> fields;
    SplitText(lines.m_data[i].CStr(), "\t", fields);
    if (fields.m_count < 1) continue;
    LandRow row;
    if (fields.m_data[0].Equals("weather")) {
      if (fields.m_count != 3) continue;
      row.kind = LandRowWeather;
      row.weather = WeatherOfWord(fields.m_data[1]);
      row.chance = NumberOf(fields.m_data[2]);
    } else {
      // Only layer rows count toward the limit; weather rows are never limited.
      if (layers >= kMaxLandLayers) continue;
      ++layers;
      row.kind = LandRowLayer;
      row.texture = fields.m_data[0];
      // The depth is clamped to 0..255 before the narrowing cast, so 300 becomes 255 and -4
      // becomes 0.
      row.depth = static_cast<u8>(fields.m_count > 1 ? std::clamp(NumberOf(fields.m_data[1]), 0, 255) : 0);
    }
    // Stops when the array cannot grow; the function still returns 1.
    if (!rows.Add(row)) break;
  }
  return 1;
}
