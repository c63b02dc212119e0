// A sheet of battle frames for a person to look at: frames of the virtual
// screen laid out left to right, top to bottom, in a grid of columns x rows,
// written as one PNG (`battle_sim --strip`, `make battle-strip`).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

class Surface;

namespace sim {

class FrameStrip {
 public:
  // Cells of width x height pixels; a gap of 2 dark pixels between them.
  FrameStrip(i32 columns, i32 rows, i32 width, i32 height);

  bool Full() const { return m_count >= m_columns * m_rows; }
  i32 Count() const { return m_count; }
  // Copies the surface into the next free cell (its top-left part when it is
  // larger than a cell); nothing once full.
  void Add(const Surface& frame);
  // The sheet as 8-bit RGB rows, top to bottom.
  const std::vector<uint8_t>& Rgb() const { return m_rgb; }
  i32 Width() const { return m_sheetWidth; }
  i32 Height() const { return m_sheetHeight; }
  // Writes the sheet as a PNG; false (with the reason) when it cannot.
  bool Save(const std::string& path, std::string& error) const;

 private:
  static constexpr i32 kGap = 2;
  i32 m_columns, m_rows, m_width, m_height;
  i32 m_sheetWidth, m_sheetHeight;
  i32 m_count = 0;
  std::vector<uint8_t> m_rgb;
};

}  // namespace sim
