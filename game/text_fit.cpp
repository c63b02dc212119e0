/*
 * Measures where drawn text lands on the screen, records each frame's text and area draws, writes
 * and reads those records as tab-separated lines, and checks them for text that is cut by the
 * screen, spills out of its box or overlaps other text. TextFitRecorder collects draws through
 * OnTextDrawn and OnAreaDrawn and starts a new list whenever the shared frame counter moves.
 * LastFrame and Find turn the stored draws into rectangles through Measure, which uses TextInkRect
 * for plain draws and the font's own box layout for wrapped ones. CheckTextFit works on a record
 * from LastFrame or from ParseTextFitRecord.
 */
#include "game/text_fit.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "engine/graphics/surface.h"

namespace {

bool Empty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

// Edges are half-open, so (0,0)-(10,10) and (10,0)-(20,10) touch but do not overlap, and an empty
// rectangle overlaps nothing.
bool Overlap(const Rect& a, const Rect& b) {
  return !Empty(a) && !Empty(b) && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Within(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

// An empty side is ignored, so a union that starts from {0,0,0,0} is not pulled toward the origin.
Rect Union(const Rect& a, const Rect& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

std::string Show(const Rect& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

std::string Quoted(const TextFitItem& t) { return "\"" + t.text + "\" " + Show(t.rect); }

const char* KindName(TextFitItem::Kind kind) {
  switch (kind) {
    case TextFitItem::Text: return "text";
    case TextFitItem::Label: return "label";
    case TextFitItem::Box: return "box";
    case TextFitItem::Cover: return "cover";
  }
  return "";
}

bool IsText(TextFitItem::Kind kind) { return kind == TextFitItem::Text || kind == TextFitItem::Label; }

// The ink of one glyph within its cell: columns and rows holding any pixel
// that is not the key colour (empty for a blank).
Rect GlyphInk(const BitmapFont& font, i32 index) {
  Rect ink{0, 0, 0, 0};
  const i32 left = font.GlyphOffset(index), w = font.GlyphWidth(index);
  // Row 0 is not scanned, and pixel row r becomes ink row r-1; a glyph that runs past the bitmap's
  // right edge stops at that edge.
  for (i32 row = 1; row < font.height; ++row)
    for (i32 col = 0; col < w; ++col) {
      if (left + col >= font.width) break;
      if (font.pixels[row * font.width + left + col] == ColorKey) continue;
      ink = Union(ink, Rect{col, row - 1, col + 1, row});
    }
  return ink;
}

}  // namespace

Rect TextInkRect(const BitmapFont& font, i32 x, i32 y, i32 flags, const char* text) {
  Rect ink{0, 0, 0, 0};
  if (!text || !font.pixels) return ink;
  const i32 width = font.GetTextWidth(text);
  // Centring shifts left by half the width (a width of 41 gives x-20), and right alignment by the
  // whole width; if both flags are set, both shifts apply.
  if (flags & TextCenter) x -= width / 2;
  if (flags & TextRight) x -= width;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
    // The index is the code minus 32, wrapped to a byte, so a space is 0 and 'A' (65) is 33; a
    // code with no glyph is skipped without moving x.
    const i32 index = (*c + 224) & 255;
    if (index >= font.GlyphCount()) continue;
    // A code below 32 adds no ink but still advances by its character width.
    if (*c >= 32) {
      Rect glyph = GlyphInk(font, index);
      if (!Empty(glyph)) ink = Union(ink, Rect{x + glyph.left, y + glyph.top, x + glyph.right, y + glyph.bottom});
    }
    x += font.GetCharWidth(*c);
  }
  return ink;
}

std::string FormatTextFitRecord(const TextFitRecord& record) {
  std::string out = "screen\t" + std::to_string(record.width) + "\t" + std::to_string(record.height) + "\n";
  for (const TextFitItem& item : record.items) {
    out += KindName(item.kind);
    if (IsText(item.kind)) out += "\t" + std::to_string(item.anchor.x) + "\t" + std::to_string(item.anchor.y);
    for (i32 v : {item.rect.left, item.rect.top, item.rect.right, item.rect.bottom}) out += "\t" + std::to_string(v);
    // Tabs and line breaks inside the text become spaces, so each item stays one line with eight
    // fields and ParseTextFitRecord can split it again.
    if (IsText(item.kind)) {
      std::string text = item.text;
      for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
      out += "\t" + text;
    }
    out += "\n";
  }
  return out;
}

// Any malformed line makes the whole parse fail; success also needs a screen line, which may come
// anywhere, and a later one replaces an earlier one.
bool ParseTextFitRecord(const std::string& text, TextFitRecord& record) {
  record = TextFitRecord{};
  std::istringstream lines(text);
  std::string line;
  bool sawScreen = false;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
      // Every tab splits, so empty fields are kept and a trailing tab adds an empty last field
      // that makes the count wrong.
      const size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    std::vector<long> numbers;
    // Each field must be one whole decimal number: "12x" and "" both fail.
    auto readNumbers = [&](size_t from, size_t count) {
      if (fields.size() < from + count) return false;
      for (size_t i = from; i < from + count; ++i) {
        char* end = nullptr;
        const long v = std::strtol(fields[i].c_str(), &end, 10);
        if (fields[i].empty() || *end) return false;
        numbers.push_back(v);
      }
      return true;
    };
    const std::string& kind = fields[0];
    TextFitItem item;
    if (kind == "screen") {
      if (fields.size() != 3 || !readNumbers(1, 2)) return false;
      record.width = static_cast<i32>(numbers[0]);
      record.height = static_cast<i32>(numbers[1]);
      sawScreen = true;
      continue;
    }
    if (kind == "text" || kind == "label") {
      if (fields.size() != 8 || !readNumbers(1, 6)) return false;
      item.kind = kind == "text" ? TextFitItem::Text : TextFitItem::Label;
      item.anchor = POINT{static_cast<i32>(numbers[0]), static_cast<i32>(numbers[1])};
      // Dropping the anchor leaves the rectangle at numbers[0..3], as it is for boxes and covers.
      numbers.erase(numbers.begin(), numbers.begin() + 2);
      item.text = fields[7];
    } else if (kind == "box" || kind == "cover") {
      if (fields.size() != 5 || !readNumbers(1, 4)) return false;
      item.kind = kind == "box" ? TextFitItem::Box : TextFitItem::Cover;
    } else {
      return false;
    }
    item.rect = Rect{static_cast<i32>(numbers[0]), static_cast<i32>(numbers[1]), static_cast<i32>(numbers[2]),
                     static_cast<i32>(numbers[3])};
    record.items.push_back(item);
  }
  return sawScreen;
}

// Items are taken in draw order, so a cover hides only overlapping texts and boxes drawn before
// it; texts with an empty rectangle are never checked.
std::vector<std::string> CheckTextFit(const TextFitRecord& record) {
  // What is still visible once the covers have done their work.
  std::vector<TextFitItem> texts, boxes;
  for (const TextFitItem& item : record.items) {
    if (item.kind == TextFitItem::Cover) {
      auto hidden = [&](const TextFitItem& t) { return Overlap(t.rect, item.rect); };
      texts.erase(std::remove_if(texts.begin(), texts.end(), hidden), texts.end());
      boxes.erase(std::remove_if(boxes.begin(), boxes.end(), hidden), boxes.end());
    } else if (item.kind == TextFitItem::Box) {
      boxes.push_back(item);
    } else if (!Empty(item.rect)) {
      texts.push_back(item);
    }
  }
  // A text wholly off the screen is one the view clips on purpose (a label
  // of a tank out of sight); one that is partly on it is cut.
  const Rect screen{0, 0, record.width, record.height};
  texts.erase(std::remove_if(texts.begin(), texts.end(), [&](const TextFitItem& t) { return !Overlap(t.rect, screen); }),
              texts.end());
  std::vector<std::string> faults;
  for (size_t i = 0; i < texts.size(); ++i) {
    const TextFitItem& t = texts[i];
    // Only screen text is faulted for reaching past the edge; a world label that is partly visible
    // is not.
    if (t.kind == TextFitItem::Text && !Within(t.rect, screen)) faults.push_back("off the screen: " + Quoted(t));
    const TextFitItem* box = nullptr;
    for (const TextFitItem& b : boxes) {
      // The box is the smallest one holding the text's anchor; when two boxes have the same area,
      // the earlier one is kept.
      if (!PointInRect(b.rect, t.anchor)) continue;
      const auto area = [](const Rect& r) { return static_cast<long>(r.right - r.left) * (r.bottom - r.top); };
      if (!box || area(b.rect) < area(box->rect)) box = &b;
    }
    if (box && !Within(t.rect, box->rect)) faults.push_back("outside its box " + Show(box->rect) + ": " + Quoted(t));
    // Each pair is compared once, with j after i, so an overlap is reported a single time.
    for (size_t j = i + 1; j < texts.size(); ++j)
      if (Overlap(t.rect, texts[j].rect)) faults.push_back("overlap: " + Quoted(t) + " and " + Quoted(texts[j]));
  }
  return faults;
}

void TextFitRecorder::StartFrameIfNew() {
  // The frame number is read through a pointer held by the recorder; when it changes, the earlier
  // draws are dropped and world mode is reset.
  if (m_frame == *m_frameNumber) return;
  m_frame = *m_frameNumber;
  m_drawn.clear();
  m_inWorld = false;
}

void TextFitRecorder::OnTextDrawn(const TextDrawn& d) {
  // Draws to any surface other than the recorded screen, and draws without a font or text, are
  // ignored.
  if (d.target != m_screen || !d.font || !d.text) return;
  StartFrameIfNew();
  Drawn drawn;
  drawn.font = d.font;
  drawn.x = d.x;
  drawn.y = d.y;
  drawn.flags = d.flags;
  drawn.boxWidth = d.boxWidth;
  drawn.boxHeight = d.boxHeight;
  drawn.text = d.text;
  // World mode is switched by the WorldBegin and WorldEnd areas, and text drawn inside it is
  // measured as a Label.
  drawn.world = m_inWorld;
  m_drawn.push_back(std::move(drawn));
}

void TextFitRecorder::OnAreaDrawn(const AreaDrawn& a) {
  if (a.target != m_screen) return;
  StartFrameIfNew();
  if (a.kind == AreaKind::WorldBegin || a.kind == AreaKind::WorldEnd) {
    m_inWorld = a.kind == AreaKind::WorldBegin;
    return;
  }
  Drawn drawn;
  // Every area kind other than Cover, WorldBegin or WorldEnd is recorded as a Box.
  drawn.area.kind = a.kind == AreaKind::Cover ? TextFitItem::Cover : TextFitItem::Box;
  drawn.area.rect = Rect{a.left, a.top, a.right, a.bottom};
  m_drawn.push_back(std::move(drawn));
}

TextFitItem TextFitRecorder::Measure(const Drawn& d) {
  TextFitItem item;
  item.kind = d.world ? TextFitItem::Label : TextFitItem::Text;
  item.anchor = POINT{d.x, d.y};
  item.text = d.text;
  // Width and height both at -1 mark a plain draw measured by its ink; any other pair is laid out
  // as a wrapped box without drawing.
  if (d.boxWidth == -1 && d.boxHeight == -1) {
    item.rect = TextInkRect(*d.font, d.x, d.y, d.flags, d.text.c_str());
  } else {
    // A wrapped box: the lines it laid out, as wide as the widest.
    i32 widest = 0;
    const i32 lines = d.font->DrawTextBox(nullptr, d.x, d.y, d.boxWidth, d.boxHeight, d.flags | TextMeasure,
                                          d.text.c_str(), nullptr, &widest, -1);
    i32 left = d.x;
    if (d.flags & TextCenter) left -= widest / 2;
    if (d.flags & TextRight) left -= widest;
    // Three lines at a line height of 12 give y+36, which a box height of 30 cuts to y+30.
    i32 bottom = d.y + lines * d.font->GetLineHeight();
    if (d.boxHeight != -1) bottom = std::min(bottom, d.y + d.boxHeight);
    item.rect = Rect{left, d.y, left + widest, bottom};
  }
  return item;
}

TextFitRecord TextFitRecorder::LastFrame() const {
  TextFitRecord record;
  record.width = m_screen->width;
  record.height = m_screen->height;
  // Items are returned only when the stored frame is the one just before the counter (stored 41,
  // counter 42); otherwise only the screen size comes back.
  if (m_frame + 1 != *m_frameNumber) return record;
  for (const Drawn& d : m_drawn) {
    // An entry without a font is an area and is copied as it was stored.
    if (!d.font) {
      record.items.push_back(d.area);
      continue;
    }
    record.items.push_back(Measure(d));
  }
  return record;
}

// Searches the current draw list whatever frame it belongs to and returns the middle of the first
// matching text, with the halves rounded toward zero.
bool TextFitRecorder::Find(const std::string& part, POINT& middle) const {
  for (const Drawn& d : m_drawn) {
    if (!d.font || d.text.find(part) == std::string::npos) continue;
    const Rect r = Measure(d).rect;
    middle = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return true;
  }
  return false;
}
