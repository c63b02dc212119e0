/*
 * Draws text two ways: small bitmap fonts loaded from strip images, and large smoothed faces
 * rasterised through the glyph renderer. Fonts are cached by name and faces by name and pixel
 * size, loaded on first use. A failed load is cached as null, so it is reported once and every
 * later call on it returns 0. DrawColored draws into a keyed scratch surface and recolours by
 * brightness. DrawBig builds one coverage map for the whole string, grows it for the outline, then
 * blends shadow, outline and a top-to-bottom gradient fill in that order.
 */
#include "content/images/text_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/fonts/freetype_glyphs.h"
#include "content/fonts/strip_loader.h"

namespace content {

TextPainter::TextPainter(std::string stripDir, std::string faceDir)
    : m_stripDir(std::move(stripDir)), m_faceDir(std::move(faceDir)) {}

// The null left by a failed load is stored under the name too, so the strip file is not tried
// again.
BitmapFont* TextPainter::Font(const std::string& name) {
  auto found = m_fonts.find(name);
  if (found != m_fonts.end()) return found->second.get();
  auto font = std::make_unique<BitmapFont>();
  if (!LoadFontStripFile(m_stripDir + "/" + name + ".bmp", *font)) {
    std::fprintf(stderr, "text painter: cannot load the font strip %s\n", name.c_str());
    font.reset();
  } else {
    font->SetCharSpacing(1);  // as the game sets every font
  }
  BitmapFont* raw = font.get();
  m_fonts[name] = std::move(font);
  return raw;
}

int TextPainter::Draw(Surface& target, const std::string& font, int x, int y, int flags, const char* text) {
  BitmapFont* f = Font(font);
  return f ? f->DrawTextTo(&target, x, y, flags, text) : 0;
}

int TextPainter::DrawColored(Surface& target, const std::string& font, int x, int y, int flags, const char* text,
                             u16 color) {
  BitmapFont* f = Font(font);
  if (!f) return 0;
  const int width = f->GetTextWidth(text);
  const int height = f->height - 1;
  if (width <= 0 || height <= 0) return 0;
  Surface scratch;
  scratch.Create(width, height);
  scratch.Fill(ColorKey);
  f->DrawTextTo(&scratch, 0, 0, 0, text);
  // Alignment is applied here because the scratch copy was drawn at 0, 0 with no flags.
  if (flags & TextCenter) x -= width / 2;
  if (flags & TextRight) x -= width;
  const u32 cr = Red565(color), cg = Green565(color), cb = Blue565(color);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      const u16 p = scratch.pixels[j * width + i];
      if (p == ColorKey) continue;
      // Weighted brightness of the glyph pixel, red and blue doubled against green's 0-63 range:
      // white gives (62 + 63 + 62) * 255 / 187 = 255, so each channel of `color` is scaled by 0 to
      // 255.
      const u32 level = (Red565(p) * 2 + Green565(p) + Blue565(p) * 2) * 255 / (31 * 2 + 63 + 31 * 2);
      target.PutPixel(x + i, y + j, Pack565(cr * level / 255, cg * level / 255, cb * level / 255));
    }
  return width;
}

int TextPainter::Width(const std::string& font, const char* text) {
  BitmapFont* f = Font(font);
  return f ? f->GetTextWidth(text) : 0;
}

int TextPainter::LineHeight(const std::string& font) {
  BitmapFont* f = Font(font);
  return f ? f->GetLineHeight() : 0;
}

const TextPainter::Face* TextPainter::LoadFace(const std::string& face, int pixelSize) {
  const std::string key = face + "@" + std::to_string(pixelSize);
  auto found = m_faces.find(key);
  if (found != m_faces.end()) return found->second.get();
  auto loaded = std::make_unique<Face>();
  std::string error;
  if (!RenderGlyphs(m_faceDir + "/" + face, pixelSize, GlyphRender::Smoothed, nullptr, loaded->glyphs, error)) {
    std::fprintf(stderr, "text painter: %s\n", error.c_str());
    loaded.reset();
  } else {
    // The ascent is the highest glyph top above the baseline. DrawBig uses it to place the
    // baseline and to span the gradient.
    for (const GlyphCoverage& g : loaded->glyphs) loaded->ascent = std::max(loaded->ascent, g.top);
  }
  const Face* raw = loaded.get();
  m_faces[key] = std::move(loaded);
  return raw;
}

