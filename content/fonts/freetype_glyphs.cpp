#include "content/fonts/freetype_glyphs.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "content/fonts/glyph_topology.h"
#include "content/fonts/windows1252.h"

namespace content {
namespace {

constexpr uint32_t kNoBreakSpace = 0xA0;
// Coverage from which a pixel is ink (the strips' solid threshold).
constexpr int kInkCoverage = 128;
// The reference size: every counter of the faces is dozens of pixels wide
// here, and every piece (a dot, an accent) dozens of pixels. Smaller
// enclosed specks are where two strokes meet at a sharp angle (the joins of
// 'M' and 'N'), not counters.
constexpr int kReferencePixels = 96;
constexpr int kReferenceMinArea = (kReferencePixels / 16) * (kReferencePixels / 16);

// Copies the rendered bitmap of the face's current glyph into coverage.
void TakeBitmap(FT_GlyphSlot slot, GlyphCoverage& out) {
  const FT_Bitmap& bm = slot->bitmap;
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.width = static_cast<int>(bm.width);
  out.rows = static_cast<int>(bm.rows);
  out.coverage.assign(static_cast<size_t>(out.width) * out.rows, 0);
  for (int y = 0; y < out.rows; ++y) {
    const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
    for (int x = 0; x < out.width; ++x) {
      int value = 0;
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
        value = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      else if (bm.num_grays > 1)
        value = row[x] * 255 / (bm.num_grays - 1);
      out.coverage[static_cast<size_t>(y) * out.width + x] = static_cast<uint8_t>(value);
    }
  }
}

std::vector<uint8_t> InkOf(const GlyphCoverage& g) {
  std::vector<uint8_t> ink(g.coverage.size());
  for (size_t i = 0; i < ink.size(); ++i) ink[i] = g.coverage[i] >= kInkCoverage ? 1 : 0;
  return ink;
}

// A face opened at one pixel size; closed with the object.
class SizedFace {
 public:
  SizedFace(const std::string& faceFile, int pixelSize, std::string& error) {
    if (FT_Init_FreeType(&m_library) != 0) {
      m_library = nullptr;
      error = "FreeType cannot start";
    } else if (FT_New_Face(m_library, faceFile.c_str(), 0, &m_face) != 0) {
      m_face = nullptr;
      error = "cannot open " + faceFile;
    } else if (FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
      error = "cannot size " + faceFile;
    } else {
      m_ok = true;
    }
  }
  ~SizedFace() {
    if (m_face) FT_Done_Face(m_face);
    if (m_library) FT_Done_FreeType(m_library);
  }
  SizedFace(const SizedFace&) = delete;
  SizedFace& operator=(const SizedFace&) = delete;

  bool ok() const { return m_ok; }
  FT_Face face() const { return m_face; }

  // The face's glyph for strip glyph k, 0 when the code page or the face has none.
  FT_UInt GlyphIndex(int k) const {
    const uint8_t code = static_cast<uint8_t>(kFirstGlyphCode + k);
    uint32_t unicode = Windows1252ToUnicode(code);
    if (unicode == kNoBreakSpace) unicode = ' ';
    return unicode ? FT_Get_Char_Index(m_face, unicode) : 0;
  }

