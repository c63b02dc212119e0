// The stage build: the land, its background and its weather before every
// battle. LoadLandscape, BuildLandscapeProfile and SetUpBattleEffects run in
// this order, all three, for a new battle, an orientation change (same seed)
// and a network client's received landscape.
#include <algorithm>
#include <cstdio>

#include "battle/battle.h"
#include "battle/float_to_int.h"
#include "battle/land_table.h"
#include "battle/landscape_catalogue.h"
#include "battle/random_draws.h"
#include "engine/base/text_table.h"
#include "engine/graphics/image_limits.h"

namespace {

// A random background is drawn again while it is disabled, this many times
// at most; the last one drawn is then taken.
constexpr i32 kBackgroundRedraws = 1000;
// A client's land keeps the host's proportions, within these bounds.
constexpr i32 kMinHostLandSide = 16;
constexpr i32 kMaxClientWidthScreens = 8;
constexpr i32 kWeatherWarmUpRounds = 10;
constexpr float kWeatherWarmUpStep = 0.2f;
constexpr i32 kTrailMargin = 10;
constexpr i32 kFlareMargin = 200;
constexpr const char* kSmokeImageName = "gui\\smoke.bmp";
constexpr i32 kBattleSmokePuffs = 400;
constexpr i32 kBattleSmokeSources = 20;

// The text of land.txt, freed on every way out.
struct TextBuffer {
  u8* bytes = nullptr;
  ~TextBuffer() { delete[] bytes; }
};

}  // namespace

bool Battle::LoadLandscape(i32 backgroundIndex, bool keepSeed) {
  // 1. Everything random in the stage build follows from the land seed.
  if (m_landSeed == kNoLandSeed || !keepSeed) m_landSeed = static_cast<u32>(m_random.Next());
  m_random.Seed(m_landSeed);

  // 2. Size.
  if (m_settings.m_landSize >= 0 && m_settings.m_landSize <= 4)
    m_landSizeFactor = static_cast<float>(m_settings.m_landSize + 1);
  const i32 h = LandHeight();
  if (m_host->IsNetworkClient()) {
    // The host's proportions at this device's land height; a record with no
    // sensible size is refused rather than divided by.
    if (m_hostLandWidth < kMinHostLandSide || m_hostLandHeight < kMinHostLandSide) return false;
    const float width = static_cast<float>(h) / static_cast<float>(m_hostLandHeight) * static_cast<float>(m_hostLandWidth);
    m_landWidth = std::min(TruncToInt(width), kMaxClientWidthScreens * std::max(m_screenWidth, 1));
  } else {
    m_landWidth = TruncToInt(static_cast<float>(m_screenWidth) * m_landSizeFactor);
  }
  m_landWidth = std::clamp(m_landWidth, 1, static_cast<i32>(kMaxImageSide));

  // 3. Trails may rise half a screen above the land; flares reach well
  // beyond it.
  m_trails.m_area = Rect{-kTrailMargin, -(m_screenHeight / 2), m_landWidth + kTrailMargin, h + kTrailMargin};
  m_trails.Clear();
  m_flares.m_area = Rect{-kFlareMargin, -kFlareMargin, m_landWidth + kFlareMargin, h + kFlareMargin};
  m_flares.Clear();

  // 4. Background.
  if (backgroundIndex == -1) {
    if (!m_catalogue || m_catalogue->Count() < 1) {
      backgroundIndex = kFallbackBackground;
    } else {
      const i32 count = m_catalogue->Count();
      i32 i = m_random.Next() % count;
      for (i32 redraw = 0; redraw < kBackgroundRedraws && !m_catalogue->Entry(i).enabled; ++redraw)
        i = m_random.Next() % count;
      backgroundIndex = m_catalogue->Entry(i).backgroundIndex;
    }
  }

  // 5. The picture becomes the panel image; the landscape takes its own copy.
  char name[kBackgroundNameSize];
  BackgroundName(backgroundIndex, name);
  Surface* picture = m_host->SetBackgroundPanel(name);
  if (!picture) return false;
  if (m_settings.m_highContrast) picture->FillRect(0, 0, picture->width, picture->height, 0x0000, 128);

  // 6. Its section of land.txt.
  TextBuffer text;
  text.bytes = m_host->LoadText(kLandTableName);
  if (!text.bytes) {
    m_host->ReportError("Failed to load config file for land.");
    m_host->RequestQuit();
    return false;
  }
  GrowArray<LandRow> rows;
  if (ReadLandSection(reinterpret_cast<char*>(text.bytes), name, rows) < 0) {
    m_host->ReportError("Failed to find land configuration.");
    m_host->RequestQuit();
    return false;
  }

  // 7. A clean slate.
  m_weatherSnow = m_weatherRain = m_weatherDust = m_weatherHail = 0;
  m_weather.Clear();
  m_landscape.m_backgroundIndex = backgroundIndex;
  m_landscape.ReleaseLayers(*m_host);

  // 8. Layers and weather, row by row.
  for (i32 r = 0; r < rows.m_count; ++r) {
    const LandRow& row = rows.m_data[r];
    if (row.kind == LandRowWeather) {
      const i32 roll = m_random.Next() % 100;
      if (roll > row.chance) continue;
      switch (row.weather) {
        case WeatherRain: m_weatherRain = 1; break;
        case WeatherSnow: m_weatherSnow = 1; break;
        case WeatherDust: m_weatherDust = 1; break;
        case WeatherHail:
          if (!m_weatherSnow) m_weatherHail = 1;
          break;
        default: break;
      }
      continue;
    }
    String path(kLandTexturePrefix);
    path.Append(row.texture);
    Surface* texture = nullptr;
    if (!m_host->AcquireImage(path.CStr(), &texture) || !texture) return false;
    if (!m_landscape.AddLayer(texture, row.depth)) {
      m_host->ReleaseImage(texture);
      char message[kTableLineMax + 64];
      std::snprintf(message, sizeof message, "Could not load land layer [%s].", path.CStr());
      m_host->ReportError(message);
      m_host->RequestQuit();
      return false;
    }
  }

  // 9. Style.
  m_landscape.m_roughness = 15;
  const i32 landType = std::clamp(m_settings.m_landType, 0, static_cast<i32>(LandRandom));
  if (landType < LandRandom) {
    m_landscape.m_style = landType;
  } else {
    const i32 parity = m_random.Next();
    m_landscape.m_style = LandRandom;
    if (parity & 1) m_landscape.m_style = m_random.Next() % 5;
  }

  // 10. The land itself, the picture as its sky.
  return m_landscape.Create(m_landWidth, h, picture);
}

