/*
 * Tests the glyph sprite kinds, each of which is built once from a keyed rectangle of a source
 * surface and then drawn into targets. Most checks compare a sprite's Draw with the surface's own
 * keyed, plain or alpha blits on identically patterned targets, over every kind in kAllKinds.
 * Others inspect the run stream, the mask and colour surfaces, and the pixel list that each kind
 * builds. Create must cut its rectangle to the source and must fail when nothing of it lies
 * inside.
 */
#include "engine/graphics/glyph_sprite.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr u16 K = ColorKey;

// A w x h source from row-major pixel values.
void MakeSource(Surface& s, int w, int h, const std::vector<u16>& values) {
  s.Create(w, h);
  for (int i = 0; i < w * h; ++i) s.pixels[i] = values[i];
}

// A background every pixel of which differs from its neighbours.
void MakePatterned(Surface& s, int w, int h) {
  s.Create(w, h);
  for (int i = 0; i < w * h; ++i) s.pixels[i] = static_cast<u16>(0x1000 + i * 7);
}

bool Same(const Surface& a, const Surface& b) {
  if (a.width != b.width || a.height != b.height) return false;
  for (int i = 0; i < a.width * a.height; ++i)
    if (a.pixels[i] != b.pixels[i]) return false;
  return true;
}

// The pixel-list kind is constructed directly, while the other kinds come from NewGlyphSprite as a
// raw pointer that is wrapped at once so each sprite is freed.
std::unique_ptr<GlyphSprite> MakeSprite(int kind) {
  if (kind == 0) return std::make_unique<PixelListGlyphSprite>();
  return std::unique_ptr<GlyphSprite>(NewGlyphSprite(kind));
}

// The 0 entry is a tag that MakeSprite maps to the pixel-list kind.
const int kAllKinds[] = {GlyphSpriteMasked, GlyphSpriteRuns, GlyphSpritePlain, 0 /* pixel list */};

TEST(GlyphSpriteRuns, StreamHoldsEveryOpaqueStretchOfEachRow) {
  Surface source;
  MakeSource(source, 5, 2, {K, 1, 2, K, 3,  //
                            K, K, K, K, K});
  RleGlyphSprite sprite;
  ASSERT_TRUE(sprite.Create(source, 0, 0, 0, 0));
  const std::vector<u16> stream(sprite.Stream(), sprite.Stream() + sprite.StreamLength());
  // The stream is a run count followed by x, y, length and the pixels of each run. Here there are
  // 2 runs: (1, 0) of length 2 with pixels 1, 2, and (4, 0) of length 1 with pixel 3. The all-key
  // second row adds nothing.
  EXPECT_EQ(stream, (std::vector<u16>{2, 1, 0, 2, 1, 2, 4, 0, 1, 3}));
}

TEST(GlyphSpriteRuns, FullyOpaqueRowsGiveOneRunPerRow) {
  Surface source;
  MakeSource(source, 4, 3, std::vector<u16>(12, 0x1234));
  RleGlyphSprite sprite;
  ASSERT_TRUE(sprite.Create(source, 0, 0, 4, 3));
  // One count word plus, for each row, three header words and four pixels: 1 + 3 * 7 = 22.
  ASSERT_EQ(sprite.StreamLength(), 1 + 3 * (3 + 4));
  const u16* s = sprite.Stream();
  EXPECT_EQ(s[0], 3);
  for (int row = 0; row < 3; ++row) {
    const u16* run = s + 1 + row * 7;
    EXPECT_EQ(run[0], 0);
    EXPECT_EQ(run[1], row);
    EXPECT_EQ(run[2], 4);
  }
}

TEST(GlyphSpriteRuns, TransparentRectangleGivesAnEmptyStreamAndDrawsNothing) {
  Surface source;
  MakeSource(source, 3, 2, std::vector<u16>(6, K));
  RleGlyphSprite sprite;
  ASSERT_TRUE(sprite.Create(source, 0, 0, 0, 0));
  ASSERT_EQ(sprite.StreamLength(), 1);
  EXPECT_EQ(sprite.Stream()[0], 0);
  Surface target, before;
  MakePatterned(target, 4, 4);
  before.CopyFrom(target);
  sprite.Draw(target, 0, 0, 255);
  EXPECT_TRUE(Same(before, target));
}

