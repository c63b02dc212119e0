// Fuzz entry for what reaches the land from outside: a land.txt section
// (from data.pak) and the heights a host sends (the landscape record's
// sizes, span, top limit and samples). Whatever the bytes, every top stays
// inside the land, and land.txt is whole again after its section was read.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "battle/land_table.h"
#include "battle/landscape.h"
#include "engine/base/byte_cursor.h"
#include "fuzz/fuzz_targets.h"

namespace {

void CheckTops(const Landscape& land) {
  for (i32 x = 0; x < land.m_tops.m_count; ++x)
    if (land.m_tops.m_data[x] < 0 || land.m_tops.m_data[x] > land.Height()) std::abort();
}

}  // namespace

int FuzzLand(const u8* data, size_t size) {
  // As land.txt.
  std::vector<char> text(data, data + size);
  text.push_back('\0');
  const std::vector<char> original = text;
  for (const char* section : {"bg\\00.jpg", "bg\\07.jpg", "bg\\24.jpg"}) {
    GrowArray<LandRow> rows;
    ReadLandSection(text.data(), section, rows);
    if (text != original) std::abort();
    i32 layers = 0;
    for (i32 i = 0; i < rows.m_count; ++i) layers += rows.m_data[i].kind == LandRowLayer;
    if (layers > kMaxLandLayers) std::abort();
  }

  // As a landscape record: count, host height, first, end, top limit, a
  // scale selector, then the samples.
  ByteCursor in(data, size);
  const u16 count = in.ReadU16();
  const u16 hostHeight = in.ReadU16();
  const u16 first = in.ReadU16();
  const u16 end = in.ReadU16();
  const u16 topLimit = in.ReadU16();
  const u16 scaleCode = in.ReadU16();
  if (in.Failed()) return 0;
  std::vector<i16> samples(std::min<size_t>(count, in.Remaining() / 2));
  for (i16& s : samples) s = in.ReadI16();
  const float scales[4] = {1.0f, 0.5f, 3.0f, -1.0f};
  const float scale = scales[scaleCode & 3];

  plat::Random random(1);
  Landscape land(random, random);
  Surface sky;
  sky.Create(8, 4);
  sky.Fill(0x1234);
  if (!land.Create(64, 48, &sky)) return 0;
  land.m_topLimit = static_cast<i16>(topLimit);
  const i32 n = static_cast<i32>(samples.size());
  land.SetHeights(samples.data(), n, hostHeight, 1.0f, scale);
  CheckTops(land);
  land.ApplyHeightSpan(samples.data(), first, end, n, hostHeight, 1.0f, scale);
  CheckTops(land);
  land.Crater(first % 80 - 8, end % 60, topLimit % 40, 0.5f);
  for (int frame = 0; frame < 8; ++frame) land.Update(0.3f);
  CheckTops(land);
  u16 a = 0, b = 0;
  land.GetChangedSpan(a, b);
  return 0;
}
