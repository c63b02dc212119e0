/*
 * Builds the --strip sheet. The constructor sizes one RGB buffer for the whole grid of cells, with
 * 2-pixel gaps, and fills it with byte 24; Add converts each 565 frame into the next free cell in
 * row order, and Save encodes the buffer as one PNG. Example: 4 x 3 cells of 320 x 240 make a
 * sheet of 4*320+3*2 = 1286 by 3*240+2*2 = 724 pixels.
 */
#include "tools/battle_sim/frame_strip.h"

#include <algorithm>
#include <cstdio>

#include "content/common/png_writer.h"
#include "engine/graphics/pixel565.h"
#include "engine/graphics/surface.h"

namespace sim {

// Each count and size is clamped to at least 1, so the sheet sizes and the modulo in Add never see
// zero.
FrameStrip::FrameStrip(i32 columns, i32 rows, i32 width, i32 height)
    : m_columns(std::max(columns, 1)),
      m_rows(std::max(rows, 1)),
      m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_sheetWidth(m_columns * m_width + (m_columns - 1) * kGap),
      m_sheetHeight(m_rows * m_height + (m_rows - 1) * kGap),
      m_rgb(static_cast<size_t>(m_sheetWidth) * static_cast<size_t>(m_sheetHeight) * 3, 24) {}

void FrameStrip::Add(const Surface& frame) {
  if (Full() || !frame.pixels) return;
  // Cell 5 of a 4-column sheet is column 1, row 1, at left = width + 2 and top = height + 2.
  const i32 left = (m_count % m_columns) * (m_width + kGap);
  const i32 top = (m_count / m_columns) * (m_height + kGap);
  const i32 w = std::min<i32>(frame.width, m_width);
  const i32 h = std::min<i32>(frame.height, m_height);
  for (i32 y = 0; y < h; ++y) {
    // The source row stride is the frame's own width, not the clipped w.
    const u16* row = frame.pixels + static_cast<size_t>(y) * frame.width;
    uint8_t* out = m_rgb.data() + (static_cast<size_t>(top + y) * static_cast<size_t>(m_sheetWidth) + static_cast<size_t>(left)) * 3;
    for (i32 x = 0; x < w; ++x) {
      const u16 p = row[x];
      // Each channel's top bits repeated into the low ones: full white stays 255.
      out[0] = static_cast<uint8_t>((Red565(p) << 3) | (Red565(p) >> 2));
      out[1] = static_cast<uint8_t>((Green565(p) << 2) | (Green565(p) >> 4));
      out[2] = static_cast<uint8_t>((Blue565(p) << 3) | (Blue565(p) >> 2));
      out += 3;
    }
  }
  ++m_count;
}

bool FrameStrip::Save(const std::string& path, std::string& error) const {
  const std::vector<uint8_t> png = content::EncodePngRgb(m_rgb, m_sheetWidth, m_sheetHeight);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    // A partly written file is removed before failing.
    std::remove(path.c_str());
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace sim