int TextPainter::BigWidth(const std::string& text, const BigText& style) {
  const Face* face = LoadFace(style.face, style.pixelSize);
  if (!face) return 0;
  int width = 0;
  for (unsigned char c : text)
    if (c >= kFirstGlyphCode) width += face->glyphs[c - kFirstGlyphCode].advance + style.spacing;
  // Drops the spacing added after the last glyph; the max keeps text with no drawable glyphs at 0
  // rather than -spacing.
  return std::max(0, width - style.spacing);
}

int TextPainter::DrawBig(Picture& target, int x, int y, int flags, const std::string& text, const BigText& style) {
  const Face* face = LoadFace(style.face, style.pixelSize);
  if (!face) return 0;
  const int width = BigWidth(text, style);
  if (flags & TextCenter) x -= width / 2;
  if (flags & TextRight) x -= width;
  // Coverage of the whole text first, so outline and shadow see every glyph.
  const int pad = static_cast<int>(std::ceil(style.outlineWidth)) + std::abs(style.shadowOffset) + 2;
  // The margin leaves room for the outline and shadow: outline 1.5 with shadow offset 2 gives pad
  // 2 + 2 + 2 = 6 on each side.
  const int w = width + 2 * pad, h = style.pixelSize * 3 / 2 + 2 * pad;
  std::vector<float> cover(static_cast<size_t>(w) * h, 0.0f);
  int pen = pad;
  const int baseline = pad + face->ascent;
  for (unsigned char c : text) {
    if (c < kFirstGlyphCode) continue;
    const GlyphCoverage& g = face->glyphs[c - kFirstGlyphCode];
    for (int j = 0; j < g.rows; ++j)
      for (int i = 0; i < g.width; ++i) {
        const int px = pen + g.left + i, py = baseline - g.top + j;
        if (px < 0 || py < 0 || px >= w || py >= h) continue;
        float& v = cover[static_cast<size_t>(py) * w + px];
        // Clamped so pixels where neighbouring glyphs overlap stay at full coverage, no more.
        v = std::min(1.0f, v + g.coverage[static_cast<size_t>(j) * g.width + i] / 255.0f);
      }
    pen += g.advance + style.spacing;
  }
  // The outline: the coverage grown by the outline width (a round brush).
  std::vector<float> grown = cover;
  const int reach = static_cast<int>(std::ceil(style.outlineWidth));
  if (reach > 0) {
    for (int py = 0; py < h; ++py)
      for (int px = 0; px < w; ++px) {
        float best = 0.0f;
        for (int dy = -reach; dy <= reach; ++dy)
          for (int dx = -reach; dx <= reach; ++dx) {
            const int qx = px + dx, qy = py + dy;
            if (qx < 0 || qy < 0 || qx >= w || qy >= h) continue;
            const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
            // Brush weight is full up to outlineWidth - 0.5 and fades to 0 at outlineWidth + 0.5.
            // With width 1, a diagonal neighbour (d ≈ 1.414) adds only 0.086.
            const float reachHere = std::clamp(style.outlineWidth + 0.5f - d, 0.0f, 1.0f);
            best = std::max(best, cover[static_cast<size_t>(qy) * w + qx] * reachHere);
          }
        grown[static_cast<size_t>(py) * w + px] = best;
      }
  }
  // Since baseline - ascent equals pad, the ascent line of the text lands on y.
  const int top = y - (baseline - face->ascent);
  const int left = x - pad;
  // The shadow is the grown coverage, shifted on both axes and drawn first so the outline and fill
  // cover it.
  if (style.shadowAlpha > 0.0f)
    for (int py = 0; py < h; ++py)
      for (int px = 0; px < w; ++px)
        target.Blend(left + px + style.shadowOffset, top + py + style.shadowOffset, style.shadow,
                     grown[static_cast<size_t>(py) * w + px] * style.shadowAlpha);
  if (reach > 0)
    for (int py = 0; py < h; ++py)
      for (int px = 0; px < w; ++px) target.Blend(left + px, top + py, style.outline, grown[static_cast<size_t>(py) * w + px]);
  for (int py = 0; py < h; ++py) {
    // t runs from 0 on the ascent line to 1 on the baseline; rows below the baseline take the
    // bottom colour.
    const float t = std::clamp(static_cast<float>(py - pad) / std::max(1, face->ascent), 0.0f, 1.0f);
    const Color fill = Mix(style.top, style.bottom, t);
    for (int px = 0; px < w; ++px) target.Blend(left + px, top + py, fill, cover[static_cast<size_t>(py) * w + px]);
  }
  return width;
}

}  // namespace content
