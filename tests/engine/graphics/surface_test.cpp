/*
 * Tests Surface buffer ownership and clipping. It covers creating, copying, adopting, borrowing,
 * viewing, moving and detaching pixel buffers, and which of these later free the memory. It then
 * checks how clip rectangles are cut to 16 bits and to the surface, and how Clear, Fill, AddColor
 * and AddPixel respect the clip. Finally it checks that these operations do nothing on surfaces
 * that have no pixels, including run-list surfaces. ExpectEmpty and ExpectClip are the shared
 * checks. The sanitizers report any leak or wrong free that the assertions cannot see.
 */
#include "engine/graphics/surface.h"

#include <gtest/gtest.h>

#include "engine/graphics/pixel_memory.h"
#include "surface_fixture.h"

namespace {

using testing_raster::At;
using testing_raster::Make;
using testing_raster::MakeFilled;

// This is the state of a default Surface. An empty surface also has a zero clip right and bottom,
// so nothing can be drawn into it.
void ExpectEmpty(const Surface& s) {
  EXPECT_EQ(s.width, 0);
  EXPECT_EQ(s.height, 0);
  EXPECT_EQ(s.pixels, nullptr);
  EXPECT_EQ(s.runList, nullptr);
  EXPECT_EQ(s.clipRight, 0);
  EXPECT_EQ(s.clipBottom, 0);
}

// The clip is read through GetClipRect. Right and bottom are exclusive, so a whole 7 x 3 surface
// reports 0, 0, 7, 3.
void ExpectClip(const Surface& s, int l, int t, int r, int b) {
  int cl, ct, cr, cb;
  s.GetClipRect(cl, ct, cr, cb);
  EXPECT_EQ(cl, l);
  EXPECT_EQ(ct, t);
  EXPECT_EQ(cr, r);
  EXPECT_EQ(cb, b);
}

TEST(SurfaceLifecycle, CreateSetsSizeAndWholeClip) {
  Surface s;
  ExpectEmpty(s);
  ASSERT_TRUE(s.Create(7, 3));
  EXPECT_EQ(s.width, 7);
  EXPECT_EQ(s.height, 3);
  ASSERT_NE(s.pixels, nullptr);
  ExpectClip(s, 0, 0, 7, 3);
  EXPECT_FALSE(s.IsClipped());
}

TEST(SurfaceLifecycle, CreateRejectsSizesOutsideSixteenBits) {
  const struct {
    int w, h;
    bool ok;
  } cases[] = {
      {-1, -1, false}, {-1, 5, false}, {5, -1, false}, {65536, 1, false}, {1, 65536, false},
      {0, 0, true},    {0, 5, true},   {5, 0, true},   {65535, 1, true},
  };
  for (const auto& c : cases) {
    Surface s;
    ASSERT_TRUE(s.Create(2, 2));  // a held buffer is freed whatever the outcome
    EXPECT_EQ(s.Create(c.w, c.h), c.ok) << c.w << "x" << c.h;
    if (c.w == 0 || c.h == 0 || !c.ok) ExpectEmpty(s);
  }
}

TEST(SurfaceLifecycle, CreateFromPixelsCopiesAndMayReadItsOwnBuffer) {
  Surface s;
  Make(s, 2, 2, {1, 2, 3, 4});
  // The source is this Surface's own buffer, which Create would free.
  ASSERT_TRUE(s.CreateFromPixels(s.pixels, 2, 1));
  EXPECT_EQ(s.width, 2);
  EXPECT_EQ(s.height, 1);
  EXPECT_EQ(At(s, 0, 0), 1);
  EXPECT_EQ(At(s, 1, 0), 2);
  // A null source fails, and the 2 x 1 buffer held from the previous call is released.
  EXPECT_FALSE(s.CreateFromPixels(nullptr, 2, 2));
  ExpectEmpty(s);
}

TEST(SurfaceLifecycle, CopyFromMakesADeepCopyWithWholeClip) {
  Surface a, b;
  Make(a, 2, 2, {1, 2, 3, 4});
  a.SetClipRect(1, 1, 2, 2);
  ASSERT_TRUE(b.CopyFrom(a));
  EXPECT_NE(b.pixels, a.pixels);
  EXPECT_EQ(testing_raster::Pixels(b), testing_raster::Pixels(a));
  // The source's clip is not copied; the copy gets a whole-surface clip.
  ExpectClip(b, 0, 0, 2, 2);
  // Copying itself keeps everything.
  u16* before = b.pixels;
  // Copying onto itself succeeds and keeps the same buffer.
  EXPECT_TRUE(b.CopyFrom(b));
  EXPECT_EQ(b.pixels, before);
  EXPECT_EQ(At(b, 1, 1), 4);
}

TEST(SurfaceLifecycle, CopyFromRunListSourceFails) {
  Surface a, b;
  Make(a, 2, 1, {ColorKey, 5});
  ASSERT_TRUE(a.EncodeRuns(ColorKey, false));
  Make(b, 1, 1, {9});
  // A surface that holds a run list has no pixels to copy. The failure also empties b, which held
  // a 1 x 1 image before.
  EXPECT_FALSE(b.CopyFrom(a));
  ExpectEmpty(b);
}

TEST(SurfaceLifecycle, AttachPixelsAdoptsAndFreesWithTheAllocator) {
  Surface s;
  u16* block = AllocPixels(6);
  ASSERT_NE(block, nullptr);
  // AttachPixels returns 0 on success. The adopted block is owned by the surface from then on.
  EXPECT_EQ(s.AttachPixels(block, 3, 2), 0);
  EXPECT_EQ(s.pixels, block);
  EXPECT_TRUE(s.ownsMemory);
  ExpectClip(s, 0, 0, 3, 2);
  // Adopting a second block frees the first (LeakSanitizer would tell).
  EXPECT_EQ(s.AttachPixels(AllocPixels(4), 2, 2), 0);
  EXPECT_EQ(s.width, 2);
}

TEST(SurfaceLifecycle, BorrowedBufferSurvivesFreeAndDestruction) {
  u16 backBuffer[12] = {};
  {
    Surface screen;
    // With adopt false the surface borrows the stack array and must never free it.
    screen.AttachPixels(backBuffer, 4, 3, /*adopt=*/false);
    screen.Clear();
    screen.PutPixel(1, 1, 0x1234);
    // Re-attach without Detach, then destroy without Detach: nothing is freed.
    screen.AttachPixels(backBuffer, 3, 4, false);
    EXPECT_EQ(screen.width, 3);
  }
  // Index 5 is (1, 1) in the width-4 layout: 1 * 4 + 1. The re-attach at width 3 left the buffer
  // as it was.
  EXPECT_EQ(backBuffer[5], 0x1234);
}

TEST(SurfaceLifecycle, ViewSharesRowsAndIsNeverFreedByItself) {
  Surface image;
  Make(image, 3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  {
    Surface band;
    band.AttachView(image, 0, 1, 3, 2);
    // The view starts at row 1, which is 1 * 3 pixels into the image.
    EXPECT_EQ(band.pixels, image.pixels + 3);
    EXPECT_FALSE(band.ownsMemory);
    band.PutPixel(0, 0, 40);
    band.Free();  // forgets, does not free
  }
  // The write to (0, 0) in the view landed on (0, 1) in the image.
  EXPECT_EQ(At(image, 0, 1), 40);
  // A view that would reach outside the source is empty.
  Surface bad;
  // Rows 2 and 3 would pass the image's height of 3.
  bad.AttachView(image, 0, 2, 3, 2);
  ExpectEmpty(bad);
  bad.AttachView(image, -1, 0, 1, 1);
  ExpectEmpty(bad);
}

TEST(SurfaceLifecycle, TakeOverMovesTheBufferAndFreesTheOldOne) {
  Surface a, b;
  Make(a, 2, 1, {1, 2});
  Make(b, 1, 1, {7});
  u16* moved = a.pixels;
  a.SetClipRect(1, 0, 2, 1);
  // b's old 1 x 1 buffer is freed. b gets a's buffer with a whole clip, because a's narrowed clip
  // is not carried over, and a is left empty.
  b.TakeOver(a);
  EXPECT_EQ(b.pixels, moved);
  EXPECT_EQ(b.width, 2);
  ExpectClip(b, 0, 0, 2, 1);
  ExpectEmpty(a);
  // Taking over itself keeps the buffer.
  b.TakeOver(b);
  EXPECT_EQ(b.pixels, moved);
}

TEST(SurfaceLifecycle, DetachForgetsWithoutFreeing) {
  Surface s;
  ASSERT_TRUE(s.Create(2, 2));
  u16* block = s.pixels;
  s.Detach();
  ExpectEmpty(s);
  // After Detach the caller owns the block and must free it with FreePixels.
  FreePixels(block);
}

TEST(SurfaceClip, SetClipRectCutsSixteenBitValuesToTheSurface) {
  const struct {
    int l, t, r, b;
    int el, et, er, eb;
  } cases[] = {
      {10, 10, 5, 5, 10, 10, 10, 10},        // right and bottom raised to left and top
      {0, 0, 500, 500, 0, 0, 100, 100},      // cut to the surface
      {-5, 0, 50, 50, 100, 0, 100, 50},      // -5 is 65531, cut to 100; right raised
      {20, 30, 40, 60, 20, 30, 40, 60},
      {0, 0, 0x10005, 0x10005, 0, 0, 5, 5},  // only the low 16 bits count
  };
  for (const auto& c : cases) {
    Surface s;
    ASSERT_TRUE(s.Create(100, 100));
    s.SetClipRect(c.l, c.t, c.r, c.b);
    ExpectClip(s, c.el, c.et, c.er, c.eb);
  }
}

TEST(SurfaceClip, SetClipAreaAndIsClipped) {
  Surface s;
  ASSERT_TRUE(s.Create(10, 10));
  // SetClipArea takes a width and a height: right is 2 + 4 = 6 and bottom is 3 + 5 = 8.
  s.SetClipArea(2, 3, 4, 5);
  ExpectClip(s, 2, 3, 6, 8);
  EXPECT_TRUE(s.IsClipped());
  s.SetClipArea(0, 0, 10, 10);
  EXPECT_FALSE(s.IsClipped());
}

TEST(SurfaceClip, ClipScopeRestoresThePreviousClip) {
  Surface s;
  ASSERT_TRUE(s.Create(10, 10));
  s.SetClipRect(1, 2, 9, 8);
  {
    // The clip applies only while narrow is in scope, and the destructor puts back 1, 2, 9, 8.
    ClipScope narrow(s, 3, 3, 5, 5);
    ExpectClip(s, 3, 3, 5, 5);
  }
  ExpectClip(s, 1, 2, 9, 8);
}

TEST(SurfaceWhole, ClearWithClipChangesExactlyTheClipRectangle) {
  Surface s;
  MakeFilled(s, 30, 30, 0xFFFF);
  s.SetClipRect(10, 10, 20, 20);
  s.Clear();
  int cleared = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      const bool inside = x >= 10 && x < 20 && y >= 10 && y < 20;
      EXPECT_EQ(At(s, x, y), inside ? 0 : 0xFFFF);
      cleared += At(s, x, y) == 0;
    }
  // A 10 x 10 clip clears exactly 100 pixels.
  EXPECT_EQ(cleared, 100);
}

TEST(SurfaceWhole, FillAndAddColorCoverTheWholeBufferOrTheClip) {
  Surface s;
  MakeFilled(s, 5, 4, 0);
  s.Fill(0x8410);
  for (u16 p : testing_raster::Pixels(s)) EXPECT_EQ(p, 0x8410);
  // Adding 0x8410 to itself saturates every channel to 0xFFFF.
  s.AddColor(0x8410);
  for (u16 p : testing_raster::Pixels(s)) EXPECT_EQ(p, 0xFFFF);
  s.Fill(0x0821);
  s.SetClipRect(1, 1, 3, 2);
  // 0x0821 is 1 in each channel, so adding it once gives 0x1042. The clip covers only x 1 to 2 on
  // row 1.
  s.AddColor(0x0821);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(At(s, x, y), (x >= 1 && x < 3 && y == 1) ? 0x1042 : 0x0821);
}

TEST(SurfaceWhole, AddPixelAddsInsideTheClipOnly) {
  Surface s;
  MakeFilled(s, 4, 4, 0x0821);
  s.SetClipRect(1, 1, 3, 3);
  // AddPixel returns the new pixel value. Outside the clip it returns 0 and leaves the pixel
  // alone. Clip right 3 is exclusive, so (3, 1) is outside.
  EXPECT_EQ(s.AddPixel(1, 1, 0x0821), 0x1042);
  EXPECT_EQ(s.AddPixel(0, 0, 0x0821), 0);
  EXPECT_EQ(At(s, 0, 0), 0x0821);
  EXPECT_EQ(s.AddPixel(3, 1, 0x0821), 0);
}

TEST(SurfaceWhole, OperationsOnSurfacesWithoutPixelsDoNothing) {
  Surface empty;
  empty.Clear();
  empty.Fill(1);
  empty.AddColor(1);
  EXPECT_EQ(empty.AddPixel(0, 0, 1), 0);
  EXPECT_EQ(empty.GetPixel(0, 0), 0);
  // A run-list surface keeps its size but has no pixels.
  Surface runs;
  Make(runs, 2, 2, {ColorKey, 1, 2, ColorKey});
  ASSERT_TRUE(runs.EncodeRuns(ColorKey, false));
  runs.Clear();
  runs.AddColor(0xFFFF);
  runs.PutPixel(0, 0, 1);
  EXPECT_EQ(runs.GetPixel(1, 0), 0);
  Surface target;
  MakeFilled(target, 2, 2, 5);
  // Blits in both directions involving the run-list surface leave the target at 5.
  target.Blit(runs, 0, 0);
  runs.Blit(target, 0, 0);
  for (u16 p : testing_raster::Pixels(target)) EXPECT_EQ(p, 5);
}

}  // namespace