 private:
  FT_Library m_library = nullptr;
  FT_Face m_face = nullptr;
  bool m_ok = false;
};

std::string RenderError(int k, const std::string& faceFile) {
  return "cannot render character " + std::to_string(kFirstGlyphCode + k) + " of " + faceFile;
}

// One way of drawing a glyph: its hinting, its rendering, and for a 1-bit
// strip the coverage from which a smoothed pixel is ink (0: rendered 1-bit).
struct Drawing {
  FT_Int32 load;
  FT_Render_Mode mode;
  int threshold;
};

// The ways a glyph may be drawn, the strip's own (hinted) first. A higher
// threshold thins the strokes (parts that touch come apart), a lower one
// thickens them (a stroke that breaks holds together).
std::vector<Drawing> Drawings(GlyphRender render) {
  if (render == GlyphRender::Smoothed)
    return {{FT_LOAD_TARGET_NORMAL, FT_RENDER_MODE_NORMAL, 0},
            {FT_LOAD_NO_HINTING, FT_RENDER_MODE_NORMAL, 0},
            {FT_LOAD_TARGET_LIGHT, FT_RENDER_MODE_NORMAL, 0}};
  std::vector<Drawing> ways = {{FT_LOAD_TARGET_MONO, FT_RENDER_MODE_MONO, 0},
                               {FT_LOAD_NO_HINTING, FT_RENDER_MODE_MONO, 0},
                               {FT_LOAD_TARGET_LIGHT, FT_RENDER_MODE_MONO, 0}};
  for (int threshold : {160, 96, 192, 64, 224})
    ways.push_back({FT_LOAD_NO_HINTING, FT_RENDER_MODE_NORMAL, threshold});
  for (int threshold : {160, 96, 64}) ways.push_back({FT_LOAD_TARGET_LIGHT, FT_RENDER_MODE_NORMAL, threshold});
  return ways;
}

bool Draw(FT_Face face, FT_UInt index, const Drawing& way, GlyphCoverage& out) {
  if (FT_Load_Glyph(face, index, way.load) != 0 || FT_Render_Glyph(face->glyph, way.mode) != 0) return false;
  TakeBitmap(face->glyph, out);
  if (way.threshold > 0)
    for (uint8_t& c : out.coverage) c = c >= way.threshold ? 255 : 0;
  return true;
}

// A part of a composite glyph (a base letter or its accent): the face glyph
// and its offset from the pen in whole pixels, y up.
struct Component {
  FT_UInt index;
  int dx;
  int dy;
};

// The parts of a composite glyph placed by offsets alone; empty for a simple
// glyph, or one whose parts are scaled or placed by matching points.
std::vector<Component> Components(FT_Face face, FT_UInt index) {
  std::vector<Component> parts;
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_RECURSE) != 0 || face->glyph->format != FT_GLYPH_FORMAT_COMPOSITE)
    return parts;
  const FT_UInt unplaceable = FT_SUBGLYPH_FLAG_SCALE | FT_SUBGLYPH_FLAG_XY_SCALE | FT_SUBGLYPH_FLAG_2X2;
  for (FT_UInt i = 0; i < face->glyph->num_subglyphs; ++i) {
    FT_Int part = 0;
    FT_UInt flags = 0;
    FT_Int arg1 = 0;
    FT_Int arg2 = 0;
    FT_Matrix transform;
    if (FT_Get_SubGlyph_Info(face->glyph, i, &part, &flags, &arg1, &arg2, &transform) != 0 ||
        !(flags & FT_SUBGLYPH_FLAG_ARGS_ARE_XY_VALUES) || (flags & unplaceable))
      return {};
    const FT_Long dx = FT_MulFix(arg1, face->size->metrics.x_scale);
    const FT_Long dy = FT_MulFix(arg2, face->size->metrics.y_scale);
    parts.push_back({static_cast<FT_UInt>(part), static_cast<int>((dx + 32) >> 6), static_cast<int>((dy + 32) >> 6)});
  }
  return parts;
}

int InkPixels(const GlyphCoverage& g) {
  int n = 0;
  for (uint8_t c : g.coverage) n += c >= kInkCoverage ? 1 : 0;
  return n;
}

// The drawn parts laid over each other, each at its pen offset.
GlyphCoverage Overlay(const std::vector<GlyphCoverage>& parts) {
  int left = 0, right = 0, top = 0, bottom = 0;
  bool any = false;
  for (const GlyphCoverage& p : parts) {
    if (p.width <= 0 || p.rows <= 0) continue;
    left = any ? std::min(left, p.left) : p.left;
    right = any ? std::max(right, p.left + p.width) : p.left + p.width;
    top = any ? std::max(top, p.top) : p.top;
    bottom = any ? std::min(bottom, p.top - p.rows) : p.top - p.rows;
    any = true;
  }
  GlyphCoverage out;
  if (!any) return out;
  out.left = left;
  out.top = top;
  out.width = right - left;
  out.rows = top - bottom;
  out.coverage.assign(static_cast<size_t>(out.width) * out.rows, 0);
  for (const GlyphCoverage& p : parts)
    for (int y = 0; y < p.rows; ++y)
      for (int x = 0; x < p.width; ++x) {
        uint8_t& c = out.coverage[static_cast<size_t>(top - p.top + y) * out.width + (p.left - left + x)];
        c = std::max(c, p.coverage[static_cast<size_t>(y) * p.width + x]);
      }
  return out;
}

// The room the first drawings of a strip's glyphs take: a glyph drawn another
// way must stay inside it, so that the strip keeps its height and each glyph
// its cell.
struct Room {
  int ascent = 0;   // rows above the baseline
  int descent = 0;  // rows below it
  const StripStyle* cells = nullptr;  // the strip's style, when the glyphs are for one
};

// Whether `g` stays in the room, and in the columns and the cell of the
// glyph's first drawing.
bool Fits(const GlyphCoverage& g, const GlyphCoverage& first, const Room& room) {
  if (g.width <= 0 || g.rows <= 0) return false;
  const int left = std::min(0, first.left);
  const int right = std::max(first.advance, first.left + first.width);
  return g.top <= room.ascent && g.rows - g.top <= room.descent && g.left >= left && g.left + g.width <= right &&
         (!room.cells || GlyphCellWidth(g, *room.cells) == GlyphCellWidth(first, *room.cells));
}

}  // namespace

