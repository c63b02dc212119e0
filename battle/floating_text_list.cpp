/*
 * Keeps floating numbers and blast rings in two growable arrays, ages and drifts them in Update,
 * and draws rings and then numbers in Draw. A number's text is formatted into a small fixed buffer
 * whenever it is needed, so an entry stores only its value. The add methods clamp the text within
 * a column range before appending, and appending to a full array first drops the oldest entry.
 */
#include "battle/floating_text_list.h"

#include <algorithm>
#include <cstdio>

#include "battle/float_to_int.h"
#include "engine/graphics/bitmap_font.h"
#include "engine/graphics/pixel565.h"

namespace {

constexpr u16 kRingWhite = 0xFFFF;
constexpr u16 kOutlineRed = 0xF800;
// A negative number's red outline replaces the black round its white glyph
// pixels: the outline of the outlined fonts, or the background in mode 1.
constexpr u16 kGlyphColor = 0xFFFF;
constexpr u16 kGlyphOutline = 0x0000;

// Sixteen bytes hold any i32 with its sign: at most 11 characters plus the terminator.
struct NumberText {
  char text[16];
};

NumberText PlainText(i32 value) {
  NumberText t;
  std::snprintf(t.text, sizeof t.text, "%d", static_cast<int>(value));
  return t;
}

NumberText SignedText(i32 value) {
  NumberText t;
  std::snprintf(t.text, sizeof t.text, value > 0 ? "+%d" : "%d", static_cast<int>(value));
  return t;
}

}  // namespace

FloatingTextList::FloatingTextList() {
  m_numbers.m_growBy = 16;
  m_rings.m_growBy = 16;
}

void FloatingTextList::Init(const BitmapFont* font, float driftX, float driftY, i32 mode) {
  m_font = font;
  m_driftX = driftX;
  m_driftY = driftY;
  m_mode = mode;
}

// Without a font every text measures 0, so the bounds clamp only the starting column.
i32 FloatingTextList::TextWidth(const char* text) const { return m_font ? m_font->GetTextWidth(text) : 0; }

void FloatingTextList::AppendNumber(const FloatingNumber& number) {
  // Drops the entry at index 0, the oldest, so the count never exceeds kMaxFloatingNumbers.
  if (m_numbers.m_count >= kMaxFloatingNumbers) m_numbers.RemoveAt(0, 1);
  m_numbers.Add(number);
}

void FloatingTextList::AddNumber(float x, float y, i32 value, float minX, float maxX, float life) {
  const float width = static_cast<float>(TextWidth(PlainText(value).text));
  if (x < minX) x = minX;
  // The clamp to minX comes first and the clamp against maxX second, so the right edge wins when
  // the text is wider than the range. Example: width 30, maxX 320 and x 300 move x to 289.
  if (x + width > maxX - 1.0f) x = maxX - width - 1.0f;
  AppendNumber(FloatingNumber{x, y, value, 0.0f, life, 0});
}

void FloatingTextList::AddCenteredNumber(float x, float y, i32 value, float minX, float maxX, float life) {
  // The line height and width are halved in integer maths, so odd sizes round down. For example, a
  // 9-pixel line moves the text up 4.
  if (m_font) y -= static_cast<float>(m_font->GetLineHeight() / 2);
  const i32 width = TextWidth(SignedText(value).text);
  x -= static_cast<float>(width / 2);
  if (x < minX) x = minX;
  if (x + static_cast<float>(width) > maxX - 1.0f) x = maxX - static_cast<float>(width) - 1.0f;
  AppendNumber(FloatingNumber{x, y, value, 0.0f, life, 1});
}

void FloatingTextList::AddRing(i32 x, i32 y, i32 radius, u16 color) {
  if (m_rings.m_count >= kMaxFloatingRings) m_rings.RemoveAt(0, 1);
  m_rings.Add(FloatingRing{x, y, radius, color, 0.0f});
}

void FloatingTextList::Clear() {
  m_numbers.Free();
  m_rings.Free();
}