TEST(GlyphSpriteRuns, LongRunsAreCopiedWhole) {
  Surface source;
  std::vector<u16> values(70);
  for (int i = 0; i < 70; ++i) values[i] = static_cast<u16>(i + 1);
  // The key at index 3 splits the row into runs of 3 and 66 pixels.
  values[3] = K;
  MakeSource(source, 70, 1, values);
  Surface expected, actual;
  MakePatterned(expected, 80, 1);
  MakePatterned(actual, 80, 1);
  // The sprite is drawn 5 columns in on a patterned target, so any pixel a run misses or
  // overshoots shows up as a difference.
  expected.BlitKeyedRect(source, 0, 0, 70, 1, 5, 0, K);
  RleGlyphSprite sprite;
  ASSERT_TRUE(sprite.Create(source, 0, 0, 0, 0));
  sprite.Draw(actual, 5, 0, 255);
  EXPECT_TRUE(Same(expected, actual));
}

TEST(GlyphSpriteMasked, MaskAndColourSeparateKeyFromOpaquePixels) {
  Surface source;
  MakeSource(source, 3, 1, {K, 0x0000, 0xFFFF});
  MaskedGlyphSprite sprite;
  ASSERT_TRUE(sprite.Create(source, 0, 0, 0, 0));
  const std::vector<u16> mask(sprite.Mask().pixels, sprite.Mask().pixels + 3);
  const std::vector<u16> color(sprite.Colors().pixels, sprite.Colors().pixels + 3);
  // Key pixels get mask 0xFFFF and colour 0, while opaque pixels get mask 0 and their own colour,
  // even for the values 0x0000 and 0xFFFF.
  EXPECT_EQ(mask, (std::vector<u16>{0xFFFF, 0, 0}));
  EXPECT_EQ(color, (std::vector<u16>{0, 0x0000, 0xFFFF}));
}

TEST(GlyphSpritePixelList, KeepsOpaquePixelsAndTheirBounds) {
  Surface source;
  MakeSource(source, 4, 3, {K, K, K, K,  //
                            K, 5, K, 6,  //
                            K, K, 7, K});
  PixelListGlyphSprite sprite;
  ASSERT_TRUE(sprite.Create(source, 0, 0, 0, 0));
  EXPECT_EQ(sprite.PixelCount(), 3);
  // The bounds cover only the opaque pixels, not the whole 4 x 3 rectangle.
  EXPECT_EQ(sprite.MinX(), 1);
  EXPECT_EQ(sprite.MaxX(), 3);
  EXPECT_EQ(sprite.MinY(), 1);
  EXPECT_EQ(sprite.MaxY(), 2);
}

// Every kind, drawn opaque anywhere (edges, corners, outside, a narrowed
// clip), must match a keyed blit of the same rectangle: same pixels inside
// the clip rectangle, nothing outside it.
TEST(GlyphSpriteKinds, DrawLikeAKeyedBlitAndClipToTheTarget) {
  Surface source;
  MakeSource(source, 6, 4, {K, 1, 2, 3, K, 9,  //
                            4, K, K, 5, 6, 9,  //
                            7, 8, K, K, K, 9,  //
                            K, K, K, K, K, K});
  struct Place {
    int x, y;
    bool narrowClip;
  };
  const Place places[] = {
      {2, 2, false}, {-2, 1, false}, {7, 1, false}, {1, -1, false}, {3, 8, false}, {-3, -2, false},
      {-10, 0, false}, {40, 40, false}, {2, 2, true}, {0, 0, true},
  };
  for (int kind : kAllKinds) {
    auto sprite = MakeSprite(kind);
    // The 5 x 3 rectangle leaves out column 5, which holds all 9s, and the fully keyed last row,
    // so drawing either of them would show as a mismatch.
    ASSERT_TRUE(sprite->Create(source, 0, 0, 5, 3)) << kind;
    for (const Place& p : places) {
      Surface expected, actual;
      MakePatterned(expected, 9, 10);
      MakePatterned(actual, 9, 10);
      if (p.narrowClip) {
        expected.SetClipRect(3, 3, 6, 5);
        actual.SetClipRect(3, 3, 6, 5);
      }
      expected.BlitKeyedRect(source, 0, 0, 5, 3, p.x, p.y, K);
      sprite->Draw(actual, p.x, p.y, 255);
      EXPECT_TRUE(Same(expected, actual)) << "kind " << kind << " at " << p.x << "," << p.y << " clip "
                                          << p.narrowClip;
    }
  }
}