GlyphTopology TopologyOfGlyph(const GlyphCoverage& glyph) {
  return TopologyOf(InkOf(glyph), glyph.width, glyph.rows);
}

bool ReferenceTopology(const std::string& faceFile, std::vector<GlyphTopology>& topology, std::string& error) {
  SizedFace sized(faceFile, kReferencePixels, error);
  if (!sized.ok()) return false;
  topology.assign(kGlyphCount, GlyphTopology{});
  for (int k = 0; k < kGlyphCount; ++k) {
    const FT_UInt index = sized.GlyphIndex(k);
    if (index == 0) continue;
    if (FT_Load_Glyph(sized.face(), index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) {
      error = RenderError(k, faceFile);
      return false;
    }
    GlyphCoverage g;
    TakeBitmap(sized.face()->glyph, g);
    topology[k] = TopologyOf(InkOf(g), g.width, g.rows, kReferenceMinArea);
  }
  return true;
}

namespace {

// The glyphs of a strip as finally drawn, by face glyph: what the parts of
// a composite glyph look like where the strip also shows them alone.
using Settled = std::map<FT_UInt, GlyphCoverage>;

// The ink of a drawn glyph cut to its bounding box, with the box's place
// above the baseline: two glyphs with the same key draw the same strokes.
std::vector<int> InkKey(const GlyphCoverage& g) {
  int left = g.width, right = -1, top = g.rows, bottom = -1;
  for (int y = 0; y < g.rows; ++y)
    for (int x = 0; x < g.width; ++x)
      if (g.coverage[static_cast<size_t>(y) * g.width + x] >= kInkCoverage) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  std::vector<int> key = {g.top - top, right - left, bottom - top};
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) key.push_back(g.coverage[static_cast<size_t>(y) * g.width + x] >= kInkCoverage);
  return key;
}

// Draws glyph `index` another way than its first drawing, one `accept`s
// inside the room (Fits); false when no way does. Tried in order: a
// composite glyph's base as the strip draws it alone (the letter then looks
// as it does unaccented) under its accents drawn from their outline (hinted
// at these sizes an accent shrinks to a pixel, and a grave reads as an
// acute), then as the strip draws them, each accent moved up to two pixels
// away from its base (alone with `lettersOnly`); the whole glyph each other
// way; the parts each other way, moved likewise.
bool Redraw(FT_Face face, FT_UInt index, const std::vector<Drawing>& ways, const Settled& settled,
            const std::function<bool(const GlyphCoverage&)>& accept, const GlyphCoverage& first, const Room& room,
            bool lettersOnly, GlyphCoverage& out) {
  const std::vector<Component> parts = Components(face, index);
  // A drawing with far less ink than the first has lost strokes (a thin
  // '\xB1' keeps its two pieces as a speck and a bar), one with far more has
  // filled in.
  const int ink = InkPixels(first);
  auto keeps = [&](GlyphCoverage& g) {
    g.advance = first.advance;
    return Fits(g, first, room) && 3 * std::abs(InkPixels(g) - ink) <= std::max(ink, 6) && accept(g);
  };
  // Each part as the strip draws it alone (or hinted) where a way is null,
  // else drawn that way; the accents may be drawn another way than the base.
  auto composed = [&](const Drawing* baseWay, const Drawing* accentWay) {
    if (parts.size() < 2) return false;
    auto draw = [&](const Component& part, const Drawing* way, GlyphCoverage& g) {
      const auto known = settled.find(part.index);
      if (!way && known != settled.end()) g = known->second;
      else if (!Draw(face, part.index, way ? *way : ways[0], g)) return false;
      g.left += part.dx;
      g.top += part.dy;
      return true;
    };
    std::vector<GlyphCoverage> drawn(parts.size());
    size_t base = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
      if (!draw(parts[i], baseWay, drawn[i])) return false;
      if (InkPixels(drawn[i]) > InkPixels(drawn[base])) base = i;
    }
    for (size_t i = 0; i < parts.size(); ++i)
      if (i != base && accentWay != baseWay && !draw(parts[i], accentWay, drawn[i])) return false;
    // Parts above the base's middle move up, the others down.
    const int baseMiddle = 2 * drawn[base].top - drawn[base].rows;
    for (int lift = 0; lift <= 2; ++lift) {
      std::vector<GlyphCoverage> moved = drawn;
      for (size_t i = 0; i < moved.size(); ++i)
        if (i != base) moved[i].top += (2 * moved[i].top - moved[i].rows >= baseMiddle ? lift : -lift);
      GlyphCoverage g = Overlay(moved);
      if (keeps(g)) {
        out = std::move(g);
        return true;
      }
    }
    return false;
  };
  if (composed(nullptr, &ways[1]) || composed(nullptr, nullptr)) return true;
  if (lettersOnly) return false;
  for (size_t w = 1; w < ways.size(); ++w) {
    GlyphCoverage g;
    if (Draw(face, index, ways[w], g) && keeps(g)) {
      out = std::move(g);
      return true;
    }
  }
  for (size_t w = 1; w < ways.size(); ++w)
    if (composed(&ways[w], &ways[w])) return true;
  return false;
}

}  // namespace