void FloatingTextList::Update(float dt) {
  for (i32 i = 0; i < m_numbers.m_count; ++i) {
    FloatingNumber& n = m_numbers.m_data[i];
    n.time += dt;
    if (n.time > n.life) {
      // Removal shifts later entries down, so i steps back to visit the entry that moved into this
      // slot.
      m_numbers.RemoveAt(i, 1);
      --i;
      continue;
    }
    // Drift is applied per call, not per second, so how fast a number drifts follows the update
    // rate.
    if (!n.centred) {
      n.x += m_driftX;
      n.y += m_driftY;
    }
  }
  for (i32 i = 0; i < m_rings.m_count; ++i) {
    FloatingRing& r = m_rings.m_data[i];
    r.time += dt;
    // Rings live exactly as long as the fade start, whatever number was created with them.
    if (r.time > kFloatingFadeStart) {
      m_rings.RemoveAt(i, 1);
      --i;
    }
  }
}

void FloatingTextList::Draw(Surface& target, i32 sx, i32 sy, bool fade, bool solidRings) {
  for (i32 i = 0; i < m_rings.m_count; ++i) {
    const FloatingRing& r = m_rings.m_data[i];
    // Example: at 4 s a ring's alpha is 255 - 102 = 153. It reaches 0 at 10 s, when Update removes
    // the ring.
    const i32 alpha = std::clamp(255 - TruncToInt(r.time * 25.5f), 0, 255);
    if (alpha == 0) continue;
    if (solidRings)
      target.FillCircle(r.x - sx, r.y - sy, r.radius, kRingWhite, static_cast<u8>(alpha));
    else
      target.DrawCircleAlpha(r.x - sx, r.y - sy, r.radius, r.color, static_cast<u8>(alpha));
  }
  if (!m_font) return;
  const i32 lineHeight = m_font->GetLineHeight();
  for (i32 i = 0; i < m_numbers.m_count; ++i) {
    const FloatingNumber& n = m_numbers.m_data[i];
    const NumberText t = n.centred ? SignedText(n.value) : PlainText(n.value);
    i32 alpha = 255;
    if (n.time > kFloatingFadeStart) {
      // A life of 10 s or less has no time left to fade over.
      const float span = n.life - kFloatingFadeStart;
      // Example: life 14 and time 12 give 255 - 127 = 128, since 2 x 255 / 4 = 127.5 is truncated.
      alpha = span > 0.0f ? 255 - TruncToInt((n.time - kFloatingFadeStart) * 255.0f / span) : 0;
      alpha = std::clamp(alpha, 0, 255);
    }
    const i32 x = TruncToInt(n.x) - sx;
    const i32 y = TruncToInt(n.y) - sy;
    // An opaque or non-fading, non-negative number in keyed mode goes straight onto the target.
    // Every other number takes the scratch route.
    if ((alpha == 255 || !fade) && n.value >= 0 && m_mode != FloatingTextBlended) {
      m_font->DrawTextTo(&target, x, y, 0, t.text);
      continue;
    }
    if (alpha == 0) continue;
    // The scratch adds a margin so the outline has room around the glyphs. It only grows, to the
    // larger of its old and needed sizes. If it cannot grow, the number is skipped for this frame.
    const i32 width = m_font->GetTextWidth(t.text) + 3;
    const i32 height = lineHeight + 3;
    if (width > m_scratch.width || height > m_scratch.height) {
      if (!m_scratch.Create(std::max<i32>(width, m_scratch.width), std::max<i32>(height, m_scratch.height))) continue;
    }
    // Black adds nothing in blended mode. The colour key lets keyed mode copy only the drawn
    // pixels.
    const u16 background = m_mode == FloatingTextBlended ? 0x0000 : ColorKey;
    m_scratch.FillRect(0, 0, width, height, background, 255);
    m_font->DrawTextTo(&m_scratch, 1, 1, 0, t.text);
    // Only negative plain numbers get the red outline, and the clip keeps the outline within this
    // number's rectangle.
    if (n.value < 0 && !n.centred) {
      ClipScope clip(m_scratch, 0, 0, width, height);
      m_scratch.OutlineColor(kGlyphColor, kGlyphOutline, kOutlineRed);
    }
    // The blended path adds without alpha, so blended numbers do not fade.
    if (m_mode == FloatingTextBlended)
      target.BlitBlendRect(m_scratch, 0, 0, width, height, x - 1, y - 1, BlendAdd);
    else
      target.BlitAlphaKeyedRect(m_scratch, 0, 0, width, height, x - 1, y - 1, static_cast<u8>(alpha), ColorKey);
  }
}
