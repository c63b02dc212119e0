// Glyph sprites: a small picture cut once from a source surface (a glyph of
// a font strip) and then drawn many times, stored in the form that draws it
// fastest. ColorKey pixels of the source are transparent in every kind.
//
// Kinds: plain (a keyed copy, drawn with opacity), runs (the opaque pixels as
// horizontal runs, copied), pixel list (single opaque pixels) and masked (an
// AND mask and an OR colour). Every kind clips to the target's clip
// rectangle, so a sprite may be drawn partly or wholly off the target. The
// run, pixel-list and masked kinds draw opaque and ignore alpha.
//
// Create cuts the rectangle (x, y, w, h) of the source (w or h 0: the
// source's full width or height), cut to the source; false when the source
// has no pixels, the rectangle misses it or memory runs out.
#pragma once

#include "engine/base/grow_array.h"
#include "engine/graphics/surface.h"
#include "platform/types.h"

// The sprite kinds a font can build (BitmapFont::BuildGlyphSprites).
enum GlyphSpriteKind : i32 {
  GlyphSpriteNone = 0,
  GlyphSpriteMasked = 1,
  GlyphSpriteRuns = 2,
  GlyphSpritePlain = 3,
};

class GlyphSprite {
 public:
  virtual ~GlyphSprite() = default;
  // The base cuts nothing and returns false.
  virtual bool Create(const Surface& source, i32 x, i32 y, i32 w, i32 h);
  // Top-left corner at (x, y); alpha 0..255 where the kind uses it. The base
  // draws nothing.
  virtual void Draw(Surface& target, i32 x, i32 y, i32 alpha) const;
};

// A new sprite of the kind (nothrow), or null for kind 0, an unknown kind or
// when memory runs out.
GlyphSprite* NewGlyphSprite(i32 kind);

class PlainGlyphSprite : public GlyphSprite {
 public:
  bool Create(const Surface& source, i32 x, i32 y, i32 w, i32 h) override;
  // BlitAlphaKeyed with ColorKey: 255 opaque, lower values blend.
  void Draw(Surface& target, i32 x, i32 y, i32 alpha) const override;
  const Surface& Picture() const { return m_surface; }

 private:
  Surface m_surface;
};

// The run stream: word 0 = number of runs; then per run its column and row
// within the rectangle, its pixel count n and the n pixels. A run is a
// maximal stretch of non-key pixels within one row.
class RleGlyphSprite : public GlyphSprite {
 public:
  RleGlyphSprite() = default;
  ~RleGlyphSprite() override;
  RleGlyphSprite(const RleGlyphSprite&) = delete;
  RleGlyphSprite& operator=(const RleGlyphSprite&) = delete;

  bool Create(const Surface& source, i32 x, i32 y, i32 w, i32 h) override;
  void Draw(Surface& target, i32 x, i32 y, i32 alpha) const override;
  const u16* Stream() const { return m_stream; }
  i32 StreamLength() const { return m_streamLength; }

 private:
  u16* m_stream = nullptr;
  i32 m_streamLength = 0;
};

class PixelListGlyphSprite : public GlyphSprite {
 public:
  bool Create(const Surface& source, i32 x, i32 y, i32 w, i32 h) override;
  void Draw(Surface& target, i32 x, i32 y, i32 alpha) const override;
  i32 PixelCount() const { return m_colors.m_count; }
  // Bounds of the pixels within the rectangle (all 0 without pixels).
  i32 MinX() const { return m_minX; }
  i32 MaxX() const { return m_maxX; }
  i32 MinY() const { return m_minY; }
  i32 MaxY() const { return m_maxY; }

 private:
  GrowArray<u16> m_coords;  // x, y pairs within the rectangle
  GrowArray<u16> m_colors;  // one per pair
  i32 m_maxX = 0;
  i32 m_minX = 0;
  i32 m_maxY = 0;
  i32 m_minY = 0;
};

class MaskedGlyphSprite : public GlyphSprite {
 public:
  bool Create(const Surface& source, i32 x, i32 y, i32 w, i32 h) override;
  // target = (target AND mask) OR colour.
  void Draw(Surface& target, i32 x, i32 y, i32 alpha) const override;
  const Surface& Mask() const { return m_mask; }
  const Surface& Colors() const { return m_color; }

 private:
  Surface m_mask;   // 0 on opaque pixels, 0xFFFF on key pixels
  Surface m_color;  // the pixel on opaque pixels, 0 on key pixels
};
