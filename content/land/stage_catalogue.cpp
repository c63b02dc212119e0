/*
 * Holds the fixed table of 25 battle stages and turns it into the game's land.txt. Each Stage
 * pairs a name and a SkyRecipe, which PaintSky turns into the background, with up to four texture
 * layers and up to two weather entries. A layer is a texture file name with a depth, and a weather
 * entry is a word with a chance. Every stage here fills only the first two of its recipe's three
 * range layers, so the third stays None. A stage's position in kStages is its background number:
 * BackgroundFileName and LandTableText both use that index, so reordering the table renumbers the
 * pictures.
 */
#include "content/land/stage_catalogue.h"

#include <cstdio>

namespace content {
namespace {

using R = RangeShape;

// Far ranges stand at about two fifths of the height, where the battle's
// land (two fifths to five sixths of its height) begins; the near ones lower,
// mostly hidden by the ground until craters open it.
constexpr Stage kStages[kStageCount] = {
    {"green hills at noon",
     {.zenith = 0x3F7FD8, .middle = 0x7FB4EC, .horizon = 0xCFE6F6, .orb = Orb::Sun, .orbX = 0.78f, .orbY = 0.16f,
      .orbRadius = 0.045f, .orbColor = 0xFFF8E0, .glowColor = 0xFFF0C0, .glow = 0.5f, .clouds = 0.45f,
      .cloudLight = 0xFFFFFF, .cloudDark = 0xB0BCCC, .cloudTop = 0.05f, .cloudBottom = 0.33f,
      .ranges = {{R::Mountains, 0.37f, 0.08f, 0x8AA6C8, 0x6E8AB0, 0.5f, 0, true},
                 {R::Hills, 0.46f, 0.05f, 0x5E8E70, 0x3E6A50, 0.45f}},
      .seed = 100},
     {{"grass.bmp", 5}, {"dirt.bmp", 32}, {"rock.bmp", 40}, {"bedrock.bmp", 0}},
     {{"rain", 35}}},
    {"dusk over the prairie",
     {.zenith = 0x2A2A5E, .middle = 0x9A4A6E, .horizon = 0xF2A050, .horizonAt = 0.46f, .orb = Orb::Sun, .orbX = 0.3f,
      .orbY = 0.42f, .orbRadius = 0.06f, .orbColor = 0xFFD890, .glowColor = 0xFF8A40, .glow = 0.9f, .clouds = 0.3f,
      .cloudLight = 0xFFB080, .cloudDark = 0x6A3A5A, .cloudTop = 0.08f, .cloudBottom = 0.3f,
      .ranges = {{R::Mountains, 0.41f, 0.07f, 0x4A2E5A, 0x2A1A3A, 0.35f, 0xFF9A60},
                 {R::Hills, 0.5f, 0.04f, 0x2A1A2A, 0x140A14, 0.1f}},
      .seed = 101},
     {{"dry grass.bmp", 4}, {"clay.bmp", 30}, {"rock.bmp", 45}, {"bedrock.bmp", 0}},
     {}},
    {"moonlit night",
     {.zenith = 0x04081A, .middle = 0x0E1A3A, .horizon = 0x2A3A5E, .horizonAt = 0.55f, .orb = Orb::Moon, .orbX = 0.2f,
      .orbY = 0.18f, .orbRadius = 0.05f, .orbColor = 0xEEF0E0, .glowColor = 0x8090C0, .glow = 0.4f, .stars = 0.8f,
      .ranges = {{R::Mountains, 0.4f, 0.09f, 0x1A2238, 0x0E1424, 0.25f, 0x8090B8},
                 {R::Forest, 0.5f, 0.03f, 0x0A1010, 0x040808, 0.05f}},
      .seed = 102},
     {{"alpine grass.bmp", 4}, {"dirt.bmp", 30}, {"granite.bmp", 45}, {"bedrock.bmp", 0}},
     {}},
    {"desert noon",
     {.zenith = 0x5A9AD8, .middle = 0x9AC4E4, .horizon = 0xF0E2C0, .orb = Orb::Sun, .orbX = 0.5f, .orbY = 0.12f,
      .orbRadius = 0.04f, .orbColor = 0xFFFFF0, .glowColor = 0xFFF4D0, .glow = 0.7f,
      .ranges = {{R::Mesas, 0.4f, 0.07f, 0xC88A5A, 0xA86A40, 0.45f}, {R::Dunes, 0.48f, 0.05f, 0xB8844E, 0x8A5A30, 0.25f}},
      .seed = 103},
     {{"sand.bmp", 6}, {"sandstone.bmp", 35}, {"red rock.bmp", 40}, {"bedrock.bmp", 0}},
     {{"dust", 40}}},
    {"snowfields under cloud",
     {.zenith = 0x8A9AB0, .middle = 0xB8C4D2, .horizon = 0xE4EAF0, .clouds = 0.75f, .cloudLight = 0xE8EEF4,
      .cloudDark = 0x9AA4B4, .cloudTop = 0.0f, .cloudBottom = 0.3f,
      .ranges = {{R::Mountains, 0.37f, 0.1f, 0xA8B4C8, 0x8A98B0, 0.4f, 0, true},
                 {R::Mountains, 0.46f, 0.06f, 0x7A889C, 0x5A6678, 0.2f, 0, true}},
      .seed = 104},
     {{"snow.bmp", 6}, {"frozen soil.bmp", 30}, {"rock.bmp", 40}, {"bedrock.bmp", 0}},
     {{"snow", 60}, {"hail", 20}}},
    {"alien twin moons",
     {.zenith = 0x1A0A3A, .middle = 0x4A1A6A, .horizon = 0x2AA88A, .horizonAt = 0.52f, .orb = Orb::TwoMoons,
      .orbX = 0.75f, .orbY = 0.2f, .orbRadius = 0.07f, .orbColor = 0xC8F0E0, .glowColor = 0x6AE8C0, .glow = 0.3f,
      .stars = 0.5f,
      .ranges = {{R::Spires, 0.42f, 0.1f, 0x3A1A5A, 0x1A0A2E, 0.3f, 0x6AE8C0},
                 {R::Hills, 0.5f, 0.04f, 0x2A0E3A, 0x12061C, 0.05f}},
      .seed = 105},
     {{"alien moss.bmp", 5}, {"shale.bmp", 30}, {"crystal.bmp", 45}, {"basalt.bmp", 0}},
     {}},
    {"volcano",
     {.zenith = 0x1A0A0A, .middle = 0x4A1A12, .horizon = 0xA8401A, .clouds = 0.5f, .cloudLight = 0x8A4A3A,
      .cloudDark = 0x2A1414, .cloudTop = 0.02f, .cloudBottom = 0.28f,
      .ranges = {{R::Volcano, 0.42f, 0.12f, 0x2A1A18, 0x140C0C, 0.15f, 0xFF6A2A},
                 {R::Hills, 0.5f, 0.03f, 0x1A1010, 0x0A0606, 0.05f}},
      .seed = 106},
     {{"ash.bmp", 5}, {"basalt.bmp", 30}, {"lava rock.bmp", 50}, {"bedrock.bmp", 0}},
     {}},
    {"autumn forest",
     {.zenith = 0x4A7AB8, .middle = 0x9AB4CC, .horizon = 0xF0D8A8, .orb = Orb::Sun, .orbX = 0.82f, .orbY = 0.3f,
      .orbRadius = 0.045f, .orbColor = 0xFFF0C0, .glowColor = 0xFFC070, .glow = 0.6f, .clouds = 0.35f,
      .cloudLight = 0xFFF4E0, .cloudDark = 0xB8A0A0,
      .ranges = {{R::Mountains, 0.38f, 0.06f, 0x8A8AA8, 0x6A6A8A, 0.5f},
                 {R::Forest, 0.47f, 0.04f, 0xA8501E, 0x5A2A12, 0.15f}},
      .seed = 107},
     {{"leaf litter.bmp", 4}, {"dirt.bmp", 32}, {"rock.bmp", 40}, {"bedrock.bmp", 0}},
     {{"rain", 40}}},
    {"aurora over the ice",
     {.zenith = 0x020616, .middle = 0x0A1A30, .horizon = 0x1E3A50, .horizonAt = 0.55f, .stars = 0.7f, .aurora = true,
      .ranges = {{R::Mountains, 0.41f, 0.08f, 0x1A2A3A, 0x0E1620, 0.2f, 0x5AC8A0, true},
                 {R::Hills, 0.5f, 0.03f, 0x1A2430, 0x0A1018, 0.05f}},
      .seed = 108},
     {{"snow.bmp", 5}, {"ice.bmp", 28}, {"blue ice.bmp", 40}, {"bedrock.bmp", 0}},
     {{"snow", 40}}},
    {"canyon sunset",
     {.zenith = 0x3A3A7A, .middle = 0xC85A4A, .horizon = 0xFFB060, .horizonAt = 0.48f, .orb = Orb::Sun, .orbX = 0.6f,
      .orbY = 0.4f, .orbRadius = 0.05f, .orbColor = 0xFFE0A0, .glowColor = 0xFF7A3A, .glow = 0.9f, .clouds = 0.25f,
      .cloudLight = 0xFFA070, .cloudDark = 0x7A3A4A, .cloudTop = 0.05f, .cloudBottom = 0.25f,
      .ranges = {{R::Mesas, 0.4f, 0.09f, 0x8A3A2A, 0x5A2418, 0.3f, 0xFFA060},
                 {R::Mesas, 0.48f, 0.05f, 0x5A2018, 0x2A0E0A, 0.1f}},
      .seed = 109},
     {{"red sand.bmp", 5}, {"sandstone.bmp", 35}, {"red rock.bmp", 45}, {"bedrock.bmp", 0}},
     {}},
    {"storm over the cliffs",
     {.zenith = 0x1E2228, .middle = 0x3A4450, .horizon = 0x6A7480, .clouds = 0.9f, .cloudLight = 0x7A8490,
      .cloudDark = 0x2A3038, .cloudTop = 0.0f, .cloudBottom = 0.36f, .lightning = true,
      .ranges = {{R::Hills, 0.4f, 0.06f, 0x3A4A48, 0x2A3634, 0.4f}, {R::Hills, 0.48f, 0.04f, 0x2A3A30, 0x18221C, 0.15f}},
      .fog = 0x6A7480, .fogAmount = 0.25f, .seed = 110},
     {{"grass.bmp", 4}, {"chalk.bmp", 35}, {"rock.bmp", 40}, {"bedrock.bmp", 0}},
     {{"rain", 60}, {"hail", 20}}},
    {"earthrise on the moon",
     {.zenith = 0x000000, .middle = 0x02020A, .horizon = 0x0A0A18, .horizonAt = 0.6f, .orb = Orb::Earth, .orbX = 0.7f,
      .orbY = 0.22f, .orbRadius = 0.09f, .stars = 0.6f,
      .ranges = {{R::Mountains, 0.38f, 0.05f, 0x6A6A68, 0x3A3A38, 0.0f, 0xD0D0C8},
                 {R::Craters, 0.45f, 0.04f, 0x8A8A88, 0x4A4A48, 0.0f, 0xE0E0D8}},
      .seed = 111},
     {{"regolith.bmp", 5}, {"rock.bmp", 35}, {"meteor iron.bmp", 40}, {"basalt.bmp", 0}},
     {}},
    {"jungle dawn",
     {.zenith = 0x6A8AB0, .middle = 0xE0A0A0, .horizon = 0xFFE0B0, .orb = Orb::Sun, .orbX = 0.25f, .orbY = 0.38f,
      .orbRadius = 0.05f, .orbColor = 0xFFF0D0, .glowColor = 0xFFB090, .glow = 0.7f,
      .ranges = {{R::Mountains, 0.38f, 0.08f, 0x5A7A78, 0x3A5A58, 0.55f},
                 {R::Forest, 0.46f, 0.04f, 0x1E4A2A, 0x0E2A16, 0.3f}},
      .fog = 0xE8D0C0, .fogAmount = 0.35f, .seed = 112},
     {{"jungle grass.bmp", 5}, {"mud.bmp", 30}, {"clay.bmp", 40}, {"bedrock.bmp", 0}},
     {}},
    {"badlands haze",
     {.zenith = 0x7A9AB8, .middle = 0xB8C0C0, .horizon = 0xE0CCA8, .orb = Orb::Sun, .orbX = 0.85f, .orbY = 0.14f,
      .orbRadius = 0.035f, .orbColor = 0xFFFFF0, .glowColor = 0xFFF0D0, .glow = 0.5f, .clouds = 0.15f,
      .ranges = {{R::Mesas, 0.4f, 0.06f, 0xA89080, 0x887060, 0.5f}, {R::Hills, 0.47f, 0.04f, 0x8A6A50, 0x5A4430, 0.2f}},
      .seed = 113},
     {{"dry grass.bmp", 3}, {"clay.bmp", 30}, {"shale.bmp", 45}, {"bedrock.bmp", 0}},
     {}},
    {"alpine morning",
     {.zenith = 0x2A6AC8, .middle = 0x6AA8E8, .horizon = 0xD8ECFA, .orb = Orb::Sun, .orbX = 0.15f, .orbY = 0.15f,
      .orbRadius = 0.04f, .orbColor = 0xFFFFF0, .glowColor = 0xFFF8E0, .glow = 0.5f, .clouds = 0.25f,
      .cloudTop = 0.18f, .cloudBottom = 0.34f,
      .ranges = {{R::Mountains, 0.34f, 0.12f, 0x9AB0D0, 0x7A90B8, 0.45f, 0, true},
                 {R::Mountains, 0.44f, 0.07f, 0x5A7A9A, 0x3A5A7A, 0.25f, 0, true}},
      .seed = 114},
     {{"alpine grass.bmp", 4}, {"dirt.bmp", 28}, {"granite.bmp", 45}, {"bedrock.bmp", 0}},
     {}},
    {"twilight marsh",
     {.zenith = 0x1E1A3E, .middle = 0x5A3A6A, .horizon = 0xB87A8A, .orb = Orb::Moon, .orbX = 0.8f, .orbY = 0.25f,
      .orbRadius = 0.03f, .orbColor = 0xF8E8D8, .glowColor = 0xC898A8, .glow = 0.3f, .stars = 0.3f,
      .ranges = {{R::Hills, 0.43f, 0.03f, 0x2A2038, 0x1A1428, 0.35f}, {R::Forest, 0.49f, 0.02f, 0x141020, 0x0A0810, 0.1f}},
      .fog = 0x8A6A8A, .fogAmount = 0.45f, .seed = 115},
     {{"peat.bmp", 5}, {"mud.bmp", 30}, {"clay.bmp", 40}, {"bedrock.bmp", 0}},
     {}},
    {"red planet",
     {.zenith = 0x6A4030, .middle = 0xB8805A, .horizon = 0xE0B088, .orb = Orb::Sun, .orbX = 0.3f, .orbY = 0.2f,
      .orbRadius = 0.025f, .orbColor = 0xE8F0FF, .glowColor = 0x9AB0D0, .glow = 0.5f,
      .ranges = {{R::Mountains, 0.38f, 0.07f, 0xA86A4A, 0x8A4A30, 0.45f},
                 {R::Craters, 0.46f, 0.04f, 0x8A4028, 0x5A2818, 0.15f, 0xE09A70}},
      .seed = 116},
     {{"rust dust.bmp", 5}, {"laterite.bmp", 30}, {"red rock.bmp", 45}, {"basalt.bmp", 0}},
     {{"dust", 50}}},
    {"glacier noon",
     {.zenith = 0x4A8AD8, .middle = 0x9AC8F0, .horizon = 0xEAF6FF, .orb = Orb::Sun, .orbX = 0.6f, .orbY = 0.1f,
      .orbRadius = 0.035f, .orbColor = 0xFFFFFF, .glowColor = 0xF0F8FF, .glow = 0.6f, .clouds = 0.2f,
      .ranges = {{R::Mountains, 0.36f, 0.1f, 0xC8DCEE, 0x9AB8D8, 0.35f, 0, true},
                 {R::Spires, 0.46f, 0.05f, 0x8AB8E0, 0x5A8AC0, 0.2f, 0xFFFFFF}},
      .seed = 117},
     {{"snow.bmp", 4}, {"ice.bmp", 35}, {"blue ice.bmp", 40}, {"bedrock.bmp", 0}},
     {{"hail", 30}}},
    {"harvest evening",
     {.zenith = 0x4A6AA8, .middle = 0xE0A86A, .horizon = 0xFFD890, .orb = Orb::Sun, .orbX = 0.7f, .orbY = 0.4f,
      .orbRadius = 0.055f, .orbColor = 0xFFE8B0, .glowColor = 0xFFB050, .glow = 0.8f, .clouds = 0.3f,
      .cloudLight = 0xFFD0A0, .cloudDark = 0x9A6A6A,
      .ranges = {{R::Hills, 0.42f, 0.04f, 0x8A7A6A, 0x6A5A4A, 0.5f},
                 {R::Hills, 0.48f, 0.03f, 0x6A5A2A, 0x4A3A18, 0.2f, 0xFFD080}},
      .seed = 118},
     {{"straw.bmp", 5}, {"dirt.bmp", 30}, {"rock.bmp", 40}, {"bedrock.bmp", 0}},
     {}},
    {"savanna heat",
     {.zenith = 0x8AA0B8, .middle = 0xE8B87A, .horizon = 0xFFD89A, .orb = Orb::Sun, .orbX = 0.45f, .orbY = 0.3f,
      .orbRadius = 0.07f, .orbColor = 0xFFF0C0, .glowColor = 0xFFA050, .glow = 0.9f,
      .ranges = {{R::Mesas, 0.42f, 0.04f, 0xB08060, 0x906040, 0.55f}, {R::Forest, 0.48f, 0.02f, 0x3A2A1A, 0x2A1A10, 0.1f}},
      .seed = 119},
     {{"dry grass.bmp", 4}, {"laterite.bmp", 30}, {"red rock.bmp", 40}, {"bedrock.bmp", 0}},
     {}},
    {"crystal world",
     {.zenith = 0x0A1A3A, .middle = 0x3A2A7A, .horizon = 0xE070C8, .orb = Orb::RingedPlanet, .orbX = 0.25f,
      .orbY = 0.22f, .orbRadius = 0.07f, .orbColor = 0xE8C8A0, .stars = 0.4f,
      .ranges = {{R::Spires, 0.4f, 0.12f, 0x5A7AD8, 0x2A3A8A, 0.25f, 0xB8F8FF},
                 {R::Spires, 0.49f, 0.06f, 0x3A2A8A, 0x1A1440, 0.1f, 0xF8A8F0}},
      .seed = 120},
     {{"crystal.bmp", 6}, {"blue ice.bmp", 30}, {"shale.bmp", 40}, {"basalt.bmp", 0}},
     {}},
    {"scorched wasteland",
     {.zenith = 0x2A2420, .middle = 0x5A4A3A, .horizon = 0x9A7A58, .orb = Orb::Sun, .orbX = 0.4f, .orbY = 0.25f,
      .orbRadius = 0.05f, .orbColor = 0xE8A870, .glowColor = 0xC07040, .glow = 0.6f, .clouds = 0.55f,
      .cloudLight = 0x6A5A4A, .cloudDark = 0x2A2420,
      .ranges = {{R::Craters, 0.42f, 0.05f, 0x4A3A30, 0x2A2018, 0.4f},
                 {R::Spires, 0.48f, 0.04f, 0x1A1410, 0x0E0A08, 0.1f}},
      .seed = 121},
     {{"ash.bmp", 5}, {"mud.bmp", 30}, {"basalt.bmp", 40}, {"bedrock.bmp", 0}},
     {}},
    {"polar day",
     {.zenith = 0x6A8AC8, .middle = 0xD8B8D0, .horizon = 0xFFD8C8, .orb = Orb::Sun, .orbX = 0.2f, .orbY = 0.43f,
      .orbRadius = 0.05f, .orbColor = 0xFFF0E0, .glowColor = 0xFFB8A0, .glow = 0.7f,
      .ranges = {{R::Mountains, 0.41f, 0.06f, 0xB8A8C8, 0x9888B0, 0.45f, 0, true},
                 {R::Hills, 0.48f, 0.03f, 0x9AA8C8, 0x7080A8, 0.15f}},
      .seed = 122},
     {{"snow.bmp", 6}, {"frozen soil.bmp", 30}, {"granite.bmp", 45}, {"bedrock.bmp", 0}},
     {{"snow", 45}}},
    {"toxic swamp",
     {.zenith = 0x2A3A1A, .middle = 0x6A7A2A, .horizon = 0xC8D060, .orb = Orb::Sun, .orbX = 0.65f, .orbY = 0.2f,
      .orbRadius = 0.04f, .orbColor = 0xF8FFC0, .glowColor = 0xD0F060, .glow = 0.5f,
      .ranges = {{R::Forest, 0.43f, 0.03f, 0x2A3418, 0x1A2010, 0.4f}, {R::Hills, 0.49f, 0.02f, 0x1A200C, 0x0E1206, 0.05f}},
      .fog = 0xA8C050, .fogAmount = 0.3f, .seed = 123},
     {{"sludge.bmp", 5}, {"mud.bmp", 30}, {"toxic rock.bmp", 45}, {"bedrock.bmp", 0}},
     {}},
    {"deep space rock",
     {.zenith = 0x000004, .middle = 0x04020E, .horizon = 0x0A0618, .horizonAt = 0.6f, .orb = Orb::Sun, .orbX = 0.85f,
      .orbY = 0.15f, .orbRadius = 0.015f, .orbColor = 0xF0F4FF, .glowColor = 0x8AA0FF, .glow = 0.4f, .stars = 1.0f,
      .nebula = true,
      .ranges = {{R::Spires, 0.4f, 0.06f, 0x3A3848, 0x1A1824, 0.1f, 0x8A90C0},
                 {R::Craters, 0.47f, 0.05f, 0x5A5660, 0x2A2830, 0.0f, 0xB8C0FF}},
      .seed = 124},
     {{"regolith.bmp", 5}, {"meteor iron.bmp", 30}, {"basalt.bmp", 40}, {"bedrock.bmp", 0}},
     {}},
};

}  // namespace

// Counts filled layers from the front, stopping at the first empty texture name or at four, so a
// layer after a gap is never counted. Every stage in the table fills all four. In each one the
// first three depths increase and the last is 0.
int Stage::LayerCount() const {
  int n = 0;
  while (n < 4 && !layers[n].texture.empty()) ++n;
  return n;
}

// Same scan for weather, up to two entries. Stages written with {} have none, so "dusk over the
// prairie" yields no weather lines, while "snowfields under cloud" and "storm over the cliffs"
// yield two each.
int Stage::WeatherCount() const {
  int n = 0;
  while (n < 2 && !weather[n].word.empty()) ++n;
  return n;
}

// A view over the static table in its fixed order; the entries live for the whole program.
std::span<const Stage> Stages() { return kStages; }

// Formats a two-digit, zero-padded name under the bg folder, so 7 gives bg\07.jpg; the doubled
// backslash in the literal is one character. Indices from 100 up get three digits. The 32-byte
// buffer holds any int with room to spare.
std::string BackgroundFileName(int index) {
  char name[32];
  std::snprintf(name, sizeof name, "bg\\%02d.jpg", index);
  return name;
}

std::string LandTableText() {
  std::string text;
  for (int i = 0; i < kStageCount; ++i) {
    const Stage& stage = kStages[i];
    // The header uses the same index that make_land passes to BackgroundFileName for the JPEG it
    // writes, which ties each block to its picture.
    text += BackgroundFileName(i) + "\r\n{\r\n";
    for (int l = 0; l < stage.LayerCount(); ++l)
      text += std::string(stage.layers[l].texture) + "\t" + std::to_string(stage.layers[l].depth) + "\r\n";
    for (int w = 0; w < stage.WeatherCount(); ++w)
      text += "weather\t" + std::string(stage.weather[w].word) + "\t" + std::to_string(stage.weather[w].chance) + "\r\n";
    // Every block, the last included, ends with a CRLF after its brace, so the text has no
    // unterminated final line.
    text += "}\r\n";
  }
  return text;
}

}  // namespace content
