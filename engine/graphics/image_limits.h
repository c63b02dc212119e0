// The one size policy for every decoded image (BMP, TGA, JPEG) and for code
// that makes new images from them.
//
// A side may not exceed 32767 pixels (clip rectangles hold 16-bit values and
// TGA stores sides as signed 16-bit numbers), and a picture may not exceed
// 16 M pixels (32 MB of 5-6-5 data), so a hostile header is an ordinary
// decoding failure and never a huge or wrapped allocation.
#pragma once

#include "platform/types.h"

constexpr i64 kMaxImageSide = 32767;
constexpr i64 kMaxImagePixels = 16 * 1024 * 1024;

// A JPEG may hold at most this many scans. Each scan walks every block of
// the picture however little data it carries, so without a limit a small
// file of thousands of empty scans costs seconds; real progressive files
// have about ten.
constexpr int kMaxJpegScans = 256;

// True when a width x height image may be decoded. Takes 64-bit values so
// callers pass header fields before any arithmetic on them.
constexpr bool ImageSizeAllowed(i64 width, i64 height) {
  return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}
