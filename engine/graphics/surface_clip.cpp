/*
 * Clips a copy rectangle first to the source's size and then to the target's clip rectangle. Each
 * cut moves the source and destination origins together, so paired pixels keep their offset.
 * Returns false when nothing remains or the target has no pixels.
 */
#include "engine/graphics/surface_clip.h"

namespace raster {

bool ClipCopyRect(i32 srcWidth, i32 srcHeight, const Surface& target, i64 srcX, i64 srcY, i64 w, i64 h,
                  i64 dstX, i64 dstY, CopyRect& out) {
  if (!target.pixels) return false;
  if (srcX >= srcWidth || srcY >= srcHeight) return false;
  // For example srcX = -3, w = 10, dstX = 5 becomes srcX = 0, w = 7, dstX = 8.
  if (srcX < 0) {
    w += srcX;
    dstX -= srcX;
    srcX = 0;
  }
  if (srcY < 0) {
    h += srcY;
    dstY -= srcY;
    srcY = 0;
  }
  if (srcX + w > srcWidth) w = srcWidth - srcX;
  if (srcY + h > srcHeight) h = srcHeight - srcY;
  if (dstX < -w || dstY < -h) return false;
  if (dstX >= target.clipRight || dstY >= target.clipBottom) return false;
  if (dstX < target.clipLeft) {
    const i64 d = target.clipLeft - dstX;
    srcX += d;
    w -= d;
    dstX = target.clipLeft;
  }
  if (dstY < target.clipTop) {
    const i64 d = target.clipTop - dstY;
    srcY += d;
    h -= d;
    dstY = target.clipTop;
  }
  if (dstX + w > target.clipRight) w = target.clipRight - dstX;
  if (dstY + h > target.clipBottom) h = target.clipBottom - dstY;
  if (w < 1 || h < 1) return false;
  out = {static_cast<i32>(srcX), static_cast<i32>(srcY), static_cast<i32>(w),
         static_cast<i32>(h),    static_cast<i32>(dstX), static_cast<i32>(dstY)};
  return true;
}

}  // namespace raster
