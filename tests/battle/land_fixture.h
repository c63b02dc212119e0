// A small land for the landscape tests: 40 x 30, land of one colour (A) on a
// backdrop of another (B), and fixed seeds for both random streams.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/landscape.h"
#include "engine/graphics/surface.h"
#include "platform/random.h"

namespace land_test {

constexpr u16 kLand = 0x8410;  // A
constexpr u16 kSky = 0x001F;   // B
constexpr i32 kW = 40;
constexpr i32 kH = 30;

class LandFixture : public ::testing::Test {
 protected:
  plat::Random m_random{7};
  plat::Random m_fx{11};
  Landscape m_land{m_random, m_fx};
  Surface m_backdrop;
  Surface m_texture;

  void SetUp() override {
    ASSERT_TRUE(m_backdrop.Create(kW, kH));
    m_backdrop.Fill(kSky);
    ASSERT_TRUE(m_texture.Create(1, 1));
    m_texture.Fill(kLand);
    ASSERT_TRUE(m_land.Create(kW, kH, &m_backdrop));
  }

  // Every column's top at `top`, land below it: the image and the tops agree,
  // and they count as sent (or received) as they are.
  void MakeFlat(i32 top) { MakeProfile(std::vector<i32>(kW, top)); }

  void MakeProfile(const std::vector<i32>& tops) {
    ASSERT_EQ(static_cast<i32>(tops.size()), m_land.Width());
    for (i32 x = 0; x < m_land.Width(); ++x) {
      m_land.m_tops.m_data[x] = static_cast<i16>(tops[x]);
      m_land.m_sentHeights.m_data[x] = static_cast<i16>(tops[x]);
      for (i32 y = 0; y < m_land.Height(); ++y) m_land.PutLand(x, y, y < tops[x] ? kSky : kLand);
    }
    m_land.MarkColumnsChanged(0, m_land.Width() - 1);
  }

  i32 Top(i32 x) const { return m_land.m_tops.m_data[x]; }
  u16 Pixel(i32 x, i32 y) const { return m_land.LandPixel(x, y); }

  std::vector<i32> Tops() const {
    return std::vector<i32>(m_land.m_tops.m_data, m_land.m_tops.m_data + m_land.m_tops.m_count);
  }

  // Sky above each top and land from it down: the picture the tops describe.
  // Returns the first column that disagrees, or -1.
  i32 FirstColumnDisagreeingWithTops() const {
    for (i32 x = 0; x < m_land.Width(); ++x)
      for (i32 y = 0; y < m_land.Height(); ++y)
        if (Pixel(x, y) != (y < Top(x) ? kSky : kLand)) return x;
    return -1;
  }

  // Updates until nothing falls and nothing settles, at most `frames` times.
  i32 RunUntilQuiet(float dt, i32 frames) {
    for (i32 i = 0; i < frames; ++i) {
      if (m_land.m_fallingColumns.m_count == 0 && m_land.m_fallingPixels.m_count == 0 && !m_land.m_unsettled)
        return i;
      m_land.Update(dt);
    }
    return frames;
  }

  // Rows of the picture as text: '#' land, '.' sky, '?' anything else.
  std::string Picture() const {
    std::string out;
    for (i32 y = 0; y < m_land.Height(); ++y) {
      for (i32 x = 0; x < m_land.Width(); ++x) {
        const u16 p = Pixel(x, y);
        out += p == kLand ? '#' : p == kSky ? '.' : '?';
      }
      out += '\n';
    }
    return out;
  }
};

}  // namespace land_test
