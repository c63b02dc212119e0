// Landscape set-up, queries and the shared pixel helpers.
#include "battle/landscape.h"

#include <algorithm>

#include "battle/battle_host.h"
#include "engine/base/math_tables.h"

Landscape::Landscape(plat::Random& random, plat::Random& fxRandom) : m_random(random), m_fxRandom(fxRandom) {
  // Craters read the circle spans and debris the sine table.
  InitLookupTables();
  // The debris, falling columns and grains have hard caps: their lists take
  // the whole cap with their first entry and never grow again. Grown step by
  // step, a ray across a wide land copied and zeroed the whole debris list
  // hundreds of times in one frame.
  m_fallingPixels.m_growBy = kMaxFallingPixels;
  m_fallingColumns.m_growBy = kMaxFallingColumns;
  // Hazards get the same single allocation of their full cap.
  m_hazards.m_growBy = kMaxHazards;
}

Landscape::~Landscape() { DeleteFallingColumns(); }

void Landscape::DeleteFallingColumns() {
  // The array holds pointers to heap columns, so each one is deleted before the array is freed.
  for (i32 i = 0; i < m_fallingColumns.m_count; ++i) delete m_fallingColumns.m_data[i];
  m_fallingColumns.Free();
}

void Landscape::ClearFalling() {
  DeleteFallingColumns();
  m_fallingPixels.Free();
}

bool Landscape::Create(i32 w, i32 h, const Surface* backdrop) {
  // Earlier falling state, hazards and the snapshot are dropped before the land is resized.
  ClearFalling();
  m_hazards.Free();
  m_snapshot.Free();
  // Both height arrays must get w slots. Any failure, or a zero size, frees everything and returns
  // false.
  const bool made = Surface::Create(w, h) && w > 0 && h > 0 && m_tops.SetCapacity(w, false) &&
                    m_sentHeights.SetCapacity(w, false);
  if (!made) {
    Free();
    m_tops.Free();
    m_sentHeights.Free();
    m_backdrop.Free();
    return false;
  }
  m_tops.m_count = w;
  m_sentHeights.m_count = w;
  // Every column's top starts at h, one past the last row, and the sent heights start the same so
  // no column differs yet.
  std::fill(m_tops.m_data, m_tops.m_data + w, static_cast<i16>(h));
  std::fill(m_sentHeights.m_data, m_sentHeights.m_data + w, static_cast<i16>(h));
  ResetSettling();
  // The backdrop is resized to the land and copied in. Without one, or when resizing fails, the
  // land is filled with 0.
  if (backdrop && backdrop->pixels && m_backdrop.ResizeInto(*backdrop, w, h, 0, ColorKey)) {
    Blit(m_backdrop, 0, 0);
  } else {
    m_backdrop.Free();
    Fill(0);
  }
  return true;
}

bool Landscape::AddLayer(Surface* texture, u8 depth) {
  if (!m_layers.Add(texture)) return false;
  if (!m_layerDepths.Add(depth)) {
    // Undoes the layer entry so the two arrays keep equal counts.
    --m_layers.m_count;
    return false;
  }
  return true;
}

void Landscape::ReleaseLayers(BattleHost& host) {
  // Layer textures go back through the host rather than being deleted here.
  for (i32 i = 0; i < m_layers.m_count; ++i) host.ReleaseImage(m_layers.m_data[i]);
  m_layers.Free();
  m_layerDepths.Free();
}

i32 Landscape::GetHeight(i32 x) const {
  const i32 count = m_tops.m_count;
  if (count < 1) return 0;
  // Columns past either edge read as the nearest edge column. A land with no columns gives 0.
  return m_tops.m_data[std::clamp(x, 0, count - 1)];
}

Vec2 Landscape::GetNormal(i32 x) const {
  const i32 h = GetHeight(x);
  // Each side's height step gives (dh, -1), which is normalized. The mean is not renormalized, so
  // it is shorter than 1 where the sides differ. Flat land gives (0, -1).
  Vec2 a(static_cast<float>(h - GetHeight(x - 1)), -1.0f);
  Vec2 b(static_cast<float>(GetHeight(x + 1) - h), -1.0f);
  a.Normalize();
  b.Normalize();
  return (a + b) * 0.5f;
}

u16 Landscape::BackdropPixel(i32 x, i32 y) const {
  if (!m_backdrop.pixels || x < 0 || y < 0 || x >= m_backdrop.width || y >= m_backdrop.height) return 0;
  return m_backdrop.pixels[static_cast<size_t>(y) * m_backdrop.width + x];
}

void Landscape::RestoreRow(i32 y, i32 x0, i32 x1) {
  if (y < 0 || y >= height) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, static_cast<i32>(width));
  if (x1 <= x0) return;
  u16* row = pixels + static_cast<size_t>(y) * width;
  // The row is copied straight only when the backdrop matches the land's size; otherwise it is
  // cleared to 0.
  if (m_backdrop.pixels && m_backdrop.width == width && m_backdrop.height == height) {
    const u16* sky = m_backdrop.pixels + static_cast<size_t>(y) * width;
    std::copy(sky + x0, sky + x1, row + x0);
  } else {
    std::fill(row + x0, row + x1, static_cast<u16>(0));
  }
}

void Landscape::RestoreColumn(i32 x, i32 y0, i32 y1) {
  if (x < 0 || x >= width) return;
  y0 = std::max(y0, 0);
  y1 = std::min(y1, static_cast<i32>(height));
  // BackdropPixel bounds-checks each pixel, so a backdrop of another size restores 0 outside its
  // area.
  for (i32 y = y0; y < y1; ++y) pixels[static_cast<size_t>(y) * width + x] = BackdropPixel(x, y);
}

void Landscape::PutLand(i32 x, i32 y, u16 color) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  pixels[static_cast<size_t>(y) * width + x] = color;
}

u16 Landscape::LandPixel(i32 x, i32 y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return pixels[static_cast<size_t>(y) * width + x];
}

void Landscape::MarkColumnsChanged(i32 x0, i32 x1) {
  // The land is marked unsettled even for an empty range, and the dirty span only widens here.
  m_unsettled = true;
  if (x1 < x0) return;
  m_dirtyFrom = std::min(m_dirtyFrom, x0);
  m_dirtyTo = std::max(m_dirtyTo, x1);
}

void Landscape::ResetSettling() {
  m_unsettled = true;
  // Marks the whole width, 0 to width - 1, as dirty.
  m_dirtyFrom = 0;
  m_dirtyTo = width - 1;
}
