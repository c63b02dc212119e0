#include "content/fonts/font_catalog.h"

namespace content {
namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

// Liberation Sans has the advance widths of the face the layouts were
// measured with, so a text fills its box as the layout expects; its narrow
// cut serves the fonts that must hold more text than that in the same room.
constexpr const char* kSans = "LiberationSans-Regular.ttf";
constexpr const char* kSansBold = "LiberationSans-Bold.ttf";
constexpr const char* kNarrow = "LiberationSansNarrow-Regular.ttf";
constexpr const char* kNarrowBold = "LiberationSansNarrow-Bold.ttf";

}  // namespace

// The game draws every font with a character spacing of 1, and the outlined
// ones that stand close to each other with -1 (the outlines then share a
// column); `advanceAdjust` takes that back out so letters keep their natural
// pitch (outlined ones one pixel more, for the outline).
//
// One entry per line, starting with its quoted name: the build reads the
// strip names from these lines.
const FontSpec kFontCatalog[] = {
    // name, face, em pixels, outlined, rendering, text colour, advance adjustment[, most rows, fewest rows]
    {"UPF Silkscreen ReMix 8 outlined", kNarrow, 9, true, GlyphRender::Mono, kWhite, -1},
    {"UPF Silkscreen ReMix 8 white", kNarrow, 9, false, GlyphRender::Mono, kWhite, -1},
    {"UPF Silkscreen ReMix 8 black", kNarrow, 9, false, GlyphRender::Mono, kBlack, -1},
    {"UPF Silkscreen ReMix 8", kNarrow, 9, false, GlyphRender::Mono, kWhite, -1},
    {"Arial Black 16 outlined", kSansBold, 13, true, GlyphRender::Smoothed, kWhite, 0, 16},
    {"Arial 14", kSans, 11, false, GlyphRender::Mono, kWhite, -1, 0, 15},
    {"Arial 14 outlined", kSans, 12, true, GlyphRender::Mono, kWhite, 0},
    {"BazoukSSK 28 bold outlined", kNarrowBold, 26, true, GlyphRender::Smoothed, kWhite, -2},
    {"BeijingSSK 20", kNarrow, 18, false, GlyphRender::Mono, kWhite, -1},
    {"BeijingSSK 20 outlined", kNarrow, 16, true, GlyphRender::Smoothed, kWhite, 0},
    {"Trebuchet MS 9 bold", kNarrowBold, 10, false, GlyphRender::Mono, kWhite, -1},
    {"Trebuchet MS 18", kSans, 16, false, GlyphRender::Mono, kWhite, -1},
    {"Microsoft Sans Serif 14", kSans, 12, false, GlyphRender::Mono, kWhite, -1},
    {"Microsoft Sans Serif 18", kSans, 15, false, GlyphRender::Mono, kWhite, -1},
    {"Verdana 10 bold outlined", kSansBold, 10, true, GlyphRender::Mono, kWhite, -2},
};
const size_t kFontCatalogSize = sizeof(kFontCatalog) / sizeof(kFontCatalog[0]);

}  // namespace content
