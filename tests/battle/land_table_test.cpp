// Reading a background's section of land.txt.
#include "battle/land_table.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/weather.h"

namespace {

// Row mirrors LandRow but holds the texture as a std::string, so whole vectors of rows compare
// with ==.
struct Row {
  i32 kind;
  std::string texture;
  i32 depth;
  i32 weather;
  i32 chance;
  bool operator==(const Row&) const = default;
};

// The text is taken by value because ReadLandSection works on a writable buffer. It writes into it
// while parsing and puts the section's "}" back afterwards.
std::vector<Row> Read(std::string text, const char* section, i32* result = nullptr) {
  GrowArray<LandRow> rows;
  const i32 r = ReadLandSection(text.data(), section, rows);
  if (result) *result = r;
  std::vector<Row> out;
  for (i32 i = 0; i < rows.m_count; ++i) {
    const LandRow& row = rows.m_data[i];
    out.push_back({row.kind, row.texture.CStr(), row.depth, row.weather, row.chance});
  }
  return out;
}

// The section starts at the first line after "{". A blank line is skipped, CRLF endings are
// accepted, a layer without a depth gets 0, and a weather row keeps an empty texture.
TEST(LandTable, EveryLineOfTheSectionIsARowTheFirstOneToo) {
  const std::string text =
      "bg\\06.jpg\n{\nsand.bmp\t2\n}\n"
      "bg\\07.jpg\r\n{\r\ngrass.bmp\t4\r\n\r\ndirt.bmp\t32\r\nrock.bmp\t40\r\nbedrock.bmp\r\n"
      "weather\train\t35\r\n}\r\n";
  const std::vector<Row> expected = {{LandRowLayer, "grass.bmp", 4, 0, 0},
                                     {LandRowLayer, "dirt.bmp", 32, 0, 0},
                                     {LandRowLayer, "rock.bmp", 40, 0, 0},
                                     {LandRowLayer, "bedrock.bmp", 0, 0, 0},
                                     {LandRowWeather, "", 0, WeatherRain, 35}};
  EXPECT_EQ(Read(text, "bg\\07.jpg"), expected);
  EXPECT_EQ(Read(text, "bg\\06.jpg"), (std::vector<Row>{{LandRowLayer, "sand.bmp", 2, 0, 0}}));
}

TEST(LandTable, FieldsAreReadAsTheRulesSay) {
  struct Case {
    const char* line;
    std::vector<Row> rows;
  };
  // A depth is clamped to 0 .. 255. Text that is not a number reads as 0, and leading digits are
  // read up to the first non-digit. An unknown weather name keeps its row as WeatherNone with its
  // chance. A weather line needs exactly three fields and is dropped otherwise.
  const Case cases[] = {
      {"a.bmp\t300", {{LandRowLayer, "a.bmp", 255, 0, 0}}},  // depths are bytes
      {"a.bmp\t-4", {{LandRowLayer, "a.bmp", 0, 0, 0}}},
      {"a.bmp\tdeep", {{LandRowLayer, "a.bmp", 0, 0, 0}}},
      {"a.bmp\t12 rows", {{LandRowLayer, "a.bmp", 12, 0, 0}}},
      {"weather\tsnow\t60", {{LandRowWeather, "", 0, WeatherSnow, 60}}},
      {"weather\tdust\t20", {{LandRowWeather, "", 0, WeatherDust, 20}}},
      {"weather\thail\t5", {{LandRowWeather, "", 0, WeatherHail, 5}}},
      {"weather\tfog\t50", {{LandRowWeather, "", 0, WeatherNone, 50}}},  // rolls, sets nothing
      {"weather\train", {}},
      {"weather\train\t5\t6", {}},
      {"weather", {}},
  };
  for (const Case& c : cases) {
    // Each line becomes the only row of its own section.
    const std::string text = std::string("bg\\01.jpg\n{\n") + c.line + "\n}\n";
    EXPECT_EQ(Read(text, "bg\\01.jpg"), c.rows) << c.line;
  }
}

TEST(LandTable, AMissingSectionIsReportedAndTheTextLeftAsItWas) {
  std::string text = "bg\\01.jpg\n{\na.bmp\t1\n}\n";
  const std::string before = text;
  i32 result = 0;
  EXPECT_TRUE(Read(text, "bg\\02.jpg", &result).empty());
  EXPECT_EQ(result, -1);
  GrowArray<LandRow> rows;
  // Finding the section returns 1 here.
  EXPECT_EQ(ReadLandSection(text.data(), "bg\\01.jpg", rows), 1);
  EXPECT_EQ(text, before);  // the section's "}" is put back
  std::string open = "bg\\01.jpg\n{\na.bmp\t1\n";  // no "}"
  // A section that is never closed is reported as −1, the same as a missing one.
  EXPECT_EQ(ReadLandSection(open.data(), "bg\\01.jpg", rows), -1);
}

// Forty layers alternate with forty weather rows. Only the layers are capped at kMaxLandLayers;
// every weather row is kept.
TEST(LandTable, OnlySoManyLayersAreKept) {
  std::string text = "bg\\01.jpg\n{\n";
  for (i32 i = 0; i < 40; ++i) text += "l" + std::to_string(i) + ".bmp\t1\nweather\train\t1\n";
  text += "}\n";
  i32 layers = 0, weather = 0;
  for (const Row& row : Read(text, "bg\\01.jpg")) (row.kind == LandRowLayer ? layers : weather)++;
  EXPECT_EQ(layers, kMaxLandLayers);
  EXPECT_EQ(weather, 40);
}

}  // namespace
