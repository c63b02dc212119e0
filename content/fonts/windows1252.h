// The character repertoire of the strips: Windows-1252, the ANSI code page
// the game's texts are written in. Codes 0-127 and 160-255 are the Unicode
// code points of the same number; 128-159 hold typographic marks and a few
// letters, five of them undefined.
#pragma once

#include <cstdint>

namespace content {

// The Unicode code point of a Windows-1252 byte, or 0 for the five codes the
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
inline uint32_t Windows1252ToUnicode(uint8_t code) {
  static constexpr uint16_t kHighHalf[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
  };
  if (code >= 0x80 && code < 0xA0) return kHighHalf[code - 0x80];
  return code;
}

}  // namespace content
