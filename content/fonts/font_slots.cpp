/*
 * Lists, for each screen class, which font fills each of the nine slots and with what character
 * and line spacing, and derives from that table how many glyph rows a font's strip needs. The
 * names must match catalogue names exactly, since lookups compare strings.
 */
#include "content/fonts/font_slots.h"

#include <algorithm>
#include <cstring>

namespace content {
namespace {

constexpr const char* kUpfOutlined = "UPF Silkscreen ReMix 8 outlined";
constexpr const char* kUpfWhite = "UPF Silkscreen ReMix 8 white";
constexpr const char* kUpfBlack = "UPF Silkscreen ReMix 8 black";
constexpr const char* kUpf = "UPF Silkscreen ReMix 8";
constexpr const char* kTrebuchet9 = "Trebuchet MS 9 bold";
constexpr const char* kVerdana10 = "Verdana 10 bold outlined";
constexpr const char* kArialBlack16 = "Arial Black 16 outlined";
constexpr const char* kArial14 = "Arial 14";
constexpr const char* kArial14Outlined = "Arial 14 outlined";
constexpr const char* kSansSerif14 = "Microsoft Sans Serif 14";
constexpr const char* kSansSerif18 = "Microsoft Sans Serif 18";
constexpr const char* kBazouk28 = "BazoukSSK 28 bold outlined";
constexpr const char* kBeijing20 = "BeijingSSK 20";
constexpr const char* kBeijing20Outlined = "BeijingSSK 20 outlined";
constexpr const char* kTrebuchet18 = "Trebuchet MS 18";

}  // namespace

// Indexed [screen class][slot]; each entry gives the font name, character spacing and line
// spacing.
const FontSlot kFontSlots[kScreenClassCount][kFontSlotCount] = {
    {
        {kUpfOutlined, -1, 0},
        {kUpfWhite, 1, 0},
        {kUpfOutlined, -1, -1},
        {kTrebuchet9, 1, -3},
        {kVerdana10, 1, 0},
        {kUpfBlack, 1, 0},
        {kUpfBlack, 1, 0},
        {kUpfOutlined, -1, -2},
        {kUpfOutlined, 1, 0},
    },
    {
        {kArialBlack16, -1, 0},
        {kArial14, 1, 0},
        {kArial14Outlined, -1, -1},
        {kSansSerif14, 1, 0},
        {kSansSerif14, 1, 0},
        {kSansSerif14, 1, 0},
        {kUpf, 1, 0},
        {kUpfOutlined, -1, -2},
        {kUpfOutlined, 1, 0},
    },
    {
        {kBazouk28, 1, -2},
        {kBeijing20, 1, -2},
        {kBeijing20Outlined, -1, -4},
        {kSansSerif18, 1, 0},
        {kTrebuchet9, 1, -10},
        {kTrebuchet18, 1, -3},
        {kUpf, 1, 0},
        {kUpfOutlined, -1, -2},
        {kVerdana10, 1, 0},
    },
};

int RequiredGlyphHeight(const char* fontName, int comfortableLineHeight) {
  // Starting at 1, a font that fills no slot still gets one row.
  int height = 1;
  for (const auto& screen : kFontSlots) {
    for (int i = 0; i < kFontSlotCount; ++i) {
      const FontSlot& slot = screen[i];
      // strcmp compares the text, so equal names kept in different arrays still match.
      if (std::strcmp(slot.name, fontName) != 0) continue;
      // A line height is glyph height plus line spacing, so a spacing of -3 needs at least 4 rows
      // to keep 1.
      height = std::max(height, 1 - slot.lineSpacing);
      // Trebuchet MS 9 bold, at 11: narrow slot 3 (spacing -3, drawn) needs 14, and wide slot 4
      // (spacing -10, not drawn) only 11, so the result is 14.
      if (IsDrawnSlot(i)) height = std::max(height, comfortableLineHeight - slot.lineSpacing);
    }
  }
  return height;
}

}  // namespace content