// A surface turned into its run form keeps its size and clip rectangle but
// has no pixels to draw into.
TEST(GlyphSpriteKinds, DrawNothingIntoATargetWithoutPixels) {
  Surface source;
  MakeSource(source, 2, 2, {1, K,  //
                            K, 2});
  for (int kind : kAllKinds) {
    auto sprite = MakeSprite(kind);
    ASSERT_TRUE(sprite->Create(source, 0, 0, 0, 0)) << kind;
    Surface target;
    MakePatterned(target, 4, 4);
    // Run encoding leaves the target with null pixels; Draw must write nothing and leave the
    // pointer null.
    ASSERT_TRUE(target.EncodeRuns(K, false));
    ASSERT_EQ(target.pixels, nullptr);
    sprite->Draw(target, 1, 1, 255);
    EXPECT_EQ(target.pixels, nullptr) << kind;
  }
}

TEST(GlyphSpriteKinds, RectangleIsCutToTheSourceAndMustTouchIt) {
  Surface source;
  MakeSource(source, 3, 2, {1, 2, 3,  //
                            4, 5, 6});
  Surface empty;
  for (int kind : kAllKinds) {
    auto partly = MakeSprite(kind);
    ASSERT_TRUE(partly->Create(source, 1, -1, 5, 2)) << kind;  // only (1..2, 0) lies inside
    Surface target;
    MakePatterned(target, 4, 2);
    Surface expected;
    expected.CopyFrom(target);
    // The cut part, source (1, 0) to (2, 0), lands at the draw position itself and is not shifted
    // down by the row cut off above.
    expected.BlitRect(source, 1, 0, 2, 1, 0, 0);
    partly->Draw(target, 0, 0, 255);
    EXPECT_TRUE(Same(expected, target)) << kind;

    // A rectangle that starts at the source width, or one that ends above row 0, has no pixel
    // inside, so Create fails, as it does for an empty source.
    EXPECT_FALSE(MakeSprite(kind)->Create(source, 3, 0, 2, 2)) << kind;
    EXPECT_FALSE(MakeSprite(kind)->Create(source, 0, -2, 2, 2)) << kind;
    EXPECT_FALSE(MakeSprite(kind)->Create(empty, 0, 0, 0, 0)) << kind;
  }
  GlyphSprite base;
  // The base class builds nothing, and NewGlyphSprite gives null both for GlyphSpriteNone and for
  // the unknown kind 4.
  EXPECT_FALSE(base.Create(source, 0, 0, 0, 0));
  EXPECT_EQ(NewGlyphSprite(GlyphSpriteNone), nullptr);
  EXPECT_EQ(NewGlyphSprite(4), nullptr);
}

TEST(GlyphSpritePlain, DrawsAtTheGivenOpacity) {
  Surface source;
  MakeSource(source, 2, 1, {0xFFFF, K});
  PlainGlyphSprite sprite;
  ASSERT_TRUE(sprite.Create(source, 0, 0, 0, 0));
  for (int alpha : {0, 128, 255}) {
    Surface expected, actual;
    MakePatterned(expected, 3, 1);
    MakePatterned(actual, 3, 1);
    // The same opacity goes to the reference blit as a u8 and to Draw as an int, and both must
    // give the same target.
    expected.BlitAlphaKeyed(source, 1, 0, static_cast<u8>(alpha), K);
    sprite.Draw(actual, 1, 0, alpha);
    EXPECT_TRUE(Same(expected, actual)) << alpha;
  }
}

}  // namespace