void Battle::BuildLandscapeProfile(bool generate) {
  const i32 h = m_landscape.Height();
  m_landscape.BuildProfile(2 * h / 5, 5 * h / 6, h / 5, generate);
}

bool Battle::ShapeLand(i32 width, i32 height, const i16* tops, u16 colour) {
  if (!m_landscape.Create(width, height, nullptr)) return false;
  for (i32 x = 0; x < width; ++x) {
    m_landscape.m_tops.m_data[x] = tops[x];
    for (i32 y = tops[x]; y < height; ++y) m_landscape.PutLand(x, y, colour);
  }
  return true;
}

void Battle::SetUpBattleEffects() {
  m_landscape.ReleaseLayers(*m_host);
  const i32 w = m_landWidth;
  const i32 h = m_landscape.Height();
  m_effects.m_area = Rect{1, 1, w - 2, h - 2};
  m_effects.Clear();
  m_sparks.m_area = Rect{1, 1, w - 2, h - 2};
  m_sparks.Clear();
  m_smoke.m_area = Rect{1, 1, w - 2, h - 2};
  m_smoke.Clear();
  m_weather.m_area = Rect{2, 2, w - 2, h - 2};
  m_weather.Clear();

  Surface* puff = nullptr;
  m_host->AcquireImage(kSmokeImageName, &puff);
  m_smoke.m_puffImage = puff;
  m_smoke.SetLimits(kBattleSmokePuffs, kBattleSmokeSources);

  const float n = GetScreenSizeFactor() * 100.0f;
  m_weather.SetType(WeatherNone, 0);
  if (m_weatherSnow) m_weather.SetType(WeatherSnow, TruncToInt(n * 1.5f));
  if (m_weatherRain) m_weather.SetType(WeatherRain, TruncToInt(n));
  if (m_weatherDust) m_weather.SetType(WeatherDust, TruncToInt(n * 3.0f));
  if (m_weatherHail) m_weather.SetType(WeatherHail, TruncToInt(n));
  if (m_weather.m_type == WeatherNone) return;
  for (i32 round = 0; round < kWeatherWarmUpRounds; ++round) {
    m_weather.Spawn(m_fxRandom, m_windVector, true);
    m_landscape.RemoveParticlesInLand(m_weather);
    m_weather.Update(kWeatherWarmUpStep, m_windVector.x, m_windVector.y);
  }
}
