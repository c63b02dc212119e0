/*
 * Fills and draws the weather particle list. Spawn tops the inherited list up to m_count, capped
 * at kParticleHardCap, taking positions from m_area and velocities and colours from the caller's
 * generator. Draw truncates each particle's position, subtracts the scroll offset, skips particles
 * near the edges and stamps a small shape for each kind. Both do nothing for a type outside
 * rain..hail.
 */
#include "battle/weather.h"

#include <algorithm>

#include "battle/float_to_int.h"
#include "battle/random_draws.h"
#include "engine/graphics/pixel565.h"
#include "engine/graphics/rgb565.h"
#include "engine/graphics/surface.h"

namespace {

constexpr float kWeatherLife = 1000.0f;
// RGB565 shades; each dust particle takes one of the five at random.
constexpr u16 kDustColors[5] = {0xA3E7, 0x9386, 0x8B46, 0x7B25, 0x7AE5};

// One draw into 0 .. range - 1; no draw at all for an empty range.
i32 OffsetIn(plat::Random& random, i32 range) { return range > 0 ? random.Next() % range : 0; }

// Blend weight w of 64 as the opacity BlendPixel takes.
constexpr u8 Weight(u32 w) { return static_cast<u8>(w * 4); }

}  // namespace

Weather::Weather() {}

void Weather::SetType(i32 type, i32 count) {
  m_type = type;
  m_count = count;
}

// Per particle, in this order: x, y (neither for an empty range, no y for
// rain on the top row), then by kind: rain vx, vy, red, green, blue; snow
// vx, vy; dust vx, vy, colour; hail vx, vy, colour.
void Weather::Spawn(plat::Random& random, const Vec2& wind, bool fill) {
  if (m_type <= WeatherNone || m_type > WeatherHail) return;
  // This is zero or negative when the list is already full, so nothing is added, and a lowered
  // count never removes particles. A count of 100 with 97 alive adds 3.
  const i32 wanted = std::min(m_count, kParticleHardCap) - Count();
  // Topping up live rain puts new drops on the top row so they fall in from above; a fill or an
  // empty list scatters them over the whole height.
  const bool rainOnTop = m_type == WeatherRain && !fill && Count() > 0;
  for (i32 n = 0; n < wanted; ++n) {
    const float x = static_cast<float>(m_area.left + OffsetIn(random, m_area.right - m_area.left));
    float y = static_cast<float>(m_area.top);
    if (!rainOnTop) y += static_cast<float>(OffsetIn(random, m_area.bottom - m_area.top));
    float vx = 0.0f;
    float vy = 0.0f;
    u16 color = 0;
    switch (m_type) {
      case WeatherRain: {
        vx = wind.x * 5.0f + UnitDraw(random) * 4.0f - 2.0f;
        vy = UnitDraw(random) * 10.0f + 30.0f;
        // The channels are 30..39, 30..39 and 60..69 on the 0..255 scale, then packed to 565.
        const i32 r = 30 + random.Next() % 10;
        const i32 g = 30 + random.Next() % 10;
        const i32 b = 60 + random.Next() % 10;
        color = Rgb888To565(static_cast<u32>(r), static_cast<u32>(g), static_cast<u32>(b));
        break;
      }
      case WeatherSnow:
        vx = UnitDraw(random) * 8.0f - 4.0f;
        vy = UnitDraw(random) * 2.0f + 1.0f;
        break;
      case WeatherDust:
        // Dust ignores the wind and always drifts left at 30..34.
        vx = -static_cast<float>(30 + random.Next() % 5);
        vy = static_cast<float>(random.Next() % 10 - 5);
        color = kDustColors[random.Next() % 5];
        break;
      case WeatherHail:
        vx = wind.x * 5.0f + UnitDraw(random) * 4.0f - 2.0f;
        vy = UnitDraw(random) * 10.0f + 20.0f;
        color = static_cast<u16>(((160 + random.Next() % 64) << 8) | 0x07FF);
        break;
      default:
        break;
    }
    // A full list ends this top-up; the next call works out again how many are still wanted.
    if (!AddParticle(x, y, vx, vy, color, kWeatherLife, 0.0f)) return;
  }
}

void Weather::Draw(Surface& target, i32 sx, i32 sy) const {
  if (m_type <= WeatherNone || m_type > WeatherHail) return;
  // The one-pixel margin keeps the x - 1, y - 1 and y + 1 pixels of snow, dust and hail on the
  // target.
  const i32 maxX = target.width - 2;
  const i32 maxY = target.height - 2;
  for (i32 i = 0; i < Count(); ++i) {
    const Particle& p = At(i);
    const i32 x = TruncToInt(p.x) - sx;
    const i32 y = TruncToInt(p.y) - sy;
    if (x < 1 || x > maxX || y < 1 || y > maxY) continue;
    switch (m_type) {
      case WeatherRain:
        // A five-pixel streak with a brighter foot.
        target.AddPixel(x, y + 2, p.color);
        target.AddPixel(x, y + 2, p.color);
        target.AddPixel(x, y + 1, p.color);
        target.AddPixel(x, y, p.color);
        target.AddPixel(x, y - 1, p.color);
        target.AddPixel(x, y - 2, p.color);
        break;
      case WeatherSnow:
        // Snow uses fixed colours rather than p.color.
        target.AddPixel(x - 1, y + 1, Pack565(5, 10, 5));
        target.AddPixel(x, y + 1, Pack565(12, 25, 12));
        target.AddPixel(x - 1, y, Pack565(6, 12, 6));
        target.AddPixel(x, y, Pack565(7, 15, 7));
        break;
      case WeatherDust:
        // Weights are out of 64: 30 becomes opacity 120 and 42 becomes 168, so the particle's own
        // pixel is the most opaque.
        target.BlendPixel(x - 1, y + 1, p.color, Weight(30));
        target.BlendPixel(x, y + 1, p.color, Weight(35));
        target.BlendPixel(x - 1, y, p.color, Weight(30));
        target.BlendPixel(x, y, p.color, Weight(42));
        break;
      case WeatherHail:
        target.AddPixel(x, y - 1, p.color);
        target.AddPixel(x, y, p.color);
        break;
      default:
        break;
    }
  }
}