bool RenderGlyphs(const std::string& faceFile, int pixelSize, GlyphRender render, const StripStyle* cells,
                  std::vector<GlyphCoverage>& glyphs, std::string& error) {
  std::vector<GlyphTopology> reference;
  if (!ReferenceTopology(faceFile, reference, error)) return false;
  SizedFace sized(faceFile, pixelSize, error);
  if (!sized.ok()) return false;
  const std::vector<Drawing> ways = Drawings(render);
  int spaceAdvance = 0;
  Room room;
  room.cells = cells;
  glyphs.assign(kGlyphCount, GlyphCoverage{});
  for (int k = 0; k < kGlyphCount; ++k) {
    GlyphCoverage& g = glyphs[k];
    const FT_UInt index = sized.GlyphIndex(k);
    if (index == 0) {
      g.advance = spaceAdvance;
      continue;
    }
    if (!Draw(sized.face(), index, ways[0], g)) {
      error = RenderError(k, faceFile);
      return false;
    }
    g.advance = static_cast<int>((sized.face()->glyph->advance.x + 32) >> 6);
    if (kFirstGlyphCode + k == ' ') spaceAdvance = g.advance;
    // The hinter moved a stroke onto another, closing or opening a counter:
    // the outline as drawn keeps them apart. This first drawing sets the
    // glyph's room and cell; any other way below keeps to them.
    GlyphCoverage unhinted;
    if (TopologyOfGlyph(g).holes != reference[k].holes && Draw(sized.face(), index, ways[1], unhinted) &&
        TopologyOfGlyph(unhinted).holes == reference[k].holes) {
      unhinted.advance = g.advance;
      g = std::move(unhinted);
    }
    if (g.width > 0 && g.rows > 0) {
      room.ascent = std::max(room.ascent, g.top);
      room.descent = std::max(room.descent, g.rows - g.top);
    }
  }
  // Simple glyphs first: the composite ones may be built of them. An
  // accented letter drawn like another glyph is drawn again, apart from
  // every other (one-pixel accents make À, Á and Â one glyph).
  std::map<std::vector<int>, std::set<FT_UInt>> drawnBy;
  for (int k = 0; k < kGlyphCount; ++k)
    if (glyphs[k].width > 0 && glyphs[k].rows > 0) drawnBy[InkKey(glyphs[k])].insert(sized.GlyphIndex(k));
  Settled settled;
  Room anyCell = room;
  anyCell.cells = nullptr;
  for (const bool composites : {false, true}) {
    for (int k = 0; k < kGlyphCount; ++k) {
      const FT_UInt index = sized.GlyphIndex(k);
      if (index == 0 || Components(sized.face(), index).empty() != !composites) continue;
      auto keepsShape = [&](const GlyphCoverage& g) { return TopologyOfGlyph(g) == reference[k]; };
      auto readsApart = [&](const GlyphCoverage& g) {
        if (!composites || g.width <= 0 || g.rows <= 0) return true;
        const auto same = drawnBy.find(InkKey(g));
        if (same == drawnBy.end()) return true;
        return std::all_of(same->second.begin(), same->second.end(), [&](FT_UInt other) { return other == index; });
      };
      auto both = [&](const GlyphCoverage& g) { return keepsShape(g) && readsApart(g); };
      // Failing both, a shape that reads like another glyph beats a blot. A
      // letter and accent clear of each other, even in a wider cell (a
      // one-pixel 'I' cannot carry a slanted accent), beat the whole glyph
      // drawn bolder or thinner.
      auto redraw = [&](const std::function<bool(const GlyphCoverage&)>& accept, GlyphCoverage& out) {
        for (const bool lettersOnly : {true, false})
          for (const Room* in : {&room, &anyCell})
            if (Redraw(sized.face(), index, ways, settled, accept, glyphs[k], *in, lettersOnly, out)) return true;
        return false;
      };
      GlyphCoverage redrawn;
      if (!both(glyphs[k]) && (redraw(both, redrawn) || (!keepsShape(glyphs[k]) && redraw(keepsShape, redrawn)))) {
        if (glyphs[k].width > 0 && glyphs[k].rows > 0) drawnBy[InkKey(glyphs[k])].erase(index);
        glyphs[k] = std::move(redrawn);
        drawnBy[InkKey(glyphs[k])].insert(index);
      }
      if (!composites) settled[index] = glyphs[k];
    }
  }
  return true;
}

}  // namespace content
